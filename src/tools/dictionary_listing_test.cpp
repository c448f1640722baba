/*
 * Pins the exact text of the listing, its column widths, key lengths and escaping, for
 * dictionaries built from name lists in memory.
 */
#include "tools/dictionary_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

TEST(DictionaryListingTest, OneLinePerNameWithIndexAndKeyLength) {
  // "BRDG_1" has key length 4, "_X" has 0, and "METHOD-PUMP", which has no "_", counts whole as
  // 11.
  std::vector<std::string> names = {"BRDG_1", "MANY SECT_2", "",
                                    "_X",     "METHOD-PUMP", "CR\rLF"};
  for (int i = 0; i < 6; ++i) names.push_back("FILL");
  std::ostringstream out;
  dictionary_listing::write(CardDictionary::fromNames(names), out);
  EXPECT_EQ(out.str(),
            "  1   4  \"BRDG_1\"\n"
            "  2   9  \"MANY SECT_2\"\n"
            "  3   0  \"\"\n"
            "  4   0  \"_X\"\n"
            "  5  11  \"METHOD-PUMP\"\n"
            "  6   5  \"CR\\x0DLF\"\n"
            "  7   4  \"FILL\"\n"
            "  8   4  \"FILL\"\n"
            "  9   4  \"FILL\"\n"
            " 10   4  \"FILL\"\n"
            " 11   4  \"FILL\"\n"
            " 12   4  \"FILL\"\n");
}

TEST(DictionaryListingTest, WideNumbersWidenTheirColumn) {
  std::vector<std::string> names(500, "N");
  names[499] = std::string(12345, 'L');
  std::ostringstream out;
  dictionary_listing::write(CardDictionary::fromNames(names), out);
  const std::string text = out.str();
  // setw pads but does not cut: 12345 takes five columns, so the 13 characters from "500 " on end
  // with the first L.
  EXPECT_EQ(text.substr(text.rfind("500 "), 13), "500 12345  \"L");
}

}  // namespace
}  // namespace decktag
