#include "lsp/keyword_completion.h"

#include <map>
#include <string>
#include <vector>

#include "analysis/deck_analysis.h"
#include "dictionary/card_dictionary.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

namespace {

bool startsAKeyword(std::string_view typed) {
  if (typed.size() > DeckAnalyser::kKeywordField) return false;
  return typed.find_first_of(" \t") == std::string_view::npos;
}

}  // namespace

std::vector<CompletionItem> keyword_completion::at(
    const TextDocument& document, const CardDictionary& dictionary,
    ClientPosition position, PositionEncoding encoding) {
  std::vector<CompletionItem> items;
  if (position.line >= document.lineCount()) return items;
  const ProtocolRanges ranges(document, encoding);
  const std::size_t column = ranges.byteColumn(position);
  if (!startsAKeyword(document.line(position.line).substr(0, column))) {
    return items;
  }
  // Each key once, with its names in table order.
  std::vector<std::string> keys;
  std::map<std::string, std::string> names;
  for (int index = 1; index <= dictionary.count(); ++index) {
    const std::string key(dictionary.key(index));
    if (key.empty()) continue;
    auto [entry, added] = names.try_emplace(key);
    if (added) {
      keys.push_back(key);
    } else {
      entry->second += ", ";
    }
    entry->second += dictionary.name(index);
  }
  const ClientRange replaced = ranges.range(
      TextPosition{position.line, 0}, TextPosition{position.line, column});
  for (const std::string& key : keys) {
    items.push_back(CompletionItem{key, CompletionItemKind::kKeyword,
                                   names[key], TextEdit{replaced, key}});
  }
  return items;
}

}  // namespace decktag
