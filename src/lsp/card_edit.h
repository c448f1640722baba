#ifndef DECKTAG_LSP_CARD_EDIT_H_
#define DECKTAG_LSP_CARD_EDIT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace decktag {

// One change of a card's first editor line that keeps the card's
// fixed columns where they are: the bytes from column `first` up to,
// not including, `end` (from 0) become `text`. A change that writes
// over the line's end lengthens it.
struct CardEdit {
  std::size_t first = 0;
  std::size_t end = 0;
  std::string text;

  friend bool operator==(const CardEdit&, const CardEdit&) = default;
};

namespace card_edit {

// `key` in place of the line's first `replaced` bytes, which end with
// the keyword: a key shorter than them is filled up with blanks, a
// longer one takes the blanks after them as far as there are any.
CardEdit keywordReplaced(std::string_view line, std::size_t replaced,
                         std::string_view key);
// `key` in the keyword field, columns 1-10, filled up with blanks to
// column 11, so that the rest of the line stays in its columns, on a
// line shorter than the field too. A keyword that runs on past the
// field is replaced whole, and a key longer than the field takes the
// blanks after it as far as there are any.
CardEdit keywordFieldFilled(std::string_view line, std::string_view key);
// `word` written from 1-based `column` on, over the columns it needs,
// a line that ends before them filled up with blanks. A word the line
// holds across the word's last column, which writing would cut in
// two, is written over to its end and blanked, and so are the bytes up
// to `atLeastTo` (a column from 0, where a typed word ends).
CardEdit wordWritten(std::string_view line, int column, std::string_view word,
                     std::size_t atLeastTo = 0);

// The line `line` with `edit` made.
std::string applied(std::string_view line, const CardEdit& edit);
// The card line decktag reads once `edit` is made on the card's first
// editor line `editorLine`, which the card line `cardLine` begins with,
// its NUL bytes dropped. Nothing when the card line does not begin with
// the editor line, or when the edit's text holds a byte that would
// change where decktag's lines end (a carriage return, a line feed,
// the end-of-file mark) or that decktag drops (NUL).
std::optional<std::string> editedCardLine(std::string_view cardLine,
                                          std::string_view editorLine,
                                          const CardEdit& edit);

}  // namespace card_edit

}  // namespace decktag

#endif  // DECKTAG_LSP_CARD_EDIT_H_
