#include "platform/control_bytes.h"

#include <algorithm>
#include <cstddef>

namespace decktag {

namespace {

// The lead bytes of well-formed UTF-8 with the length of the sequence
// each begins and the range its second byte must lie in: the ranges
// keep out overlong forms, surrogates and code points past U+10FFFF.
// Every later byte lies in 0x80 to 0xBF.
struct LeadByte {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

unsigned char byteAt(std::string_view text, std::size_t index) {
  return static_cast<unsigned char>(text[index]);
}

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed UTF-8 sequence that `text` begins with,
// or 0 when it begins with none.
std::size_t sequenceLength(std::string_view text) {
  const unsigned char lead = byteAt(text, 0);
  for (const LeadByte& form : kLeadBytes) {
    if (lead < form.first || lead > form.last) continue;
    if (text.size() < form.length) return 0;
    const unsigned char second = byteAt(text, 1);
    if (second < form.secondLow || second > form.secondHigh) return 0;
    for (std::size_t i = 2; i < form.length; ++i) {
      if (!isContinuation(byteAt(text, i))) return 0;
    }
    return form.length;
  }
  return 0;
}

// Whether a terminal acts on `piece`, one well-formed UTF-8 character
// or one byte that begins none: a C0 byte, DEL or a raw C1 byte, or a
// C1 character in UTF-8 (0xC2 and a second byte up to 0x9F).
bool isControl(std::string_view piece) {
  const unsigned char first = byteAt(piece, 0);
  if (piece.size() == 2) return first == 0xC2 && byteAt(piece, 1) <= 0x9F;
  if (piece.size() > 1) return false;
  return first < 0x20 || first == 0x7F || (first >= 0x80 && first <= 0x9F);
}

}  // namespace

void appendHexEscape(std::string& text, unsigned char byte) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  text += "\\x";
  text += kHexDigits[byte >> 4];
  text += kHexDigits[byte & 0x0F];
}

std::string quoteControlBytes(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = std::max<std::size_t>(sequenceLength(text), 1);
    const std::string_view piece = text.substr(0, length);
    if (isControl(piece)) {
      for (char byte : piece) {
        appendHexEscape(quoted, static_cast<unsigned char>(byte));
      }
    } else {
      quoted += piece;
    }
    text.remove_prefix(length);
  }
  return quoted;
}

}  // namespace decktag
