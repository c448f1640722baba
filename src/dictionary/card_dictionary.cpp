#include "dictionary/card_dictionary.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/file_system.h"
#include "support/error_locations.h"
#include "support/error_numbers.h"

namespace decktag {

namespace {

constexpr std::uint64_t kHeaderOffset = 72;
// Names are text, and text is limited to what one string can hold.
constexpr std::size_t kMaxNameLength = 32767;
constexpr std::size_t kBlockSize = 4096;

std::int32_t littleEndian32(const unsigned char* bytes) {
  std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                        std::uint32_t{bytes[2]} << 16 |
                        std::uint32_t{bytes[3]} << 24;
  return static_cast<std::int32_t>(value);
}

int keyLengthOf(std::string_view name) {
  std::size_t underscore = name.find('_');
  return static_cast<int>(underscore == std::string_view::npos ? name.size()
                                                               : underscore);
}

// Gathers the names byte by byte in file order. A NUL starts a new,
// empty name; any other byte belongs to the current one.
class NameCollector {
 public:
  NameCollector() : names_(1) {}

  RunError take(char byte) {
    if (byte == '\0') {
      names_.emplace_back();
      // The table may hold no more than 500 names. Once there are more,
      // the rest of the table only decides where the error is reported.
      if (names_.size() > CardDictionary::kMaxNames) overflowed_ = true;
      if (overflowed_) names_.pop_back();
      return RunError::none();
    }
    if (overflowed_) {
      return RunError(error::kSubscriptOutOfRange, location::kDictionaryNames);
    }
    if (names_.back().size() == kMaxNameLength) {
      return RunError(error::kOutOfStringSpace, location::kDictionaryNames);
    }
    names_.back().push_back(byte);
    return RunError::none();
  }

  bool overflowed() const { return overflowed_; }
  std::vector<std::string> release() { return std::move(names_); }

 private:
  std::vector<std::string> names_;
  bool overflowed_ = false;
};

}  // namespace

Result<CardDictionary> CardDictionary::load(InputFile& dataFile) {
  // Bytes the file does not have read as 0, in the header as in the table.
  std::array<unsigned char, 8> header{};
  Result<std::size_t> got = dataFile.readAt(
      kHeaderOffset, reinterpret_cast<char*>(header.data()), header.size());
  if (!got.ok()) return got.error();

  const std::int32_t offset = littleEndian32(header.data());
  const std::int32_t length = littleEndian32(header.data() + 4);
  if (offset < 0) {
    return RunError(error::kBadRecordNumber, location::kDictionaryOffset);
  }
  if (offset == std::numeric_limits<std::int32_t>::max()) {
    return RunError(error::kOverflow, location::kDictionaryOffset);
  }
  if (length == std::numeric_limits<std::int32_t>::min()) {
    return RunError(error::kOverflow, location::kDictionaryLength);
  }

  // The last byte of the table, the NUL after the last name, is not read.
  std::uint64_t remaining = length > 1 ? static_cast<std::uint64_t>(length) - 1 : 0;
  std::uint64_t position = static_cast<std::uint64_t>(offset);
  NameCollector collector;
  std::array<char, kBlockSize> block;
  while (remaining > 0) {
    std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(remaining, block.size()));
    Result<std::size_t> read = dataFile.readAt(position, block.data(), want);
    if (!read.ok()) return read.error();
    std::size_t inFile = read.value();
    for (std::size_t i = 0; i < inFile; ++i) {
      if (RunError e = collector.take(block[i]); !e.ok()) return e;
    }
    if (inFile < want) {
      // Past the end of the file every byte is a NUL, so each one starts
      // another empty name: the rest of the table is only counted.
      std::uint64_t pastEnd = remaining - inFile;
      for (std::uint64_t i = 0; i < pastEnd && !collector.overflowed(); ++i) {
        collector.take('\0');
      }
      break;
    }
    position += inFile;
    remaining -= inFile;
  }
  if (collector.overflowed()) {
    return RunError(error::kSubscriptOutOfRange, location::kDictionaryKeyLengths);
  }
  return fromNames(collector.release());
}

CardDictionary CardDictionary::fromNames(std::vector<std::string> names) {
  CardDictionary dictionary;
  dictionary.keyLengths_.reserve(names.size());
  for (const std::string& name : names) {
    dictionary.keyLengths_.push_back(keyLengthOf(name));
  }
  dictionary.names_ = std::move(names);
  return dictionary;
}

}  // namespace decktag
