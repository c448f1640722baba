#ifndef DECKTAG_LSP_DECK_ENCODING_H_
#define DECKTAG_LSP_DECK_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>

namespace decktag {

// How the bytes of a deck's file stand to the editor's text of it.
// decktag reads the file's bytes, one byte a column; the editor holds
// characters, and the client sends them as UTF-8.
enum class DeckEncoding {
  // The file holds the UTF-8 bytes of the text.
  kUtf8,
  // The file holds one byte for each character: a character up to
  // U+00FF its own byte, any other character (the replacement character
  // U+FFFD among them) the byte kUnmappedByte.
  kLatin1,
};

namespace deck_encoding {

// The byte a one-byte-a-character file holds for a character it has no
// byte of: a question mark, one column as the character is, and no byte
// decktag treats apart (as it drops a NUL and ends the deck at Ctrl-Z).
inline constexpr char kUnmappedByte = '?';

// The name a setting gives the encoding: "utf-8" or "latin-1".
std::string_view nameOf(DeckEncoding encoding);
// The encoding of that name; nothing for any other.
std::optional<DeckEncoding> named(std::string_view name);

// The bytes of a one-byte-a-character file whose text is `text`. A byte
// of `text` that begins no well-formed UTF-8 sequence is one character,
// as the client's positions count it, and becomes kUnmappedByte.
std::string latin1BytesOf(std::string_view text);
// The text of bytes of the deck's file: for a UTF-8 file the bytes as
// they are, for a one-byte-a-character file each byte the character of
// that number, so that the names and the card text the server shows
// are what the editor shows.
std::string textOf(std::string_view bytes, DeckEncoding encoding);

}  // namespace deck_encoding

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_ENCODING_H_
