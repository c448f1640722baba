// Analyses arbitrary bytes as the deck text an editor sends, against a
// table of the rules' names, and checks what the analysis tells: its
// cards are the non-blank lines decktag's reader gives, each card's
// bytes in the text are its line with the NULs, and every place lies on
// the editor line it names, the keyword on the card's first line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/deck_analysis.h"
#include "analysis/editor_lines.h"
#include "dictionary/card_dictionary.h"
#include "support/deck_line_reader.h"
#include "testing/scripted_input_file.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::string> readerLines(const std::string& text) {
  decktag::DeckLineReader reader(
      std::make_unique<decktag::ScriptedInputFile>(text, 4096));
  std::vector<std::string> lines;
  for (;;) {
    decktag::Result<std::string_view> line = reader.readLine();
    if (!line.ok()) return lines;
    if (!decktag::isBlankLine(line.value())) lines.emplace_back(line.value());
    if (reader.atEnd().value()) return lines;
  }
}

// The place lies in the text, on its line.
void checkPlace(const decktag::EditorLines& lines, std::size_t size,
                decktag::TextPosition place) {
  check(place.line < lines.count());
  const std::size_t at = lines.start(place.line) + place.column;
  check(at <= size);
  check(place.line + 1 == lines.count() || at < lines.start(place.line + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const decktag::CardDictionary dictionary =
      decktag::CardDictionary::fromNames(
          {"$", "BRDG_1", "BRDG_2", "CLVRT_1", "CLVRT_2", "DA_1", "DA_2",
           "GRAPHS_1", "GRAPHS_2", "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP",
           "RADATA_1", "RADATA_2"});
  const std::string text(reinterpret_cast<const char*>(data), size);
  const decktag::DeckAnalysis analysis =
      decktag::DeckAnalyser(dictionary).analyse(text);
  const decktag::EditorLines lines(text);
  std::vector<std::string> cardLines;
  for (const decktag::AnalysedCard& card : analysis.cards) {
    cardLines.push_back(card.line);
    check(card.offset <= card.endOffset && card.endOffset <= size);
    std::string bytes;
    for (std::size_t i = card.offset; i < card.endOffset; ++i) {
      if (text[i] != '\0') bytes += text[i];
    }
    check(bytes == card.line);
    checkPlace(lines, size, card.start);
    checkPlace(lines, size, card.end);
    checkPlace(lines, size, card.keyword.start);
    checkPlace(lines, size, card.keyword.end);
    check(card.keyword.start.line == card.start.line);
    check(card.keyword.end.line == card.start.line);
    check(card.keyword.start.column <= card.keyword.end.column);
    for (decktag::TextPosition lineFeed : card.lineFeeds) {
      checkPlace(lines, size, lineFeed);
      check(text[lines.start(lineFeed.line) + lineFeed.column] == '\n');
    }
  }
  if (!analysis.outline.failure) check(cardLines == readerLines(text));
  return 0;
}
