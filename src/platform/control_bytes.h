#ifndef DECKTAG_PLATFORM_CONTROL_BYTES_H_
#define DECKTAG_PLATFORM_CONTROL_BYTES_H_

#include <string>
#include <string_view>

namespace decktag {

// Text from outside the program (a file name, an argument, the system's
// words for an error) as a message may hand it to a terminal: every
// byte a terminal would act on instead of showing it is written as
// \xHH. Those are the C0 bytes (line feed, carriage return and escape
// among them), DEL, the C1 bytes 0x80 to 0x9F that stand raw, and the
// C1 characters U+0080 to U+009F written in UTF-8, which a terminal in
// a UTF-8 locale acts on as it does on the raw bytes. A UTF-8 character
// from U+00A0 on stays as it is, so that a name in a UTF-8 locale reads
// as the user typed it; so does any other byte from 0xA0 up, which an
// 8-bit terminal shows as a character and a UTF-8 one as a stand-in.
// A backslash stays too: a Windows path reads as typed, and an editor
// finds the file a message names. The text is for the eye: a name that
// itself holds "\x1B" looks like one that holds the escape.
std::string quoteControlBytes(std::string_view text);

// Appends `byte` as \xHH, two upper-case hex digits.
void appendHexEscape(std::string& text, unsigned char byte);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONTROL_BYTES_H_
