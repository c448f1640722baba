#include "dictionary/card_dictionary.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "support/error_locations.h"

namespace decktag {

namespace {

constexpr std::uint64_t kHeaderOffset = 72;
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

// Reads up to `size` bytes from `offset` on, however many pieces the file
// hands them over in. Fewer bytes come back only where the file ends. A
// failure keeps its number but is reported at `where`, the loader's step.
Result<std::size_t> readBytes(InputFile& file, std::uint64_t offset,
                              char* buffer, std::size_t size,
                              ErrorLocation where) {
  std::size_t got = 0;
  while (got < size) {
    PlatformResult<std::size_t> read =
        file.readAt(offset + got, buffer + got, size - got);
    if (!read.ok()) return RunError::from(read.error(), where);
    if (read.value() == 0) break;
    got += read.value();
  }
  return got;
}

// Gathers the names byte by byte in file order. A NUL starts a new,
// empty name; any other byte belongs to the current one.
class NameCollector {
 public:
  NameCollector() : names_(1) {}

  RunError take(char byte) {
    if (byte == '\0') {
      // There is no room for a 501st name. Once the table has one, the
      // rest of it only decides where the error is reported: at the first
      // byte that would belong to such a name, or after the table.
      if (names_.size() == std::size_t{CardDictionary::kMaxNames}) {
        overflowed_ = true;
      } else {
        names_.emplace_back();
      }
      return RunError::none();
    }
    if (overflowed_) {
      return RunError(error::kSubscriptOutOfRange, location::kDictionaryNames);
    }
    if (names_.back().size() == CardDictionary::kMaxNameLength) {
      return RunError(error::kOutOfStringSpace, location::kDictionaryNames);
    }
    names_.back().push_back(byte);
    return RunError::none();
  }

  // The bytes of one block. The names grow as they come, and a name that
  // finds no memory to grow in is out of string space.
  RunError takeAll(const char* bytes, std::size_t count) {
    try {
      for (std::size_t i = 0; i < count; ++i) {
        if (RunError e = take(bytes[i]); !e.ok()) return e;
      }
    } catch (const std::bad_alloc&) {
      return RunError(error::kOutOfStringSpace, location::kDictionaryNames);
    }
    return RunError::none();
  }

  // Bytes of the table beyond the end of the file read as NUL. Counting
  // stops at the first name too many, so a huge table length costs
  // nothing.
  void takeMissingBytes(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !overflowed_; ++i) take('\0');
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
  Result<std::size_t> got =
      readBytes(dataFile, kHeaderOffset, reinterpret_cast<char*>(header.data()),
                header.size(), location::kDictionaryHeader);
  if (!got.ok()) return got.error();

  const std::int32_t offset = littleEndian32(header.data());
  const std::int32_t length = littleEndian32(header.data() + 4);
  // The file is positioned at the 1-based byte offset + 1, which must be
  // a positive 32-bit number.
  if (offset < 0) {
    return RunError(error::kBadRecordNumber, location::kDictionaryOffset);
  }
  if (offset == std::numeric_limits<std::int32_t>::max()) {
    return RunError(error::kOverflow, location::kDictionaryOffset);
  }
  // The names are read length - 1 times, which must be a 32-bit number.
  if (length == std::numeric_limits<std::int32_t>::min()) {
    return RunError(error::kOverflow, location::kDictionaryLength);
  }

  // The last byte of the table, the NUL after the last name, is not read.
  std::uint64_t remaining =
      length > 1 ? static_cast<std::uint64_t>(length) - 1 : 0;
  std::uint64_t position = static_cast<std::uint64_t>(offset);
  NameCollector collector;
  std::array<char, kBlockSize> block;
  while (remaining > 0) {
    std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(remaining, kBlockSize));
    Result<std::size_t> read = readBytes(dataFile, position, block.data(), want,
                                         location::kDictionaryRead);
    if (!read.ok()) return read.error();
    if (RunError e = collector.takeAll(block.data(), read.value()); !e.ok()) {
      return e;
    }
    position += read.value();
    remaining -= read.value();
    if (read.value() < want) {
      collector.takeMissingBytes(remaining);
      break;
    }
  }
  // Names from 501 on that are all empty meet their missing slots when
  // the key lengths are worked out.
  if (collector.overflowed()) {
    return RunError(error::kSubscriptOutOfRange,
                    location::kDictionaryKeyLengths);
  }
  return fromNames(collector.release());
}

CardDictionary CardDictionary::fromNames(std::vector<std::string> names) {
  assert(!names.empty() && names.size() <= std::size_t{kMaxNames});
  CardDictionary dictionary;
  dictionary.keyLengths_.reserve(names.size());
  for (const std::string& name : names) {
    dictionary.keyLengths_.push_back(keyLengthOf(name));
  }
  dictionary.names_ = std::move(names);
  return dictionary;
}

}  // namespace decktag
