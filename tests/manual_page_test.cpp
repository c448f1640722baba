// The error table of decktag(1) against the program's own texts, so
// that the page and the fatal report cannot drift apart: every number
// the program has a text for stands in the page with that text, and
// the page lists no other number.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>

#include "support/error_messages.h"

namespace decktag {
namespace {

constexpr std::string_view kNoText = "Unprintable error";

std::map<int, std::string> programTable() {
  std::map<int, std::string> table;
  for (int number = 1; number <= 255; ++number) {
    const std::string_view text = errorMessageText(number);
    if (text != kNoText) table[number] = std::string(text);
  }
  return table;
}

bool isNumberLine(const std::string& line) {
  if (line.size() < 4 || line.compare(0, 3, ".B ") != 0) return false;
  for (std::size_t i = 3; i < line.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  }
  return true;
}

// Between the page's markers an entry is ".B number" and a line with
// the text, ended by ":" before its causes or by "." without them.
std::map<int, std::string> pageTable(std::istream& page, std::string& fault) {
  std::map<int, std::string> table;
  bool inTable = false;
  std::string line;
  while (std::getline(page, line)) {
    if (line == ".\\\" error-table-begin") inTable = true;
    if (line == ".\\\" error-table-end") return table;
    if (!inTable || !isNumberLine(line)) continue;
    const int number = std::stoi(line.substr(3));
    std::string text;
    std::getline(page, text);
    if (text.empty() || (text.back() != ':' && text.back() != '.')) {
      fault = "the text of " + std::to_string(number) +
              " ends in neither "
              ": nor .: " +
              text;
      return table;
    }
    text.pop_back();
    if (!table.emplace(number, text).second) {
      fault = std::to_string(number) + " stands twice";
    }
  }
  fault = inTable ? "no end marker" : "no begin marker";
  return table;
}

TEST(ManualPageTest, ErrorTableIsTheProgramsTable) {
  std::ifstream page(DECKTAG_MANUAL_PAGE);
  ASSERT_TRUE(page) << DECKTAG_MANUAL_PAGE;
  std::string fault;
  const std::map<int, std::string> table = pageTable(page, fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(table, programTable());
}

}  // namespace
}  // namespace decktag
