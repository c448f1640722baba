#ifndef DECKTAG_LSP_POSITION_ENCODING_H_
#define DECKTAG_LSP_POSITION_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace decktag {

// What the character of a position counts on its line: UTF-16 code
// units, the protocol's default, or bytes of UTF-8.
enum class PositionEncoding { kUtf16, kUtf8 };

// The protocol's name of the encoding: "utf-16" or "utf-8".
std::string_view encodingName(PositionEncoding encoding);

// Between bytes of a line and the characters the client counts. The
// line's bytes are read as UTF-8; a byte that begins no well-formed
// sequence counts as one character on its own (as the replacement
// character a client would show for it), so no line is ever refused.
namespace line_columns {

// The length of the well-formed UTF-8 sequence at byte `at` of `text`
// (below its size), or 1 for a byte that begins none.
std::size_t sequenceLength(std::string_view text, std::size_t at);
// How many characters a sequence of `length` bytes, as sequenceLength
// finds it, counts in `encoding`.
std::size_t charactersIn(std::size_t length, PositionEncoding encoding);
// How many characters stand before byte `byteColumn` of `line`
// (clamped to the line's length).
std::size_t charactersBefore(std::string_view line, std::size_t byteColumn,
                             PositionEncoding encoding);
// The byte of `line` where character `character` begins: the line's
// length for a character past its end, and the start of the sequence
// for a character that falls inside one.
std::size_t byteColumnOf(std::string_view line, std::size_t character,
                         PositionEncoding encoding);

}  // namespace line_columns

// `text` with every byte that begins no well-formed UTF-8 sequence
// replaced by the replacement character U+FFFD, one for each byte, as
// LineColumns counts them.
std::string withBadBytesReplaced(std::string_view text);

}  // namespace decktag

#endif  // DECKTAG_LSP_POSITION_ENCODING_H_
