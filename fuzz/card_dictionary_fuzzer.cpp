// The card dictionary loader on arbitrary data file bytes: whatever the
// header says, loading ends with a dictionary that keeps its limits or
// with one of the loader's own errors, both exactly as a plain model of
// loading, one byte at a time, gives them, and what loads can be written
// back and loads again as the same names.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "testing/memory_file_system.h"
#include "tools/dictionary_check_text.h"
#include "tools/dictionary_listing.h"

namespace {

using decktag::CardDictionary;
using decktag::Result;

void require(bool holds) {
  if (!holds) std::abort();
}

Result<CardDictionary> loadBytes(std::string bytes) {
  decktag::MemoryFileSystem files;
  files.addFile("VELTRA.FND", std::move(bytes));
  auto file = files.openForReading("VELTRA.FND", decktag::OpenRole::kDataFile);
  require(file.ok());
  return CardDictionary::load(*file.value());
}

struct Expected {
  int error = 0;
  std::vector<std::string> names;
};

std::int32_t field32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    unsigned char byte =
        at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0;
    value |= std::uint32_t{byte} << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

// Loading modelled one byte at a time: bytes beyond the end of the
// file read as NUL, a NUL starts a new name, the last byte of the table
// is not read.
Expected expectedLoad(const std::string& bytes) {
  const std::int32_t offset = field32(bytes, 72);
  const std::int32_t length = field32(bytes, 76);
  if (offset < 0) return {63, {}};
  if (offset == INT32_MAX || length == INT32_MIN) return {6, {}};
  Expected expected;
  expected.names.emplace_back();
  bool tooMany = false;
  const std::int64_t reads =
      std::max<std::int64_t>(std::int64_t{length} - 1, 0);
  for (std::int64_t k = 0; k < reads; ++k) {
    const std::uint64_t at =
        static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(k);
    const char byte = at < bytes.size() ? bytes[at] : '\0';
    if (byte == '\0') {
      // Once there is no room for another name, any later byte, NUL or
      // not, ends in error 9.
      if (expected.names.size() == CardDictionary::kMaxNames) {
        tooMany = true;
        break;
      }
      expected.names.emplace_back();
    } else if (expected.names.back().size() == CardDictionary::kMaxNameLength) {
      return {14, {}};
    } else {
      expected.names.back() += byte;
    }
  }
  if (tooMany) return {9, {}};
  return expected;
}

void checkInvariants(const CardDictionary& dictionary) {
  require(dictionary.count() >= 1);
  require(dictionary.count() <= CardDictionary::kMaxNames);
  for (int i = 1; i <= dictionary.count(); ++i) {
    std::string_view name = dictionary.name(i);
    const int key = dictionary.keyLength(i);
    require(name.size() <= CardDictionary::kMaxNameLength);
    require(name.find('\0') == std::string_view::npos);
    require(key >= 0 && static_cast<std::size_t>(key) <= name.size());
    // The key ends at the first "_", or is the whole name.
    require(name.substr(0, key).find('_') == std::string_view::npos);
    require(static_cast<std::size_t>(key) == name.size() || name[key] == '_');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Result<CardDictionary> loaded = loadBytes(bytes);
  const Expected expected = expectedLoad(bytes);
  if (!loaded.ok()) {
    require(loaded.error().number() == expected.error);
    return 0;
  }
  require(expected.error == 0);
  const CardDictionary& dictionary = loaded.value();
  checkInvariants(dictionary);
  require(dictionary.count() == static_cast<int>(expected.names.size()));
  for (int i = 1; i <= dictionary.count(); ++i) {
    require(dictionary.name(i) == expected.names[i - 1]);
  }

  std::vector<std::string> names;
  for (int i = 1; i <= dictionary.count(); ++i) {
    names.emplace_back(dictionary.name(i));
  }
  require(!decktag::data_file_builder::whyRefused(names).has_value());
  Result<CardDictionary> again =
      loadBytes(decktag::data_file_builder::dataFileBytes(names));
  require(again.ok() && again->count() == dictionary.count());
  for (int i = 1; i <= dictionary.count(); ++i) {
    require(again->name(i) == dictionary.name(i));
  }

  std::ostringstream sink;
  decktag::dictionary_listing::write(dictionary, sink);
  for (const auto& problem :
       decktag::dictionary_check::findProblems(dictionary)) {
    sink << decktag::dictionary_check::describe(dictionary, problem);
  }
  return 0;
}
