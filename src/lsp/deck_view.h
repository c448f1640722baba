#ifndef DECKTAG_LSP_DECK_VIEW_H_
#define DECKTAG_LSP_DECK_VIEW_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/deck_analysis.h"
#include "lsp/data_file_loader.h"
#include "lsp/deck_columns.h"
#include "lsp/deck_encoding.h"
#include "lsp/text_document.h"

namespace decktag {

// An open deck: the editor's text, the folder decktag would be started
// in for it, and what decktag makes of the text with its data file. The
// analysis is kept until the text or the data file changes; after a
// change of part of the text only the cards it reaches are analysed
// again, and the warnings of the others are kept as written.
class DeckView {
 public:
  DeckView(std::string uri, std::string folder, TextDocument document)
      : uri_(std::move(uri)),
        folder_(std::move(folder)),
        document_(std::move(document)) {}

  const std::string& uri() const { return uri_; }
  const std::string& folder() const { return folder_; }
  const TextDocument& document() const { return document_; }
  // Replaces the bytes [from, to) of the text by `replacement`, as a
  // client's incremental change does.
  void replace(std::size_t from, std::size_t to, std::string_view replacement);
  void setVersion(std::int64_t version) { document_.setVersion(version); }
  // The text to change in any other way; the next analysis is of the
  // whole text.
  TextDocument& edit() {
    ++edits_;
    wholeText_ = true;
    return document_;
  }

  // How the bytes of the deck's file stand to the editor's text: as
  // guessed from the file when the deck was opened, and as the analysis
  // takes them, which a setting may decide. Another encoding taken makes
  // the analysis stale.
  DeckEncoding guessedEncoding() const { return guessedEncoding_; }
  void setGuessedEncoding(DeckEncoding encoding) {
    guessedEncoding_ = encoding;
  }
  DeckEncoding encoding() const { return encoding_; }
  void setEncoding(DeckEncoding encoding);
  // The deck's bytes as decktag reads them from the saved file, as of
  // the last analysis: for a UTF-8 file the editor's text itself.
  const TextDocument& bytes() const {
    return latin1Bytes_ ? *latin1Bytes_ : document_;
  }
  // Between the columns of those bytes and the client's characters.
  DeckColumns columns(PositionEncoding client) const {
    return DeckColumns(encoding_, client);
  }

  // Analyses the deck's bytes against `dataFile` unless the analysis at
  // hand is of this very text, encoding and data file; whether it
  // analysed.
  bool analyse(std::shared_ptr<const DeckDataFile> dataFile);

  // The data file of the last analysis; the analysis itself, none when
  // the data file could not be had.
  const DeckDataFile* dataFile() const { return dataFile_.get(); }
  const DeckAnalysis* analysis() const {
    return analysis_ ? &*analysis_ : nullptr;
  }
  // The card that editor line `line` is part of, if any.
  const AnalysedCard* cardOnLine(std::size_t line) const;
  // The message of the warning of card `card` (an index into the
  // analysis's cards) as a JSON string; empty for a tagged card.
  const std::string& warningText(std::size_t card) const {
    return warningTexts_[card];
  }
  // Which cards the last analysis made anew: all of them when it was of
  // the whole text.
  const DeckAnalyser::Splice& lastUpdate() const { return lastUpdate_; }

 private:
  // The bytes of a one-byte-a-character file made from the text.
  void makeBytes();
  void analyseWhole();
  void writeWarnings(std::size_t first, std::size_t count);
  void forgetChanges();

  std::string uri_;
  std::string folder_;
  TextDocument document_;
  DeckEncoding guessedEncoding_ = DeckEncoding::kUtf8;
  DeckEncoding encoding_ = DeckEncoding::kUtf8;
  // The bytes of a one-byte-a-character file; none for a UTF-8 one.
  std::optional<TextDocument> latin1Bytes_;
  std::uint64_t edits_ = 0;
  std::optional<std::uint64_t> analysedEdits_;
  std::shared_ptr<const DeckDataFile> dataFile_;
  std::optional<DeckAnalysis> analysis_;
  std::vector<std::string> warningTexts_;
  DeckAnalyser::Splice lastUpdate_;
  // What changed since the analysis: the text's size then, the bytes
  // before `changedFrom_` and the last `unchangedEnd_` bytes are as they
  // were; `wholeText_` when the change cannot be told so.
  std::size_t analysedSize_ = 0;
  std::size_t changedFrom_ = 0;
  std::size_t unchangedEnd_ = 0;
  bool wholeText_ = true;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_VIEW_H_
