/*
 * Checks the code page 437 table through both of its functions, the code point and the UTF-8
 * glyph. Selected bytes are compared with known values, then all 256 are checked for control
 * characters and for agreement between the two forms.
 */
#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace decktag {
namespace {

TEST(Cp437Test, WellKnownGlyphs) {
  struct Case {
    unsigned char byte;
    char32_t codePoint;
    const char* utf8;
  };
  // Byte 0 expects a blank, not an empty string. The samples include both ends of the control
  // range, 0x7F, and the first and last bytes of the upper half.
  const Case cases[] = {
      {0x00, 0x0020, " "},      {0x01, 0x263A, "\u263A"},
      {0x07, 0x2022, "\u2022"}, {0x0D, 0x266A, "\u266A"},
      {0x1A, 0x2192, "\u2192"}, {0x1B, 0x2190, "\u2190"},
      {0x20, 0x0020, " "},      {0x41, 0x0041, "A"},
      {0x7E, 0x007E, "~"},      {0x7F, 0x2302, "\u2302"},
      {0x80, 0x00C7, "\u00C7"}, {0x9B, 0x00A2, "\u00A2"},
      {0xB0, 0x2591, "\u2591"}, {0xC4, 0x2500, "\u2500"},
      {0xC9, 0x2554, "\u2554"}, {0xDB, 0x2588, "\u2588"},
      {0xE1, 0x00DF, "\u00DF"}, {0xE3, 0x03C0, "\u03C0"},
      {0xFE, 0x25A0, "\u25A0"}, {0xFF, 0x00A0, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437CodePoint(c.byte), c.codePoint) << int{c.byte};
    EXPECT_EQ(cp437Glyph(c.byte), c.utf8) << int{c.byte};
  }
}

// No glyph may be a control character of the terminal: not C0, not DEL,
// not C1, which a terminal would take as the start of a sequence.
TEST(Cp437Test, NoGlyphIsAControlCharacter) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t cp = cp437CodePoint(static_cast<unsigned char>(byte));
    EXPECT_GE(cp, 0x20u) << byte;
    // Byte 0xFF passes narrowly: its code point 0xA0 is the first one after C1.
    EXPECT_FALSE(cp >= 0x7F && cp <= 0x9F) << byte;
    seen.insert(cp);
  }
  // Only the blank is shared, by byte 0 and byte 32.
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Test, GlyphsAreTheUtf8OfTheirCodePoints) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view glyph = cp437Glyph(static_cast<unsigned char>(byte));
    // Asserted, not expected, since the next line reads the first byte.
    ASSERT_FALSE(glyph.empty());
    auto lead = static_cast<unsigned char>(glyph[0]);
    char32_t decoded;
    if (lead < 0x80) {
      ASSERT_EQ(glyph.size(), 1u) << byte;
      decoded = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      ASSERT_EQ(glyph.size(), 2u) << byte;
      // For byte 0x80 the glyph is C3 87: 3 shifted left by 6 is 0xC0, and with 7 that makes 0xC7.
      decoded = (lead & 0x1Fu) << 6 | (glyph[1] & 0x3Fu);
    } else {
      // A four-byte lead such as F0 fails here, as does a stray continuation byte.
      ASSERT_EQ(lead & 0xF0, 0xE0) << byte;
      ASSERT_EQ(glyph.size(), 3u) << byte;
      // For byte 0xC4 the glyph is E2 94 80: 0x2000, 0x500 and 0 combine to 0x2500.
      decoded =
          (lead & 0x0Fu) << 12 | (glyph[1] & 0x3Fu) << 6 | (glyph[2] & 0x3Fu);
    }
    // Each byte after the lead must have the form 10xxxxxx; the masks above would hide a wrong
    // one.
    for (std::size_t i = 1; i < glyph.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(glyph[i]) & 0xC0, 0x80) << byte;
    }
    EXPECT_EQ(decoded, cp437CodePoint(static_cast<unsigned char>(byte)))
        << byte;
  }
}

}  // namespace
}  // namespace decktag
