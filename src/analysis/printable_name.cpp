/*
 * Quotes and escapes a name's bytes for messages; the shortened form cuts the raw bytes before it
 * escapes them, so the cut never falls inside an escape.
 */
#include "analysis/printable_name.h"

#include "platform/control_bytes.h"

namespace decktag {

std::string printableName(std::string_view name) {
  std::string text = "\"";
  for (char c : name) {
    // Unsigned, because a signed char would turn bytes from 128 up into negative numbers.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      appendHexEscape(text, byte);
    }
  }
  text += '"';
  return text;
}

std::string shortName(std::string_view name) {
  if (name.size() <= kShownNameLength) return printableName(name);
  return printableName(name.substr(0, kShownNameLength)) + "... (" +
         std::to_string(name.size()) + " bytes)";
}

}  // namespace decktag
