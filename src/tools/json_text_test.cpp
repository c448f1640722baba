/*
 * Checks the escaping of single bytes and the exact text of built objects and arrays.
 */
#include "tools/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

using std::string_literals::operator""s;

TEST(JsonTextTest, EveryByteIsOneCharacterOfAnAsciiString) {
  // The case that begins with a zero byte needs the s suffix, since a string made from a plain
  // literal would end there and be empty.
  const struct {
    std::string bytes;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"BRDG      MAX", R"("BRDG      MAX")"},
      {"say \"x\" \\ y", R"("say \"x\" \\ y")"},
      {"\0\t\n\r\x1a\x1f"s, R"("\u0000\u0009\u000a\u000d\u001a\u001f")"},
      {"\x7f\x80\xc3\xa9\xff", R"("\u007f\u0080\u00c3\u00a9\u00ff")"},
      {"/~", R"("/~")"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.bytes), c.json);
}

TEST(JsonTextTest, ObjectsAndArraysKeepTheirOrder) {
  EXPECT_EQ(JsonObject().str(), "{}");
  // The array goes in through raw because text would quote it and make it a string.
  EXPECT_EQ(JsonObject()
                .number("line", 4)
                .text("card", "DA")
                .null("index")
                .raw("hits", jsonArray({"1", "2"}))
                .number("below", -1)
                .str(),
            R"({"line":4,"card":"DA","index":null,"hits":[1,2],"below":-1})");
  EXPECT_EQ(jsonArray({}), "[]");
}

}  // namespace
}  // namespace decktag
