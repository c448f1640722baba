/*
 * Turns a names list into the bytes of a data file that CardDictionary::load reads back. Text is
 * split into names, the names are tested against the dictionary's limits, and the header and table
 * are then laid out. The last step does no checking, so whyRefused has to be asked first.
 */
#include "dictionary/data_file_builder.h"

#include <cstdint>
#include <string>

#include "dictionary/card_dictionary.h"

namespace decktag::data_file_builder {

namespace {

constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kOffsetField = 72;
constexpr std::size_t kLengthField = 76;

void putLittleEndian32(std::string& bytes, std::size_t at,
                       std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::vector<std::string> splitNameList(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // Without a further LF, `end` is npos and the line is all the remaining text.
    std::string_view line = text.substr(0, end);
    // A CR goes only when an LF follows it, and only one: "A\r\r\n" gives "A\r", and a final "A\r"
    // stays whole.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    names.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return names;
}

std::optional<std::string> whyRefused(const std::vector<std::string>& names) {
  if (names.empty()) return "the list holds no names";
  if (names.size() > std::size_t{CardDictionary::kMaxNames}) {
    return "the list holds " + std::to_string(names.size()) +
           " names; a data file holds at most " +
           std::to_string(CardDictionary::kMaxNames);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string line = "line " + std::to_string(i + 1);
    if (names[i].find('\0') != std::string::npos) {
      return line + " holds a NUL byte, which would end the name there";
    }
    if (names[i].size() > CardDictionary::kMaxNameLength) {
      return line + " holds a name of " + std::to_string(names[i].size()) +
             " bytes; a name has at most " +
             std::to_string(CardDictionary::kMaxNameLength);
    }
  }
  return std::nullopt;
}

std::string dataFileBytes(const std::vector<std::string>& names) {
  std::string bytes(kHeaderSize, '\0');
  for (const std::string& name : names) {
    bytes += name;
    bytes += '\0';
  }
  putLittleEndian32(bytes, kOffsetField, kHeaderSize);
  // The length counts the last NUL, which the loader leaves unread: "DA_1" and "DA_2" give 10, of
  // which it reads 9.
  putLittleEndian32(bytes, kLengthField,
                    static_cast<std::uint32_t>(bytes.size() - kHeaderSize));
  return bytes;
}

}  // namespace decktag::data_file_builder
