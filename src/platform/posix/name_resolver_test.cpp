#include "platform/posix/name_resolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testing/scratch_directory.h"

namespace decktag {
namespace {

class NameResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    dir_.makeDirectory("data/Sub");
    dir_.write("data/Sub/deck.in", "x");
    dir_.write("data/OUT", "x");
    dir_.write("data/out", "x");
    dir_.write("data/Deck.TXT", "x");
    dir_.write("data/deck.txt", "x");
    dir_.write("data/DECK.txt", "x");
    dir_.write("data/\xC9T\xC9", "x");
  }

  std::string resolve(const std::string& name) {
    return resolveFileName(dir_.pathOf(name));
  }

  ScratchDirectory dir_;
};

TEST_F(NameResolverTest, ResolvesEveryComponent) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      // A component that exists as written wins over other spellings.
      {"data/OUT", "data/OUT"},
      {"data/out", "data/out"},
      // Otherwise the first match ignoring case, in byte order.
      {"DATA/DECK.TXT", "data/DECK.txt"},
      {"DATA/SUB/DECK.IN", "data/Sub/deck.in"},
      // Nothing matches: kept as written, also below a missing directory.
      {"DATA/NEW.QEL", "data/NEW.QEL"},
      {"DATA/NOPE/DECK.IN", "data/NOPE/DECK.IN"},
      {"NOPE/SUB/DECK.IN", "NOPE/SUB/DECK.IN"},
      // Below a file nothing is looked up.
      {"DATA/OUT/X", "data/OUT/X"},
      // ".", "..", doubled and trailing separators stay.
      {"DATA/./SUB/../SUB/DECK.IN", "data/./Sub/../Sub/deck.in"},
      {"DATA//SUB/DECK.IN", "data//Sub/deck.in"},
      {"DATA/SUB/", "data/Sub/"},
      // Only A to Z are folded: bytes from 128 up must match exactly.
      {"DATA/\xE9T\xE9", "data/\xE9T\xE9"},
      {"DATA/\xC9t\xC9", "data/\xC9T\xC9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.name), dir_.pathOf(c.expected)) << c.name;
  }
}

TEST_F(NameResolverTest, RelativeNamesStartInTheWorkingDirectory) {
  char* previous = ::getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  std::string plain = resolveFileName("DATA/SUB/DECK.IN");
  std::string dotted = resolveFileName("./DATA/../DATA/DECK.TXT");
  std::string missing = resolveFileName("OUT.QEL");
  ASSERT_EQ(::chdir(previous), 0);
  ::free(previous);

  EXPECT_EQ(plain, "data/Sub/deck.in");
  EXPECT_EQ(dotted, "./data/../data/DECK.txt");
  EXPECT_EQ(missing, "OUT.QEL");
}

}  // namespace
}  // namespace decktag
