#ifndef DECKTAG_PLATFORM_TERMINAL_CP437_H_
#define DECKTAG_PLATFORM_TERMINAL_CP437_H_

#include <cstdint>
#include <string_view>

namespace decktag {

// The console's 8-bit character set, code page 437, as the terminal
// should draw it. Every byte has a visible glyph, the control bytes
// 0 to 31 and 127 included, so that no byte of a card can act on the
// user's terminal.

// The Unicode code point of the glyph of `byte`. Byte 0 is drawn as a
// blank.
char32_t cp437CodePoint(unsigned char byte);

// The same glyph encoded in UTF-8 (one to three bytes).
std::string_view cp437Glyph(unsigned char byte);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_CP437_H_
