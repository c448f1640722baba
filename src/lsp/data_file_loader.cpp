#include "lsp/data_file_loader.h"

#include <utility>

#include "dictionary/data_file_search.h"
#include "lsp/folder_file_system.h"
#include "support/critical_error_trap.h"
#include "support/error_messages.h"
#include "support/text_input_file.h"

namespace decktag {

namespace {

std::shared_ptr<const DeckDataFile> missing() {
  auto result = std::make_shared<DeckDataFile>();
  result->kind = DeckDataFile::Kind::kMissing;
  // decktag's message when the search finds nothing, its lines joined.
  result->message = std::string(DataFileSearch::kCannotFindText) +
                    DataFileSearch::kDataFileName + "\n" +
                    std::string(DataFileSearch::kWhereItMustBeText);
  return result;
}

std::shared_ptr<const DeckDataFile> failed(const std::string& path,
                                           int number) {
  auto result = std::make_shared<DeckDataFile>();
  result->kind = DeckDataFile::Kind::kFailed;
  result->path = path;
  result->errorNumber = number;
  // What decktag's trap says, with the file it was at.
  result->message = std::string(CriticalErrorTrap::kTrapText) +
                    std::to_string(number) + ", " +
                    std::string(errorMessageText(number)) + ": " + path;
  return result;
}

// All bytes of the file up to one more than `limit`; the error number of
// a failed read.
int readAll(InputFile& file, std::string& bytes, std::size_t limit) {
  char block[64 * 1024];
  for (;;) {
    PlatformResult<std::size_t> got = file.read(block, sizeof block);
    if (!got.ok()) return got.error().number();
    if (got.value() == 0) return 0;
    bytes.append(block, got.value());
    if (bytes.size() > limit) return 0;
  }
}

}  // namespace

void DataFileLoader::setConfigured(std::optional<std::string> path) {
  if (path && path->empty()) path.reset();
  if (path == configured_) return;
  configured_ = std::move(path);
  looks_.clear();
}

std::shared_ptr<const DeckDataFile> DataFileLoader::forFolder(
    const std::string& folder) {
  auto last = looks_.find(folder);
  const Look* lastLook = last == looks_.end() ? nullptr : &last->second;
  Look now;
  std::shared_ptr<const DeckDataFile> result = look(folder, lastLook, now);
  // A data file that is still missing, or fails as it failed, is the
  // same as before.
  if (lastLook && !result->dictionary && !lastLook->result->dictionary &&
      result->kind == lastLook->result->kind &&
      result->message == lastLook->result->message) {
    result = lastLook->result;
  }
  now.result = result;
  looks_[folder] = std::move(now);
  return result;
}

std::shared_ptr<const DeckDataFile> DataFileLoader::look(
    const std::string& folder, const Look* last, Look& now) {
  FolderFileSystem files(files_, folder, conventions_);
  // The setting's file is opened as the search opens its candidates:
  // only a regular file, and without waiting, so that a pipe, a
  // terminal or the server's own standard input cannot hold the server.
  OpenRole role = OpenRole::kTrialOpen;
  if (configured_) {
    now.path = files.nameInFolder(*configured_);
  } else {
    role = OpenRole::kDataFile;
    // The search as decktag makes it; where decktag shows its message,
    // the diagnostic says it.
    DataFileSearch search(files, environment_, nullptr, conventions_);
    Result<DataFileSearchOutcome> searched = search.find();
    // No free file handle ends decktag's search with its error.
    if (!searched.ok()) {
      return failed(DataFileSearch::kDataFileName, searched.error().number());
    }
    DataFileSearchOutcome& found = searched.value();
    if (found.kind != DataFileSearchOutcome::Kind::kFound) return missing();
    found.file->close();
    now.path = files.nameInFolder(found.path);
  }
  // Opened again as raw bytes, as decktag loads it.
  PlatformResult<std::unique_ptr<InputFile>> opened =
      files_.openForReading(now.path, role);
  if (!opened.ok()) return failed(now.path, opened.error().number());
  InputFile& file = *opened.value();
  std::string bytes;
  const int readError = readAll(file, bytes, kMaxKeptBytes);
  if (readError != 0) {
    file.close();
    return failed(now.path, readError);
  }
  std::optional<Result<CardDictionary>> loaded;
  if (bytes.size() > kMaxKeptBytes) {
    // Too large to keep: loaded from the file itself, at every look.
    loaded.emplace(CardDictionary::load(file));
    file.close();
  } else {
    const FileIdentity identity = file.identity();
    file.close();
    if (last && last->path == now.path && last->bytes == bytes) {
      now.bytes = std::move(bytes);
      return last->result;
    }
    TextInputFile kept(bytes, identity);
    loaded.emplace(CardDictionary::load(kept));
    now.bytes = std::move(bytes);
  }
  if (!loaded->ok()) return failed(now.path, loaded->error().number());
  auto result = std::make_shared<DeckDataFile>();
  result->kind = DeckDataFile::Kind::kLoaded;
  result->path = now.path;
  result->dictionary.emplace(std::move(loaded->value()));
  return result;
}

}  // namespace decktag
