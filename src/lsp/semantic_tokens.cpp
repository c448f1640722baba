/*
 * Turns the analysed cards of a deck into coloured stretches of editor lines and writes them as
 * the protocol's numbers. inLines picks the cards that touch the lines asked for and hands them to
 * a TokenList, which marks a section head as comment and another card by its keyword and the
 * columns its rule tested. Tested columns are mapped twice, from card column to byte of the editor
 * line and from there to client character. encoded then makes the list relative, which needs it in
 * ascending order, and semanticTokensText prints the result.
 */
#include "lsp/semantic_tokens.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "lsp/deck_sections.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

namespace {

// Card columns from 0, the end not included.
struct Columns {
  std::size_t first = 0;
  std::size_t end = 0;
};

// What a branch's test looked at on the card's first editor line (in
// card columns, `line`), added to `tested`. The whole-line test looks
// at the keyword itself, and the tracker tests at no column at all.
void addTested(const LineTest& test, std::string_view line,
               std::vector<Columns>& tested) {
  // Rule columns count from 1 and are cut at the line's end: a three-letter word at column 11 of
  // the 12-character "BRDG      MA" gives {10, 12}, and a line of 10 characters or fewer gives
  // nothing.
  if (test.kind == LineTest::Kind::kColumns) {
    const std::size_t first = static_cast<std::size_t>(test.column) - 1;
    const std::size_t end = std::min(first + test.words[0].size(), line.size());
    if (first < end) tested.push_back({first, end});
  } else if (test.kind == LineTest::Kind::kContainsAny) {
    for (std::string_view word : test.words) {
      // Only the first place of a word is marked. An empty word is passed over, as find would
      // report it at 0.
      const std::size_t at =
          word.empty() ? std::string_view::npos : line.find(word);
      if (at != std::string_view::npos)
        tested.push_back({at, at + word.size()});
    }
  }
}

// The columns the rule that settled the card tested, up to the branch
// that assigned (all of its branches when none did), merged where they
// overlap and kept off the keyword, which has a token of its own.
std::vector<Columns> testedColumns(const AnalysedCard& card) {
  std::vector<Columns> tested;
  const VariantRules::Decision& decision = card.trace.decision;
  if (decision.rule == nullptr) return tested;
  const std::string_view line = std::string_view(card.line).substr(
      0, std::min(card.line.find('\r'), card.line.find('\n')));
  for (int i = 0; i < branchCount(*decision.rule); ++i) {
    const VariantBranch& branch = decision.rule->branches[i];
    addTested(branch.test, line, tested);
    // Compared by address, so decision.branch has to point into this rule's own branches; when it
    // is null the loop runs through them all.
    if (&branch == decision.branch) break;
  }
  std::sort(tested.begin(), tested.end(),
            [](Columns a, Columns b) { return a.first < b.first; });
  const DeckAnalyser::Columns keyword = DeckAnalyser::keywordColumns(card.line);
  std::vector<Columns> kept;
  for (Columns columns : tested) {
    // A stretch that overlaps the keyword starts after it instead. In "BRDGXXXXXXMAX" the keyword
    // ends at 13, so {10, 13} becomes the empty {13, 13} and is dropped below.
    if (columns.first < keyword.end && columns.end > keyword.first) {
      columns.first = std::max(columns.first, keyword.end);
    }
    // Thanks to the sorting, one look back is enough: {10, 13} for MAX and {10, 14} for LEFT
    // become {10, 14}.
    if (!kept.empty() && columns.first <= kept.back().end) {
      kept.back().end = std::max(kept.back().end, columns.end);
    } else if (columns.first < columns.end) {
      kept.push_back(columns);
    }
  }
  return kept;
}

// The byte of the editor line where card column `column` stands: the
// line still holds the NUL bytes decktag drops.
std::size_t byteOfColumn(std::string_view editorLine, std::size_t column) {
  if (std::memchr(editorLine.data(), '\0', editorLine.size()) == nullptr) {
    return std::min(column, editorLine.size());
  }
  std::size_t seen = 0;
  for (std::size_t at = 0; at < editorLine.size(); ++at) {
    // A NUL takes no column: with one before it, column 10 stands at byte 11.
    if (editorLine[at] == '\0') continue;
    if (seen == column) return at;
    ++seen;
  }
  return editorLine.size();
}

class TokenList {
 public:
  TokenList(const DeckView& deck, PositionEncoding encoding)
      : bytes_(deck.bytes()),
        ranges_(deck.document(), deck.columns(encoding)) {}

  // The bytes [from, to) of editor line `line`.
  void add(std::size_t line, std::size_t from, std::size_t to, TokenType type) {
    if (from >= to) return;
    // Both ends are converted and the length is their difference, as a character may take several
    // bytes: a six-byte keyword with one two-byte letter is five characters long in UTF-16.
    const ClientPosition start = ranges_.position({line, from});
    const ClientPosition end = ranges_.position({line, to});
    tokens_.push_back(
        {line, start.character, end.character - start.character, type});
  }

  void addSectionHead(const AnalysedCard& card) {
    const std::size_t last = deck_sections::lastLineOf(card);
    for (std::size_t line = card.start.line; line <= last; ++line) {
      const std::size_t from = line == card.start.line ? card.start.column : 0;
      const std::size_t to =
          line == card.end.line ? card.end.column : bytes_.line(line).size();
      add(line, from, to, TokenType::kComment);
    }
  }

  // The keyword and the columns tested, in the order they stand: a
  // keyword after a blank keyword field may stand after them.
  void addCard(const AnalysedCard& card) {
    const std::size_t first = tokens_.size();
    const TextRange& keyword = card.keyword;
    add(keyword.start.line, keyword.start.column, keyword.end.column,
        TokenType::kKeyword);
    const std::size_t line = card.start.line;
    const std::string_view editorLine =
        bytes_.line(line).substr(card.start.column);
    for (const Columns& columns : testedColumns(card)) {
      const std::size_t from = byteOfColumn(editorLine, columns.first);
      // Looks up the last column and adds one byte; looking up columns.end itself would take in
      // NUL bytes that follow the stretch.
      const std::size_t to = byteOfColumn(editorLine, columns.end - 1) + 1;
      add(line, card.start.column + from, card.start.column + to,
          TokenType::kProperty);
    }
    std::sort(tokens_.begin() + static_cast<std::ptrdiff_t>(first),
              tokens_.end(),
              [](const SemanticToken& a, const SemanticToken& b) {
                return a.start < b.start;
              });
  }

  std::vector<SemanticToken> take() { return std::move(tokens_); }

 private:
  const TextDocument& bytes_;
  ProtocolRanges ranges_;
  std::vector<SemanticToken> tokens_;
};

void appendNumber(std::string& text, std::uint32_t number) {
  // A 32-bit number has at most ten digits, so the conversion cannot run out of room and its error
  // code needs no look. to_chars writes no terminator, hence the end pointer below.
  char digits[16];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, written.ptr);
}

}  // namespace

std::vector<SemanticToken> semantic_tokens::inLines(const DeckView& deck,
                                                    std::size_t firstLine,
                                                    std::size_t lastLine,
                                                    PositionEncoding encoding) {
  if (!deck.analysis()) return {};
  const std::vector<AnalysedCard>& cards = deck.analysis()->cards;
  TokenList tokens(deck, encoding);
  auto card = std::lower_bound(cards.begin(), cards.end(), firstLine,
                               [](const AnalysedCard& c, std::size_t line) {
                                 return deck_sections::lastLineOf(c) < line;
                               });
  for (; card != cards.end() && card->start.line <= lastLine; ++card) {
    if (deck_sections::headsSection(*card)) {
      tokens.addSectionHead(*card);
    } else {
      tokens.addCard(*card);
    }
  }
  return tokens.take();
}

std::vector<std::uint32_t> semantic_tokens::encoded(
    const std::vector<SemanticToken>& tokens) {
  std::vector<std::uint32_t> data;
  data.reserve(tokens.size() * 5);
  std::size_t line = 0;
  std::size_t start = 0;
  for (const SemanticToken& token : tokens) {
    if (token.line != line) start = 0;
    data.push_back(static_cast<std::uint32_t>(token.line - line));
    data.push_back(static_cast<std::uint32_t>(token.start - start));
    data.push_back(static_cast<std::uint32_t>(token.length));
    data.push_back(static_cast<std::uint32_t>(token.type));
    data.push_back(0);
    line = token.line;
    start = token.start;
  }
  return data;
}

// The client reads a token's type as an index into this list, so it has to change together with
// TokenType.
Json semanticTokensLegendJson() {
  return Json{{"tokenTypes", Json::array({"keyword", "property", "comment"})},
              {"tokenModifiers", Json::array()}};
}

std::string semanticTokensText(const std::vector<SemanticToken>& tokens) {
  const std::vector<std::uint32_t> data = semantic_tokens::encoded(tokens);
  std::string text = "{\"data\":[";
  text.reserve(text.size() + data.size() * 3 + 2);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0) text += ',';
    appendNumber(text, data[i]);
  }
  text += "]}";
  return text;
}

}  // namespace decktag
