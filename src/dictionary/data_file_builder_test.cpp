/*
 * Checks each step of the builder alone, then the whole path by loading the built bytes with
 * CardDictionary and comparing the names. The round trip ties the builder's limits and length
 * count to those of the loader.
 */
#include "dictionary/data_file_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

using std::string_literals::operator""s;
using Names = std::vector<std::string>;

TEST(DataFileBuilderTest, SplitsTheListAtLineEnds) {
  const struct {
    std::string text;
    Names names;
  } cases[] = {
      {"", {}},
      {"A", {"A"}},
      {"A\n", {"A"}},
      {"A\nB", {"A", "B"}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB\n", {"A", "B"}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"\n", {""}},
      {"A\r\r\n", {"A\r"}},
      {"A\rB\n", {"A\rB"}},
      {"A\r", {"A\r"}},
      {" MANY SECT_1 \n", {" MANY SECT_1 "}},
      {"\t\xC4\x1B\n", {"\t\xC4\x1B"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data_file_builder::splitNameList(c.text), c.names) << c.text;
  }
}

// The accepted names sit exactly on the limits of 500 names and 32767 bytes, and the refused ones
// go one beyond.
TEST(DataFileBuilderTest, RefusesWhatWouldNotLoadAsTheseNames) {
  EXPECT_EQ(data_file_builder::whyRefused(Names(500, "N")), std::nullopt);
  EXPECT_EQ(data_file_builder::whyRefused({""}), std::nullopt);
  EXPECT_EQ(data_file_builder::whyRefused({std::string(32767, 'L')}),
            std::nullopt);

  const struct {
    Names names;
    std::string why;
  } cases[] = {
      {{}, "the list holds no names"},
      {Names(501, "N"),
       "the list holds 501 names; a data file holds at most 500"},
      {{"A", "B\0C"s},
       "line 2 holds a NUL byte, which would end the name there"},
      {{"A", std::string(32768, 'L')},
       "line 2 holds a name of 32768 bytes; a name has at most 32767"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data_file_builder::whyRefused(c.names), c.why);
  }
}

// The header fields hold 80 (hex 50) for the offset and 10 (hex 0A) for the length, two names of 4
// bytes with a NUL each.
TEST(DataFileBuilderTest, WritesHeaderThenNulEndedNames) {
  std::string expected(72, '\0');
  expected +=
      "\x50\0\0\0"s
      "\x0A\0\0\0"s
      "DA_1\0DA_2\0"s;
  EXPECT_EQ(data_file_builder::dataFileBytes({"DA_1", "DA_2"}), expected);

  // This name is over the limit, but dataFileBytes does not check. 70001 is hex 11171, so three
  // different bytes show the low-first order.
  std::string big = data_file_builder::dataFileBytes({std::string(70000, 'L')});
  EXPECT_EQ(big.substr(76, 4), "\x71\x11\x01\0"s);  // 70001
}

Names loadedNames(const std::string& bytes) {
  MemoryFileSystem files;
  files.addFile("OUT", bytes);
  auto file = files.openForReading("OUT", OpenRole::kDataFile);
  Result<CardDictionary> loaded = CardDictionary::load(*file.value());
  // A failed load becomes a single name with the error number, so the comparison fails and prints
  // it.
  if (!loaded.ok()) return {"error " + std::to_string(loaded.error().number())};
  Names names;
  for (int i = 1; i <= loaded->count(); ++i) {
    names.emplace_back(loaded->name(i));
  }
  return names;
}

// One empty name makes a table of length 1, of which the loader reads nothing, and it still ends
// with one empty name.
TEST(DataFileBuilderTest, WhatItBuildsLoadsAsTheSameNames) {
  Names fiveHundred;
  for (int i = 0; i < 500; ++i)
    fiveHundred.push_back("CARD" + std::to_string(i));
  const Names cases[] = {
      {"BRDG_1", "BRDG_2", "MANY SECT_1", "METHOD-PUMP"},
      {""},
      {"", "", ""},
      {"A", "", "\xFF\x1B\t "},
      {std::string(32767, 'L'), "X"},
      fiveHundred,
  };
  for (const Names& names : cases) {
    EXPECT_EQ(loadedNames(data_file_builder::dataFileBytes(names)), names);
  }
}

}  // namespace
}  // namespace decktag
