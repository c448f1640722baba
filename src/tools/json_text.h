#ifndef DECKTAG_TOOLS_JSON_TEXT_H_
#define DECKTAG_TOOLS_JSON_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decktag {

// A byte string as a JSON string. Every byte is one character: a quote
// and a backslash are escaped, bytes below 32 and from 127 up are
// written as \u00XX, so that the text is ASCII and the bytes can be had
// back exactly, whatever character set the deck is in.
std::string jsonString(std::string_view bytes);

// JSON texts, in brackets and apart by commas.
std::string jsonArray(const std::vector<std::string>& elements);

// One JSON object on one line, its members in the order added.
class JsonObject {
 public:
  JsonObject& text(std::string_view key, std::string_view value);
  JsonObject& number(std::string_view key, std::int64_t value);
  JsonObject& null(std::string_view key);
  // `json` is a JSON text already.
  JsonObject& raw(std::string_view key, std::string_view json);
  std::string str() const { return members_ + "}"; }

 private:
  std::string members_ = "{";
};

}  // namespace decktag

#endif  // DECKTAG_TOOLS_JSON_TEXT_H_
