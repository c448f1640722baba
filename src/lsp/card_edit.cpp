#include "lsp/card_edit.h"

#include <algorithm>

#include "analysis/deck_analysis.h"
#include "support/deck_line_reader.h"

namespace decktag {

namespace {

constexpr std::size_t kField = DeckAnalyser::kKeywordField;

bool isBlank(char c) { return c == ' '; }

// `text` filled up with blanks to `width` bytes.
std::string filled(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

// Where `key` ends when it takes the place of the bytes up to `end`:
// past the blanks after them that a longer key needs.
std::size_t takingBlanks(std::string_view line, std::size_t end,
                         std::string_view key) {
  while (end < line.size() && end < key.size() && isBlank(line[end])) ++end;
  return end;
}

// The bytes a card line never holds as they would be typed: the line
// ends and the end-of-file mark would end the line or the deck there,
// and decktag drops NUL.
bool changesTheLines(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) !=
             std::string_view::npos ||
         text.find(DeckLineReader::kEndOfFileMark) != std::string_view::npos;
}

}  // namespace

CardEdit card_edit::keywordReplaced(std::string_view line, std::size_t replaced,
                                    std::string_view key) {
  const std::size_t end =
      takingBlanks(line, std::min(replaced, line.size()), key);
  return CardEdit{0, end, filled(key, end)};
}

CardEdit card_edit::keywordFieldFilled(std::string_view line,
                                       std::string_view key) {
  std::size_t replaced = std::min(line.size(), kField);
  const DeckAnalyser::Columns keyword = DeckAnalyser::keywordColumns(line);
  if (keyword.first < kField) replaced = std::max(replaced, keyword.end);
  const std::size_t end = takingBlanks(line, replaced, key);
  return CardEdit{0, end, filled(key, std::max(end, kField))};
}

CardEdit card_edit::wordWritten(std::string_view line, int column,
                                std::string_view word, std::size_t atLeastTo) {
  const auto first = static_cast<std::size_t>(column - 1);
  if (line.size() <= first) {
    return CardEdit{line.size(), line.size(),
                    std::string(first - line.size(), ' ') + std::string(word)};
  }
  std::size_t end = std::min(first + word.size(), line.size());
  end = std::max(end, std::min(atLeastTo, line.size()));
  if (end < line.size() && !isBlank(line[end - 1]) && !isBlank(line[end])) {
    while (end < line.size() && !isBlank(line[end])) ++end;
  }
  return CardEdit{first, end, filled(word, end - first)};
}

std::string card_edit::applied(std::string_view line, const CardEdit& edit) {
  return std::string(line.substr(0, edit.first)) + edit.text +
         std::string(line.substr(edit.end));
}

std::optional<std::string> card_edit::editedCardLine(
    std::string_view cardLine, std::string_view editorLine,
    const CardEdit& edit) {
  if (changesTheLines(edit.text) || edit.first > edit.end ||
      edit.end > editorLine.size()) {
    return std::nullopt;
  }
  // The editor shows the NULs that decktag drops: the card's columns are
  // the editor line's without them.
  std::string kept;
  std::size_t first = 0;
  std::size_t end = 0;
  for (std::size_t column = 0; column <= editorLine.size(); ++column) {
    if (column == edit.first) first = kept.size();
    if (column == edit.end) end = kept.size();
    if (column < editorLine.size() && editorLine[column] != '\0') {
      kept += editorLine[column];
    }
  }
  if (cardLine.substr(0, kept.size()) != kept) return std::nullopt;
  return std::string(cardLine.substr(0, first)) + edit.text +
         std::string(cardLine.substr(end));
}

}  // namespace decktag
