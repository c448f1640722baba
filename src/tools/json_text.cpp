/*
 * Builds JSON text by plain appending. The text, number and null methods each turn their value
 * into JSON and hand it to raw, which alone extends members_. Keys are escaped there, but values
 * given to raw or jsonArray go in unchecked.
 */
#include "tools/json_text.h"

namespace decktag {

std::string jsonString(std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string json = "\"";
  for (char c : bytes) {
    // Unsigned, so that 0xE9 counts as 233 and its shift gives the index 14.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 32 || byte >= 127) {
      json += "\\u00";
      json += kHexDigits[byte >> 4];
      json += kHexDigits[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string jsonArray(const std::vector<std::string>& elements) {
  std::string json = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) json += ",";
    json += elements[i];
  }
  return json + "]";
}

JsonObject& JsonObject::text(std::string_view key, std::string_view value) {
  return raw(key, jsonString(value));
}

JsonObject& JsonObject::number(std::string_view key, std::int64_t value) {
  return raw(key, std::to_string(value));
}

JsonObject& JsonObject::null(std::string_view key) { return raw(key, "null"); }

JsonObject& JsonObject::raw(std::string_view key, std::string_view json) {
  // The opening brace is one character, so a greater size means a member precedes this one.
  if (members_.size() > 1) members_ += ",";
  members_ += jsonString(key);
  members_ += ":";
  members_ += json;
  return *this;
}

}  // namespace decktag
