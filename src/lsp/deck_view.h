#ifndef DECKTAG_LSP_DECK_VIEW_H_
#define DECKTAG_LSP_DECK_VIEW_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analysis/deck_analysis.h"
#include "lsp/data_file_loader.h"
#include "lsp/text_document.h"

namespace decktag {

// An open deck: the editor's text, the folder decktag would be started
// in for it, and what decktag makes of the text with its data file. The
// analysis is kept until the text or the data file changes.
class DeckView {
 public:
  DeckView(std::string uri, std::string folder, TextDocument document)
      : uri_(std::move(uri)),
        folder_(std::move(folder)),
        document_(std::move(document)) {}

  const std::string& uri() const { return uri_; }
  const std::string& folder() const { return folder_; }
  const TextDocument& document() const { return document_; }
  // The text to change; every change makes the analysis stale.
  TextDocument& edit() {
    ++edits_;
    return document_;
  }

  // Analyses the text against `dataFile` unless the analysis at hand is
  // of this very text and data file; whether it analysed.
  bool analyse(std::shared_ptr<const DeckDataFile> dataFile);

  // The data file of the last analysis; the analysis itself, none when
  // the data file could not be had.
  const DeckDataFile* dataFile() const { return dataFile_.get(); }
  const DeckAnalysis* analysis() const {
    return analysis_ ? &*analysis_ : nullptr;
  }
  // The card that editor line `line` is part of, if any.
  const AnalysedCard* cardOnLine(std::size_t line) const;

 private:
  std::string uri_;
  std::string folder_;
  TextDocument document_;
  std::uint64_t edits_ = 0;
  std::optional<std::uint64_t> analysedEdits_;
  std::shared_ptr<const DeckDataFile> dataFile_;
  std::optional<DeckAnalysis> analysis_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_VIEW_H_
