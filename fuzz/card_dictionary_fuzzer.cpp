// The card dictionary loader on arbitrary data file bytes: whatever the
// header says, loading ends with a dictionary that keeps its limits or
// with one of the loader's own errors, and what loads can be written
// back and loads again as the same names.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "dictionary/dictionary_check.h"
#include "dictionary/dictionary_listing.h"
#include "platform/memory_file_system.h"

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
  Result<CardDictionary> loaded =
      loadBytes(std::string(reinterpret_cast<const char*>(data), size));
  if (!loaded.ok()) {
    const int number = loaded.error().number();
    require(number == 6 || number == 9 || number == 14 || number == 63);
    return 0;
  }
  const CardDictionary& dictionary = loaded.value();
  checkInvariants(dictionary);

  std::vector<std::string> names;
  for (int i = 1; i <= dictionary.count(); ++i) {
    names.emplace_back(dictionary.name(i));
  }
  require(!decktag::DataFileBuilder::whyRefused(names).has_value());
  Result<CardDictionary> again =
      loadBytes(decktag::DataFileBuilder::dataFileBytes(names));
  require(again.ok() && again->count() == dictionary.count());
  for (int i = 1; i <= dictionary.count(); ++i) {
    require(again->name(i) == dictionary.name(i));
  }

  std::ostringstream sink;
  decktag::DictionaryListing::write(dictionary, sink);
  for (const auto& problem :
       decktag::DictionaryCheck::findProblems(dictionary)) {
    sink << decktag::DictionaryCheck::describe(dictionary, problem);
  }
  return 0;
}
