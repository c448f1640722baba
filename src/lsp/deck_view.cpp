/*
 * Keeps an open deck's text and its analysis in step while doing as little work again as it can.
 * An edit changes the text, raises a counter and narrows two marks, the bytes left alone at the
 * front and at the end. The analysis waits for analyse(), which compares the counter and the data
 * file, then splices in the cards of the changed span or takes the whole text. The warning texts
 * run parallel to the analysis's cards, so both must change together.
 */
#include "lsp/deck_view.h"

#include <algorithm>

#include "lsp/deck_diagnostics.h"
#include "lsp/json_rpc.h"
#include "support/deck_line_reader.h"

namespace decktag {

namespace {

bool holdsEndMark(std::string_view bytes) {
  return bytes.find(DeckLineReader::kEndOfFileMark) != std::string_view::npos;
}

}  // namespace

void DeckView::replace(std::size_t from, std::size_t to,
                       std::string_view replacement) {
  // This is the text before the edit, so the end mark test and both marks have to be worked out
  // before document_.replace() below.
  const std::string& text = document_.text();
  // Offsets past the end are cut to it, and a `to` below `from` becomes an insertion at `from`.
  from = std::min(from, text.size());
  to = std::clamp(to, from, text.size());
  // An end-of-file mark typed or taken away changes what decktag reads
  // of all that follows: the whole text is analysed again.
  if (holdsEndMark(replacement) ||
      holdsEndMark(std::string_view(text).substr(from, to - from))) {
    wholeText_ = true;
  }
  // Several edits merge into one span, the shortest front and the shortest end winning. Typing
  // over byte 13 of a 33-byte text gives 13 and 33 - 14 = 19.
  changedFrom_ = std::min(changedFrom_, from);
  unchangedEnd_ = std::min(unchangedEnd_, text.size() - to);
  ++edits_;
  document_.replace(from, to, replacement);
}

void DeckView::setEncoding(DeckEncoding encoding) {
  if (encoding == encoding_) return;
  encoding_ = encoding;
  ++edits_;
  wholeText_ = true;
}

bool DeckView::analyse(std::shared_ptr<const DeckDataFile> dataFile) {
  if (analysedEdits_ == edits_ && dataFile == dataFile_) return false;
  // Compared before dataFile_ is overwritten, and by pointer: an equal data file in another object
  // counts as another one.
  const bool sameDataFile = dataFile == dataFile_;
  analysedEdits_ = edits_;
  dataFile_ = std::move(dataFile);
  try {
    makeBytes();
    if (!dataFile_->dictionary) {
      lastUpdate_ = {0, warningTexts_.size(), 0};
      analysis_.reset();
      warningTexts_.clear();
    } else if (!sameDataFile || !analysis_ || wholeText_ ||
               encoding_ == DeckEncoding::kLatin1) {
      // The bytes of a one-byte-a-character file are made anew from the
      // whole text, and so is their analysis.
      analyseWhole();
    } else {
      // The span is given by its start, its end in the analysed text and its end in the present
      // one. Inserting two bytes at 13 of 33 leaves 20 at the end: 13, 33 - 20 = 13 and 35 - 20 =
      // 15.
      const std::size_t size = document_.text().size();
      const DeckAnalyser::Splice splice =
          DeckAnalyser(*dataFile_->dictionary)
              .update(*analysis_, document_.text(),
                      {changedFrom_, analysedSize_ - unchangedEnd_,
                       size - unchangedEnd_});
      const auto at =
          warningTexts_.begin() + static_cast<std::ptrdiff_t>(splice.first);
      warningTexts_.erase(at, at + static_cast<std::ptrdiff_t>(splice.removed));
      warningTexts_.insert(
          warningTexts_.begin() + static_cast<std::ptrdiff_t>(splice.first),
          splice.inserted, std::string());
      writeWarnings(splice.first, splice.inserted);
      lastUpdate_ = splice;
    }
  } catch (...) {
    // Out of memory half way: the next analysis is of the whole text.
    analysis_.reset();
    warningTexts_.clear();
    // Otherwise the next call with the same data file and no edit between would return false and
    // leave the deck without an analysis.
    analysedEdits_.reset();
    wholeText_ = true;
    throw;
  }
  forgetChanges();
  return true;
}

void DeckView::makeBytes() {
  latin1Bytes_.reset();
  if (encoding_ == DeckEncoding::kLatin1) {
    latin1Bytes_.emplace(deck_encoding::latin1BytesOf(document_.text()),
                         document_.version());
  }
}

void DeckView::analyseWhole() {
  const std::size_t removed = warningTexts_.size();
  analysis_.reset();
  warningTexts_.clear();
  analysis_.emplace(
      DeckAnalyser(*dataFile_->dictionary).analyse(bytes().text()));
  warningTexts_.resize(analysis_->cards.size());
  writeWarnings(0, analysis_->cards.size());
  lastUpdate_ = {0, removed, analysis_->cards.size()};
}

void DeckView::writeWarnings(std::size_t first, std::size_t count) {
  const CardDictionary& dictionary = *dataFile_->dictionary;
  for (std::size_t i = first; i < first + count; ++i) {
    const AnalysedCard& card = analysis_->cards[i];
    warningTexts_[i] =
        card.tagged() ? std::string()
                      : jsonText(deck_encoding::textOf(
                            deck_diagnostics::untaggedMessage(dictionary, card),
                            encoding_));
  }
}

void DeckView::forgetChanges() {
  // Both marks at the full size mean an empty span, so the next replace() takes its own values as
  // the minimum.
  analysedSize_ = document_.text().size();
  changedFrom_ = analysedSize_;
  unchangedEnd_ = analysedSize_;
  wholeText_ = false;
}

const AnalysedCard* DeckView::cardOnLine(std::size_t line) const {
  if (!analysis_) return nullptr;
  const std::vector<AnalysedCard>& cards = analysis_->cards;
  auto after = std::upper_bound(cards.begin(), cards.end(), line,
                                [](std::size_t l, const AnalysedCard& card) {
                                  return l < card.start.line;
                                });
  if (after == cards.begin()) return nullptr;
  const AnalysedCard& card = *(after - 1);
  return line <= card.end.line ? &card : nullptr;
}

}  // namespace decktag
