/*
 * Checks the quoting and escaping of names against a table of inputs and exact results.
 */
#include "tools/printable_name.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

using std::string_literals::operator""s;

TEST(PrintableNameTest, QuotesTheNameAndEscapesWhatWouldNotShow) {
  // "A\x1B" and "B" are separate literals because the hex escape would otherwise take the B as
  // another digit. The s suffix keeps the bytes after a leading NUL.
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"", R"("")"},
      {"BRDG_1", R"("BRDG_1")"},
      {"MANY SECT_1 ", R"("MANY SECT_1 ")"},
      {"A\x1B"
       "B",
       R"("A\x1BB")"},
      {"\0\t\r\n\x7F"s, R"("\x00\x09\x0D\x0A\x7F")"},
      {"\x80\xC4\xFF", R"("\x80\xC4\xFF")"},
      {"say \"x\" \\ y", R"("say \"x\" \\ y")"},
      {"~ !", R"("~ !")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printableName(c.name), c.shown);
  }
}

}  // namespace
}  // namespace decktag
