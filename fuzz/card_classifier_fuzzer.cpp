// Classifies an arbitrary deck against an arbitrary dictionary and
// writes it to an output deck in memory.
//
// Input: NUL-separated pieces. The pieces before the first empty one are
// the card names (at most 500; none gives one empty name, as an empty
// name table does), the pieces after it are card lines, handled the way
// the conversion run handles them: blank lines are skipped and "$" lines
// do not advance the card counter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"
#include "support/card_record.h"
#include "support/deck_line_writer.h"
#include "testing/memory_file_system.h"

namespace {

using decktag::CardDictionary;
using decktag::CardOutcome;

// Every name the variant rules can hand out.
constexpr std::string_view kAssignedNames[] = {
    "METHOD-PUMP", "BRDG_1",      "BRDG_2",   "Data File Error: BRDG",
    "CLVRT_1",     "CLVRT_2",     "CLVRT_3",  "CLVRT_4",
    "CLVRT_5",     "CLVRT_6",     "DA_1",     "DA_2",
    "MANY SECT_1", "MANY SECT_2", "RADATA_1", "RADATA_2",
    "GRAPHS_1",    "GRAPHS_2",
};

void check(bool condition) {
  if (!condition) std::abort();
}

bool isAssignedName(std::string_view name) {
  for (std::string_view assigned : kAssignedNames) {
    if (name == assigned) return true;
  }
  return false;
}

std::optional<int> firstIndexOf(const CardDictionary& dictionary,
                                std::string_view name) {
  for (int i = 1; i <= dictionary.count(); ++i) {
    if (dictionary.name(i) == name) return i;
  }
  return std::nullopt;
}

bool beginsWithKey(std::string_view line, const CardDictionary& dictionary,
                   int index) {
  std::string_view name = dictionary.name(index);
  std::string_view key =
      name.substr(0, static_cast<std::size_t>(dictionary.keyLength(index)));
  return line.substr(0, key.size()) == key;
}

void checkOutcome(const CardOutcome& outcome, std::string_view line,
                  const CardDictionary& dictionary) {
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged: {
      check(outcome.cardIndex >= 1 && outcome.cardIndex <= dictionary.count());
      std::string_view name = dictionary.name(outcome.cardIndex);
      bool assigned = isAssignedName(name) &&
                      firstIndexOf(dictionary, name) == outcome.cardIndex;
      check(beginsWithKey(line, dictionary, outcome.cardIndex) || assigned);
      return;
    }
    case CardOutcome::Kind::kAssignedNameNotFound:
      check(isAssignedName(outcome.assignedName));
      check(!firstIndexOf(dictionary, outcome.assignedName));
      return;
    case CardOutcome::Kind::kNoMatch:
    case CardOutcome::Kind::kAmbiguous:
      check(outcome.cardIndex == 0 && outcome.assignedName.empty());
      return;
  }
  check(false);
}

// The trace tells the outcome's story: one hit and no rule for a card
// tagged by the scan, the rule's branch for every assigned name.
void checkTrace(const decktag::CardTrace& trace, const CardOutcome& outcome) {
  const decktag::VariantBranch* branch = trace.decision.branch;
  if (trace.hits.size() == 1) {
    check(outcome == CardOutcome::tagged(trace.hits[0]));
    check(trace.decision.rule == nullptr);
    return;
  }
  check(trace.decision.rule != nullptr || !trace.hits.empty());
  if (branch == nullptr) {
    check(outcome.kind == (trace.hits.empty() ? CardOutcome::Kind::kNoMatch
                                              : CardOutcome::Kind::kAmbiguous));
    return;
  }
  if (outcome.kind == CardOutcome::Kind::kAssignedNameNotFound) {
    check(outcome.assignedName == branch->assigned);
  } else {
    check(outcome.kind == CardOutcome::Kind::kTagged);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  bool inNames = true;
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    std::size_t end = input.find('\0');
    std::string_view piece = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (inNames && (piece.empty() || names.size() == 500)) inNames = false;
    if (inNames) {
      names.emplace_back(piece);
    } else if (!piece.empty()) {
      lines.push_back(piece);
    }
  }
  if (names.empty()) names.emplace_back();
  CardDictionary dictionary = CardDictionary::fromNames(std::move(names));

  decktag::MemoryFileSystem files;
  auto file = files.openForWriting("FUZZ.QEL", std::nullopt);
  check(file.ok());
  decktag::DeckLineWriter writer(std::move(file.value()));
  decktag::CardClassifier classifier(dictionary);
  // A second classifier over the same cards that fills a trace: it must
  // come to the same outcomes, and its trace must agree with them.
  decktag::CardClassifier traced(dictionary);

  struct Written {
    std::string_view line;
    int cardIndex;  // 0 when untagged
  };
  std::vector<Written> records;
  std::uint64_t cardCounter = 0;
  for (std::string_view line : lines) {
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    if (line[0] != '$') ++cardCounter;
    CardOutcome outcome = classifier.classify(line, cardCounter);
    checkOutcome(outcome, line, dictionary);
    decktag::CardTrace trace;
    check(traced.classify(line, cardCounter, trace) == outcome);
    checkTrace(trace, outcome);
    // Made in the writer's room and written from there, as the run does.
    const decktag::RecordRoom record = writer.recordRoom();
    decktag::makeRecord(record, line);
    bool tagged = outcome.kind == CardOutcome::Kind::kTagged;
    if (tagged) {
      decktag::putTagField(
          record, decktag::makeTagField(dictionary.name(outcome.cardIndex),
                                        outcome.cardIndex));
    }
    check(writer.writeRecord().ok());
    records.push_back({line, tagged ? outcome.cardIndex : 0});
  }
  check(writer.close().ok());

  // One line of 98 bytes and CR LF per record: the card line's first 80
  // columns filled with blanks, then the tag field or the line's own
  // columns 81 to 98.
  std::string written = *files.contents("FUZZ.QEL");
  check(written.size() == records.size() * 100);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string_view record(written.data() + i * 100, 100);
    std::string line(records[i].line.substr(0, 98));
    line.resize(98, ' ');
    check(record.substr(98) == "\r\n");
    check(record.substr(0, 80) == std::string_view(line).substr(0, 80));
    int index = records[i].cardIndex;
    if (index == 0) {
      check(record.substr(80, 18) == std::string_view(line).substr(80));
      continue;
    }
    std::array<char, 18> field =
        decktag::makeTagField(dictionary.name(index), index);
    check(record.substr(80, 18) == std::string_view(field.data(), 18));
  }
  return 0;
}
