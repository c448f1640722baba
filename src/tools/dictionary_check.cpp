#include "tools/dictionary_check.h"

#include <algorithm>
#include <string_view>

#include "dictionary/card_dictionary.h"
#include "tools/printable_name.h"

namespace decktag {

namespace {

struct AssignedName {
  const char* name;
  const char* assignedTo;
};

// "Data File Error: BRDG" is assigned too, but only to report a BRDG card
// that fits no test; a data file is not expected to hold it.
constexpr AssignedName kAssignedNames[] = {
    {"METHOD-PUMP",
     "lines without a hit that are HYDROLOGY, or hold CA= in columns 11 to "
     "13 or Q= in columns 31 and 32"},
    {"BRDG_1", "BRDG cards with MAX in columns 11 to 13"},
    {"BRDG_2", "BRDG cards with LEFT in columns 11 to 14"},
    {"CLVRT_1", "CLVRT cards that no other CLVRT test takes"},
    {"CLVRT_2", "CLVRT cards that contain STRAIGHT, BROKEN or STEPPED"},
    {"CLVRT_3", "CLVRT cards with OUT in columns 11 to 13"},
    {"CLVRT_4", "CLVRT cards with BRE in columns 11 to 13"},
    {"CLVRT_5", "CLVRT cards with MAX in columns 11 to 13"},
    {"CLVRT_6", "CLVRT cards with DIM in columns 11 to 13"},
    {"DA_1", "a DA card that begins a run of DA and MANY SECT cards"},
    {"DA_2", "a DA card that goes on a run of DA and MANY SECT cards"},
    {"MANY SECT_1",
     "a MANY SECT card that begins a run of DA and MANY SECT cards"},
    {"MANY SECT_2",
     "a MANY SECT card that goes on a run of DA and MANY SECT cards"},
    {"RADATA_1", "the first, third, ... card of a run of RADATA cards"},
    {"RADATA_2", "the second, fourth, ... card of a run of RADATA cards"},
    {"GRAPHS_1", "the first, third, ... card of a run of GRAPHS cards"},
    {"GRAPHS_2", "the second, fourth, ... card of a run of GRAPHS cards"},
};

std::string_view keyOf(const CardDictionary& dictionary, int index) {
  return dictionary.name(index).substr(
      0, static_cast<std::size_t>(dictionary.keyLength(index)));
}

// Byte strings compare as unsigned bytes, a proper prefix first.
bool keyLess(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

int firstIndexOf(const CardDictionary& dictionary, std::string_view name) {
  for (int i = 1; i <= dictionary.count(); ++i) {
    if (dictionary.name(i) == name) return i;
  }
  return 0;
}

// A line that is exactly the key of a later name stops the scan at the
// first name whose key is greater than it, so every later name with a
// key below the one at `stop` is missed by some of its lines.
std::vector<int> namesHiddenBy(const CardDictionary& dictionary, int stop) {
  std::vector<int> hidden;
  std::string_view stopKey = keyOf(dictionary, stop);
  for (int j = stop + 1; j <= dictionary.count(); ++j) {
    if (keyLess(keyOf(dictionary, j), stopKey)) hidden.push_back(j);
  }
  return hidden;
}

std::string indexed(const CardDictionary& dictionary, int index) {
  return "index " + std::to_string(index) + " " +
         printableName(dictionary.name(index));
}

}  // namespace

const std::vector<std::string>& DictionaryCheck::assignedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const AssignedName& assigned : kAssignedNames) {
      all.emplace_back(assigned.name);
    }
    return all;
  }();
  return names;
}

std::vector<DictionaryProblem> DictionaryCheck::findProblems(
    const CardDictionary& dictionary) {
  using Kind = DictionaryProblem::Kind;
  std::vector<DictionaryProblem> problems;
  for (int i = 1; i <= dictionary.count(); ++i) {
    if (dictionary.keyLength(i) == 0) {
      problems.push_back({Kind::kHitsEveryLine, i, 0, {}, ""});
    }
    if (i > 1 && keyLess(keyOf(dictionary, i), keyOf(dictionary, i - 1))) {
      problems.push_back({Kind::kKeyOutOfOrder, i, i - 1,
                          namesHiddenBy(dictionary, i - 1), ""});
    }
    if (int first = firstIndexOf(dictionary, dictionary.name(i)); first < i) {
      problems.push_back({Kind::kDuplicateName, i, first, {}, ""});
    }
  }
  for (const AssignedName& assigned : kAssignedNames) {
    if (firstIndexOf(dictionary, assigned.name) == 0) {
      problems.push_back({Kind::kMissingAssignedName, 0, 0, {}, assigned.name});
    }
  }
  return problems;
}

std::string DictionaryCheck::describe(const CardDictionary& dictionary,
                                      const DictionaryProblem& problem) {
  using Kind = DictionaryProblem::Kind;
  switch (problem.kind) {
    case Kind::kHitsEveryLine:
      return indexed(dictionary, problem.index) +
             (dictionary.name(problem.index).empty() ? ": empty name"
                                                     : ": begins with \"_\"") +
             ", so its key is empty and it hits every line the scan "
             "reaches\n";
    case Kind::kKeyOutOfOrder: {
      std::string text = indexed(dictionary, problem.index) + ": key " +
                         printableName(keyOf(dictionary, problem.index)) +
                         " is smaller than key " +
                         printableName(keyOf(dictionary, problem.otherIndex)) +
                         " of " + indexed(dictionary, problem.otherIndex) +
                         " before it\n";
      text +=
          "  lines that begin with their keys can stop the scan at or "
          "before index " +
          std::to_string(problem.otherIndex) + " and miss:";
      for (std::size_t i = 0; i < problem.hidden.size(); ++i) {
        text += (i == 0 ? " " : ", ") + indexed(dictionary, problem.hidden[i]);
      }
      return text + "\n";
    }
    case Kind::kDuplicateName:
      return indexed(dictionary, problem.index) + ": the same name as index " +
             std::to_string(problem.otherIndex) +
             ", which every lookup finds first, so it is never assigned\n";
    case Kind::kMissingAssignedName:
      for (const AssignedName& assigned : kAssignedNames) {
        if (problem.missingName == assigned.name) {
          return "missing " + printableName(assigned.name) + ", assigned to " +
                 assigned.assignedTo + "\n";
        }
      }
      return "missing " + printableName(problem.missingName) + "\n";
  }
  return "";
}

}  // namespace decktag
