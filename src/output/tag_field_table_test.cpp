#include "output/tag_field_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

// Every index holds the field of its own name and number, a name that
// stands twice included, up to the largest dictionary.
TEST(TagFieldTableTest, HoldsTheFieldOfEveryCardIndex) {
  std::vector<std::string> names = {"BRDG_1", "DA_1", "DA_1",
                                    "ABCDEFGHIJKLMNOPQRS", ""};
  while (names.size() < CardDictionary::kMaxNames) {
    names.push_back("NAME_" + std::to_string(names.size()));
  }
  const CardDictionary dictionary = CardDictionary::fromNames(names);
  const TagFieldTable table(dictionary);
  for (int index = 1; index <= dictionary.count(); ++index) {
    EXPECT_EQ(table.field(index), makeTagField(dictionary.name(index), index))
        << index;
  }
}

}  // namespace
}  // namespace decktag
