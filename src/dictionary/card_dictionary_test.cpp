/*
 * Checks the loader and fromNames by building data files as byte strings and comparing the names,
 * key lengths, error numbers and error locations that come out. The header and table helpers shape
 * a file, loadBytes passes it through an in-memory file system to CardDictionary::load, and
 * namesOf and keyLengthsOf flatten the result for comparison. Table length and real table size are
 * given separately, so that the two can disagree. The tests for short and failing reads call load
 * on a scripted file instead.
 */
#include "dictionary/card_dictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/error_locations.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_input_file.h"

namespace decktag {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Overwrites four bytes that must already be in the string, from `at` to `at` + 3. The shifts work
// on the unsigned form, so a negative value keeps its two's complement bits: -1 becomes four FF
// bytes.
void putLittleEndian32(std::string& bytes, std::size_t at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

// 72 bytes that the loader never looks at, the two header fields, then
// whatever follows them.
std::string dataFile(std::int32_t offset, std::int32_t length,
                     const std::string& rest = "") {
  // The filler is not 0, so a header field read from too low an offset gives a large number
  // instead of passing for an empty table.
  std::string bytes(72, '\x55');
  bytes += std::string(8, '\0');
  putLittleEndian32(bytes, 72, offset);
  putLittleEndian32(bytes, 76, length);
  return bytes + rest;
}

// A name table right after the header, the usual layout.
std::string tableFile(const std::string& table, std::int32_t length) {
  // 80 is the first byte after the 72 filler bytes and the two 4-byte fields.
  return dataFile(80, length, table);
}

// The NUL is added as a character, so it counts in the size: 500 names of "N" make 1000 bytes.
std::string names(int count, const std::string& each) {
  std::string table;
  for (int i = 0; i < count; ++i) table += each + '\0';
  return table;
}

// The dictionary owns its strings, so the result may outlive the file system and the file, which
// both end with this function. A failed open comes back with an empty location, apart from the
// loader's own errors.
Result<CardDictionary> loadBytes(const std::string& bytes) {
  MemoryFileSystem files;
  files.addFile("VELTRA.FND", bytes);
  PlatformResult<std::unique_ptr<InputFile>> file =
      files.openForReading("VELTRA.FND", OpenRole::kDataFile);
  if (!file.ok()) return RunError(file.error().number(), {});
  return CardDictionary::load(*file.value());
}

// Copies each name, as name() only gives a view into the dictionary. The index runs from 1 to
// count() inclusive.
std::vector<std::string> namesOf(const CardDictionary& dictionary) {
  std::vector<std::string> all;
  for (int i = 1; i <= dictionary.count(); ++i) {
    all.emplace_back(dictionary.name(i));
  }
  return all;
}

std::vector<int> keyLengthsOf(const CardDictionary& dictionary) {
  std::vector<int> all;
  for (int i = 1; i <= dictionary.count(); ++i) {
    all.push_back(dictionary.keyLength(i));
  }
  return all;
}

using std::string_literals::operator""s;

// The s suffix keeps the NULs inside the literal, which a plain C string would end at. The size is
// 7 + 7 + 8 = 22 bytes, the length that the cases below vary around.
const std::string kThree = "BRDG_1\0BRDG_2\0CLVRT_1\0"s;

struct LoadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;
  std::vector<int> keyLengths;
};

// A name without an underscore is its own key, while a leading underscore and an empty name both
// give an empty key. Only the first underscore counts, so "MANY SECT_1_X" gives "MANY SECT".
TEST(CardDictionaryTest, KeyIsTheNameBeforeItsFirstUnderscore) {
  const CardDictionary dictionary =
      CardDictionary::fromNames({"BRDG_1", "MANY SECT_1_X", "$", "_X", ""});
  const std::vector<std::string_view> keys = {"BRDG", "MANY SECT", "$", "", ""};
  for (int i = 1; i <= dictionary.count(); ++i) {
    EXPECT_EQ(dictionary.key(i), keys[static_cast<std::size_t>(i - 1)]) << i;
  }
}

// The loader reads length - 1 bytes and starts with one empty name. Length 22 therefore reads 21
// bytes and gets all three names, and length 21 reads 20 and drops the final "1". A length of 1 or
// less reads nothing and leaves the single empty name.
TEST(CardDictionaryLoadTest, BuildsTheNamesTheTableHolds) {
  // Length 32 reads 31 bytes, of which the file has 22. The NUL at the end of the table opens the
  // fourth name and the nine missing bytes open nine more, so ten empty names follow the three.
  const std::vector<std::string> tenEmpty(10, "");
  std::vector<std::string> threeAndTen = {"BRDG_1", "BRDG_2", "CLVRT_1"};
  threeAndTen.insert(threeAndTen.end(), tenEmpty.begin(), tenEmpty.end());
  std::vector<int> threeAndTenKeys = {4, 4, 5};
  threeAndTenKeys.insert(threeAndTenKeys.end(), 10, 0);

  // In the case with offset 0, four table bytes take the place of the first four filler bytes, so
  // the header fields stay at 72 and 76.
  const LoadCase cases[] = {
      {"length 22 counts every NUL",
       tableFile(kThree, 22),
       {"BRDG_1", "BRDG_2", "CLVRT_1"},
       {4, 4, 5}},
      {"length 21 leaves the final NUL out",
       tableFile(kThree, 21),
       {"BRDG_1", "BRDG_2", "CLVRT_"},
       {4, 4, 5}},
      {"length 20 loses the last byte of the last name",
       tableFile(kThree, 20),
       {"BRDG_1", "BRDG_2", "CLVRT"},
       {4, 4, 5}},
      {"a last name without its NUL loses its last byte",
       tableFile("DA_1\0DA_2"s, 9),
       {"DA_1", "DA_"},
       {2, 2}},
      {"two NULs in a row give an empty name",
       tableFile("AB\0\0C\0"s, 6),
       {"AB", "", "C"},
       {2, 0, 1}},
      {"a NUL first gives an empty first name",
       tableFile("\0AB\0"s, 4),
       {"", "AB"},
       {0, 2}},
      {"length 0", tableFile(kThree, 0), {""}, {0}},
      {"length 1", tableFile(kThree, 1), {""}, {0}},
      {"length -1", tableFile(kThree, -1), {""}, {0}},
      {"length one above the lowest",
       tableFile(kThree, kInt32Min + 1),
       {""},
       {0}},
      {"a 0-byte file reads as offset 0, length 0", "", {""}, {0}},
      {"a file of 72 bytes has no header fields",
       std::string(72, 'A'),
       {""},
       {0}},
      {"offset 0 starts the table at the first byte",
       "AB\0C"s + dataFile(0, 5).substr(4),
       {"AB", "C"},
       {2, 1}},
      {"a length 10 past the end of the file adds 10 empty names",
       tableFile(kThree, 32), threeAndTen, threeAndTenKeys},
      {"an offset at the end of the file gives empty names",
       dataFile(80, 4),
       {"", "", "", ""},
       {0, 0, 0, 0}},
      {"an offset past the end of the file gives empty names",
       dataFile(5000, 3, kThree),
       {"", "", ""},
       {0, 0, 0}},
      {"the bytes between header and table are not read",
       dataFile(90, 5, "XXXXXXXXXXAB\0C\0"s),
       {"AB", "C"},
       {2, 1}},
      {"key lengths end at the first underscore",
       tableFile("_X\0A_B_C\0__\0NOUND\0MANY SECT_2\0METHOD-PUMP\0"s, 42),
       {"_X", "A_B_C", "__", "NOUND", "MANY SECT_2", "METHOD-PUMP"},
       {0, 1, 0, 5, 9, 11}},
      {"bytes pass unchanged",
       tableFile("a\x1B\xFF b\t\0"s, 7),
       {"a\x1B\xFF b\t"},
       {6}},
  };
  for (const LoadCase& c : cases) {
    Result<CardDictionary> loaded = loadBytes(c.bytes);
    // An assertion here ends the test before value() is asked of a failed load; the comparisons
    // below let the remaining cases run.
    ASSERT_TRUE(loaded.ok()) << c.what << ": error " << loaded.error().number();
    EXPECT_EQ(namesOf(loaded.value()), c.names) << c.what;
    EXPECT_EQ(keyLengthsOf(loaded.value()), c.keyLengths) << c.what;
  }
}

TEST(CardDictionaryLoadTest, AFileShorterThanTheHeaderReadsMissingBytesAsZero) {
  // Offset 100 is whole; of the length only its low byte, 3, is there.
  std::string bytes = dataFile(100, 0).substr(0, 77);
  // The cut at 77 leaves bytes 72 to 76, so this is the last byte of the file. Length 3 reads two
  // bytes from offset 100, both missing, and two NULs make three empty names.
  bytes[76] = 3;
  Result<CardDictionary> loaded = loadBytes(bytes);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(namesOf(loaded.value()), std::vector<std::string>(3, ""));
}

struct ErrorCase {
  const char* what;
  std::string bytes;
  int number;
  ErrorLocation where;
};

// The location is checked as well as the number because error 9 arises in two places. The 500th
// NUL asks for a 501st name and only marks the overflow. A later byte other than NUL then fails at
// the names step, but if only NULs follow, the error is reported at the key lengths step.
TEST(CardDictionaryLoadTest, RefusesWhatCannotBeLoaded) {
  // These 1000 bytes end with the 500th NUL, so whatever a case appends falls to a 501st or later
  // name.
  const std::string fiveHundred = names(500, "N");
  const ErrorCase cases[] = {
      {"offset -1", dataFile(-1, 22, kThree), 63, location::kDictionaryOffset},
      {"the lowest offset", dataFile(kInt32Min, 22, kThree), 63,
       location::kDictionaryOffset},
      {"offset 2147483647", dataFile(kInt32Max, 0), 6,
       location::kDictionaryOffset},
      {"length -2147483648", tableFile(kThree, kInt32Min), 6,
       location::kDictionaryLength},
      {"the offset is tested before the length", dataFile(-1, kInt32Min), 63,
       location::kDictionaryOffset},
      {"an empty 501st name", tableFile(fiveHundred + '\0', 1002), 9,
       location::kDictionaryKeyLengths},
      {"a 501st name with bytes", tableFile(fiveHundred + "X\0"s, 1003), 9,
       location::kDictionaryNames},
      {"empty names past 500 followed by a name with bytes",
       tableFile(fiveHundred + "\0\0\0X\0"s, 1006), 9,
       location::kDictionaryNames},
      {"a huge length with a tiny file", tableFile("A\0"s, 2000000000), 9,
       location::kDictionaryKeyLengths},
      {"a huge length with nothing but the header", dataFile(80, kInt32Max), 9,
       location::kDictionaryKeyLengths},
      {"a name longer than a string can hold",
       tableFile(std::string(32768, 'A') + '\0', 32769), 14,
       location::kDictionaryNames},
  };
  for (const ErrorCase& c : cases) {
    Result<CardDictionary> loaded = loadBytes(c.bytes);
    ASSERT_FALSE(loaded.ok()) << c.what;
    EXPECT_EQ(loaded.error().number(), c.number) << c.what;
    EXPECT_EQ(loaded.error().location(), c.where) << c.what;
  }
}

TEST(CardDictionaryLoadTest, HoldsUpToTheLimits) {
  // Length 1000 reads 999 bytes and stops just before the 500th NUL, which would have asked for
  // one name too many.
  Result<CardDictionary> full = loadBytes(tableFile(names(500, "N"), 1000));
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full->count(), 500);
  EXPECT_EQ(full->name(500), "N");

  // 498 names and one missing byte, which reads as the 499th NUL: the
  // 500th name is empty, and no error.
  Result<CardDictionary> edge = loadBytes(tableFile(names(498, "N"), 998));
  ASSERT_TRUE(edge.ok());
  EXPECT_EQ(edge->count(), 500);
  EXPECT_EQ(edge->name(500), "");

  // Length 32768 reads exactly the 32767 letters. One more letter would be error 14, as the
  // refused cases show.
  const std::string longest(32767, 'A');
  Result<CardDictionary> longName = loadBytes(tableFile(longest + '\0', 32768));
  ASSERT_TRUE(longName.ok());
  EXPECT_EQ(longName->name(1), longest);
}

// A table far longer than one block of reading, to pin the joins between
// blocks.
TEST(CardDictionaryLoadTest, NamesRunAcrossReadBlocks) {
  // The first 100 names take 500 bytes, so the long name fills table bytes 500 to 9499 and crosses
  // the block ends at 4096 and 8192. A name that was cut or restarted at a join would change the
  // count of 100 + 1 + 50 or the text of name 101.
  std::string table =
      names(100, "CARD") + std::string(9000, 'L') + '\0' + names(50, "TAIL");
  Result<CardDictionary> loaded =
      loadBytes(tableFile(table, static_cast<std::int32_t>(table.size())));
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded->count(), 151);
  EXPECT_EQ(loaded->name(100), "CARD");
  EXPECT_EQ(loaded->name(101), std::string(9000, 'L'));
  EXPECT_EQ(loaded->name(151), "TAIL");
}

// A read that returns less than was asked must be followed by another; only a read of 0 bytes
// means the end. Otherwise the rest of the table would be taken for missing bytes and turn into
// empty names. The count is 13, as for the same bytes in the in-memory file.
TEST(CardDictionaryLoadTest, ShortReadsAreNotTheEndOfTheFile) {
  ScriptedInputFile file(tableFile(kThree, 32), 1);
  Result<CardDictionary> loaded = CardDictionary::load(file);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->count(), 13);
  EXPECT_EQ(loaded->name(3), "CLVRT_1");
}

// The number comes from the file and the location from the step the loader was at, so the same
// number 57 is expected at two locations.
TEST(CardDictionaryLoadTest, ReadFailuresKeepTheirNumberAtTheLoadersStep) {
  ScriptedInputFile header(tableFile(kThree, 22), 1);
  // Byte 74 lies in the offset field, so the load ends before either field is decoded.
  header.failReadsFrom(74, 57);
  Result<CardDictionary> inHeader = CardDictionary::load(header);
  ASSERT_FALSE(inHeader.ok());
  EXPECT_EQ(inHeader.error(), RunError(57, location::kDictionaryHeader));

  ScriptedInputFile table(tableFile(kThree, 22), 1);
  // The header ends at 79 and the loader wants table bytes 80 to 100, so byte 85 is met only after
  // the header has been read.
  table.failReadsFrom(85, 57);
  Result<CardDictionary> inTable = CardDictionary::load(table);
  ASSERT_FALSE(inTable.ok());
  EXPECT_EQ(inTable.error(), RunError(57, location::kDictionaryRead));
}

// The names are neither sorted nor merged: "DA_2" stays ahead of "DA_1", and the empty name keeps
// its index 3 with key length 0.
TEST(CardDictionaryFromNamesTest, KeepsOrderAndWorksOutKeyLengths) {
  CardDictionary dictionary =
      CardDictionary::fromNames({"DA_2", "DA_1", "", "X_Y_Z", "TITLE"});
  EXPECT_EQ(namesOf(dictionary),
            (std::vector<std::string>{"DA_2", "DA_1", "", "X_Y_Z", "TITLE"}));
  EXPECT_EQ(keyLengthsOf(dictionary), (std::vector<int>{2, 2, 0, 1, 5}));
}

}  // namespace
}  // namespace decktag
