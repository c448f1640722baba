#ifndef DECKTAG_TESTING_DECK_MODEL_H_
#define DECKTAG_TESTING_DECK_MODEL_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decktag {

// The lines of a card deck as decktag must read them, worked out one
// byte at a time. The deck's first carriage return or line feed tells
// how its lines end. A carriage return ends a line and takes one line
// feed after it along. In a deck whose first line end is a line feed,
// every line feed ends a line too; in any other deck a line feed stays
// in the line, with the line feeds and the one carriage return right
// after it. NUL bytes are dropped; Ctrl-Z ends the deck; the end of the
// data ends the last line. No value when the deck holds no byte before
// its end. Line lengths are not limited here.
inline std::optional<std::vector<std::string>> linesOf(std::string_view deck) {
  deck = deck.substr(0, deck.find('\x1a'));
  if (deck.empty()) return std::nullopt;
  const std::size_t firstEnd = deck.find_first_of("\r\n");
  const bool lineFeedEnds = firstEnd != deck.npos && deck[firstEnd] == '\n';
  std::vector<std::string> lines;
  std::string line;
  bool inLine = false;
  std::size_t i = 0;
  while (i < deck.size()) {
    const char c = deck[i++];
    inLine = true;
    if (c == '\r' || (c == '\n' && lineFeedEnds)) {
      if (c == '\r' && i < deck.size() && deck[i] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      inLine = false;
    } else if (c == '\n') {
      line += c;
      while (i < deck.size() && deck[i] == '\n') line += deck[i++];
      if (i < deck.size() && deck[i] == '\r') line += deck[i++];
    } else if (c != '\0') {
      line += c;
    }
  }
  if (inLine) lines.push_back(line);
  return lines;
}

// Where each line of linesOf starts in the deck: the offset of its first
// byte, NULs included.
inline std::vector<std::size_t> lineStartsOf(std::string_view deck) {
  deck = deck.substr(0, deck.find('\x1a'));
  const std::size_t firstEnd = deck.find_first_of("\r\n");
  const bool lineFeedEnds = firstEnd != deck.npos && deck[firstEnd] == '\n';
  std::vector<std::size_t> starts;
  bool inLine = false;
  std::size_t i = 0;
  while (i < deck.size()) {
    if (!inLine) starts.push_back(i);
    const char c = deck[i++];
    inLine = true;
    if (c == '\r' || (c == '\n' && lineFeedEnds)) {
      if (c == '\r' && i < deck.size() && deck[i] == '\n') ++i;
      inLine = false;
    } else if (c == '\n') {
      while (i < deck.size() && deck[i] == '\n') ++i;
      if (i < deck.size() && deck[i] == '\r') ++i;
    }
  }
  return starts;
}

}  // namespace decktag

#endif  // DECKTAG_TESTING_DECK_MODEL_H_
