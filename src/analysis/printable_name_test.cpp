#include "analysis/printable_name.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

using std::string_literals::operator""s;

TEST(PrintableNameTest, QuotesTheNameAndEscapesWhatWouldNotShow) {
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

// Names up to 40 bytes are shown whole, longer ones cut with their
// length, so that a 32 KB name leaves a message readable.
TEST(PrintableNameTest, ShortNameCutsLongNamesAndTellsTheirLength) {
  EXPECT_EQ(shortName("BRDG_1"), R"("BRDG_1")");
  EXPECT_EQ(shortName(std::string(40, 'A')),
            printableName(std::string(40, 'A')));
  EXPECT_EQ(shortName(std::string(32767, 'A')),
            printableName(std::string(40, 'A')) + "... (32767 bytes)");
  EXPECT_EQ(shortName(std::string(41, '\0')),
            printableName(std::string(40, '\0')) + "... (41 bytes)");
}

}  // namespace
}  // namespace decktag
