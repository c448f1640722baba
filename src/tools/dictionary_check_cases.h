/*
 * Gives the tests a comparable form of a DictionaryProblem and a table of dictionaries with their
 * expected results. findingOf reduces a problem the check found to a Finding without its cards,
 * and the builders from outOfOrder to sameTag write the expected one by hand; problemFrom goes the
 * other way, for a problem that no table yields. Each row of reasonCases ties names to their
 * findings, one example line per finding and an exit status. Indices count the names from 1, and 0
 * stands for no name.
 */
#ifndef DECKTAG_TOOLS_DICTIONARY_CHECK_CASES_H_
#define DECKTAG_TOOLS_DICTIONARY_CHECK_CASES_H_

// The findings the tests of the check compare with, and the tables of
// names they are found in, shared by the tests of the findings, of their
// sentences and of their JSON.

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/dictionary_check.h"

namespace decktag::dictionary_check_cases {

using Kind = DictionaryProblem::Kind;
using Why = DictionaryProblem::Why;

// A problem without its example, to compare with what a case expects.
struct Finding {
  Kind kind;
  // findingOf and the builders fill the members by position. This index and the next are both int,
  // so exchanging the two would still compile and silently swap their values.
  int index = 0;
  int otherIndex = 0;
  std::vector<int> hidden = {};
  std::string missingName = {};
  Why why = Why::kNone;

  // Compares all six members, the order within hidden included, so an expected finding must list
  // its hidden indices in the order the check gives them.
  friend bool operator==(const Finding&, const Finding&) = default;
};

// Readable failures: kind, indices and what else the finding holds.
inline void PrintTo(const Finding& finding, std::ostream* os) {
  *os << "{kind " << static_cast<int>(finding.kind) << ", index "
      << finding.index << ", other " << finding.otherIndex << ", hidden [";
  for (int index : finding.hidden) *os << ' ' << index;
  *os << " ], missing \"" << finding.missingName << "\", why "
      << static_cast<int>(finding.why) << "}";
}

inline Finding findingOf(const DictionaryProblem& p) {
  return {p.kind, p.index, p.otherIndex, p.hidden, p.missingName, p.why};
}

// The other name is the one directly before, so outOfOrder(13, ...) sets otherIndex to 12. The
// hidden list starts with index itself, the first name the stop hides.
inline Finding outOfOrder(int index, std::vector<int> hidden) {
  return {Kind::kKeyOutOfOrder, index, index - 1, std::move(hidden)};
}
// The second argument is the first occurrence, not the nearest: the third name of A, A, A gives
// duplicate(3, 1).
inline Finding duplicate(int index, int first) {
  return {Kind::kDuplicateName, index, first};
}
inline Finding hitsEveryLine(int index) {
  return {Kind::kHitsEveryLine, index};
}
// The other name is the one in the way: the holder of the shared or shorter key, or for
// kHiddenByStop the name the scan stops at, such as ZEBRA at 12 for HEADER at 13.
inline Finding neverTagged(int index, Why why, int other) {
  return {Kind::kNeverTagged, index, other, {}, "", why};
}
inline Finding missing(std::string name) {
  return {Kind::kMissingAssignedName, 0, 0, {}, std::move(name)};
}
inline Finding sameTag(int index, int other) {
  return {Kind::kSameTag, index, other};
}

inline DictionaryProblem problemFrom(const Finding& f) {
  DictionaryProblem problem{f.kind, f.index, f.otherIndex, f.hidden,
                            f.missingName};
  problem.why = f.why;
  return problem;
}

// The sample's names, the data file of the examples.
inline std::vector<std::string> sampleNames() {
  return {"$",        "BRDG_1",      "BRDG_2",      "CLVRT_1",     "CLVRT_2",
          "CLVRT_3",  "CLVRT_4",     "CLVRT_5",     "CLVRT_6",     "DA_1",
          "DA_2",     "END",         "FLOW",        "GRAPHS_1",    "GRAPHS_2",
          "HEADER",   "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP", "RADATA_1",
          "RADATA_2", "TITLE",       "XSEC"};
}

// Works on its own copy of the names. Those that remain keep their order, and each moves down one
// index for every name removed before it.
inline std::vector<std::string> without(std::vector<std::string> names,
                                        const std::vector<std::string>& left) {
  for (const std::string& name : left) {
    // Each name in left must occur in names, since erasing the end iterator is undefined. One
    // occurrence goes per entry.
    names.erase(std::find(names.begin(), names.end(), name));
  }
  return names;
}

struct ReasonCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<Finding> findings;
  // The example line of each finding, in order; "" for none.
  std::vector<std::string> examples;
  // 1 in the rows with findings, 0 in those without.
  int status;
};

// Shared by the rows where a line can hit nothing and METHOD-PUMP is not there to be assigned;
// HYDROLOGY is the example line in each.
inline const Finding kNoPump = missing("METHOD-PUMP");

// Tables as they are written, the three that reasoning with the
// matching rules judges differently from a look at the names alone
// first; each with its findings, their example lines and the exit
// status of decktag-dict check.
inline const std::vector<ReasonCase>& reasonCases() {
  // In the row that begins with DAM, the line DA sorts below DAM, so the scan stops there and
  // misses 2 and 3; the line DAM goes on and also hits DA_1, so index 1 is never tagged. In the
  // ZEBRA row, METHOD-PUMP at 16 is hidden like its neighbours but has no kNeverTagged finding,
  // because lines without a hit are still given that name.
  static const std::vector<ReasonCase> cases = {
      {"every ENDING card also begins with END",
       {"END", "ENDING"},
       {neverTagged(2, Why::kShorterKey, 1), kNoPump},
       {"ENDING", "HYDROLOGY"},
       1},
      {"one key and no rule for it: no FOO card is tagged",
       {"FOO_1", "FOO_2"},
       {neverTagged(1, Why::kSharedKey, 2), neverTagged(2, Why::kSharedKey, 1),
        kNoPump},
       {"FOO", "FOO", "HYDROLOGY"},
       1},
      {"GRAPHS_1 alone tags every GRAPHS card",
       without(sampleNames(), {"GRAPHS_2"}),
       {},
       {},
       0},
      {"RADATA_1 alone tags every RADATA card",
       without(sampleNames(), {"RADATA_2"}),
       {},
       {},
       0},
      {"MANY SECT_1 alone tags every MANY SECT card",
       without(sampleNames(), {"MANY SECT_2"}),
       {},
       {},
       0},
      {"without MANY SECT names no MANY SECT card reaches the rule",
       without(sampleNames(), {"MANY SECT_1", "MANY SECT_2"}),
       {},
       {},
       0},
      {"the sample is clean", sampleNames(), {}, {}, 0},
      {"a name the rules do not assign, shadowed by one they do",
       {"BRDG_1", "BRDG_9", "METHOD-PUMP"},
       {neverTagged(2, Why::kSharedKey, 1), missing("BRDG_2")},
       {"BRDG", "BRDG      LEFT"},
       1},
      {"a name the rule can reach is missing",
       {"GRAPHS_2", "GRAPHS_9", "METHOD-PUMP"},
       {neverTagged(2, Why::kSharedKey, 1), missing("GRAPHS_1")},
       {"GRAPHS", "GRAPHS"},
       1},
      {"one continuation name alone needs no other",
       without(sampleNames(), {"GRAPHS_1"}),
       {},
       {},
       0},
      {"names sorted by their full names hide the shorter key",
       {"DAM", "DA_1", "DA_2", "TITLE", "TITLE"},
       {neverTagged(1, Why::kShorterKey, 2), outOfOrder(2, {2, 3}),
        neverTagged(4, Why::kSharedKey, 5), duplicate(5, 4), kNoPump},
       {"DAM", "DA", "TITLE", "TITLE", "HYDROLOGY"},
       1},
      {"a key out of order hides the rest of the table",
       {"BRDG_1",      "BRDG_2",   "CLVRT_1",  "CLVRT_2",     "CLVRT_3",
        "CLVRT_4",     "CLVRT_5",  "CLVRT_6",  "DA_1",        "DA_2",
        "GRAPHS_2",    "ZEBRA",    "HEADER",   "MANY SECT_1", "MANY SECT_2",
        "METHOD-PUMP", "RADATA_1", "RADATA_2", "TITLE",       "TITLE"},
       {outOfOrder(13, {13, 14, 15, 16, 17, 18, 19, 20}),
        neverTagged(13, Why::kHiddenByStop, 12),
        neverTagged(14, Why::kHiddenByStop, 12),
        neverTagged(15, Why::kHiddenByStop, 12),
        neverTagged(17, Why::kHiddenByStop, 12),
        neverTagged(18, Why::kHiddenByStop, 12),
        neverTagged(19, Why::kHiddenByStop, 12), duplicate(20, 19)},
       {"HEADER", "HEADER", "MANY SECT", "MANY SECT", "RADATA", "RADATA",
        "TITLE", ""},
       1},
      {"a name out of order is hidden from every line of its key",
       {"BRDG_1", "ZEBRA", "HEADER", "METHOD-PUMP"},
       {outOfOrder(3, {3, 4}), neverTagged(3, Why::kHiddenByStop, 2)},
       {"HEADER", "HEADER"},
       1},
      {"an empty name first hits every line",
       {"", "A", "METHOD-PUMP"},
       {hitsEveryLine(1), neverTagged(2, Why::kShorterKey, 1),
        neverTagged(3, Why::kShorterKey, 1)},
       {"A", "A", "METHOD-PUMP"},
       1},
      {"one empty name tags every line", {""}, {hitsEveryLine(1)}, {" 1"}, 1},
      {"names close to the assigned ones do not count",
       {"BRDG_1", "BRDG_2 ", "METHODPUMP"},
       {neverTagged(2, Why::kSharedKey, 1), kNoPump, missing("BRDG_2")},
       {"BRDG", "HYDROLOGY", "BRDG      LEFT"},
       1},
      {"names that cover the index digits can give the same tag",
       {"CULVERT-BOX-SQUARE-1", "CULVERT-BOX-SQUARE-2", "METHOD-PUMP",
        "TITLE-LONGER-THAN-16", "TITLE-LONGER-THAN-16X"},
       {sameTag(2, 1), neverTagged(5, Why::kShorterKey, 4)},
       {"CULVERT-BOX-SQUARE-2", "TITLE-LONGER-THAN-16X"},
       1},
      {"a dictionary of one name lacks only what a line can reach",
       {"TITLE"},
       {kNoPump},
       {"HYDROLOGY"},
       1},
  };
  return cases;
}

}  // namespace decktag::dictionary_check_cases

#endif  // DECKTAG_TOOLS_DICTIONARY_CHECK_CASES_H_
