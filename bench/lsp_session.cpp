// Writes an editor's session with decktag-lsp, framed as the server
// reads it, for measuring the whole server from outside: initialize, the
// benchmark's deck cut after its CARDS-th card opened as
// untitled:BIG.DCK, each METHOD asked once of the whole deck, then
// shutdown and exit. The server must be started in a folder that holds
// the benchmark's data file (decktag_deck_generator names, decktag-dict
// build); a deck that is no file is taken as in that folder.
//
//   decktag_lsp_session CARDS FILE METHOD...
//
// A METHOD is textDocument/documentSymbol, textDocument/foldingRange,
// textDocument/semanticTokens/full or textDocument/inlayHint.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "analysis/deck_analysis.h"
#include "deck_maker.h"
#include "dictionary/card_dictionary.h"
#include "lsp/json_rpc.h"

namespace {

using decktag::Json;

// The benchmark's deck cut after its `cards`-th card: decktag leaves the
// blank lines out, so the cards take a few lines more.
std::string deckOf(std::uint64_t cards) {
  const decktag::CardDictionary dictionary =
      decktag::CardDictionary::fromNames(decktag::bench::benchmarkNames());
  const std::string text =
      decktag::bench::makeDeckText(cards + cards / 10 + 10);
  std::uint64_t seen = 0;
  std::size_t end = std::string::npos;
  decktag::DeckAnalyser(dictionary)
      .analyse(text, [&](const decktag::AnalysedCard& card) {
        if (++seen == cards) end = card.endOffset;
      });
  if (end == std::string::npos) return text;
  return text.substr(0, text.find("\r\n", end) + 2);
}

std::string framed(const Json& message) {
  const std::string content = decktag::jsonText(message);
  return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
         content;
}

Json paramsOf(std::string_view method, std::uint64_t lines) {
  Json params{{"textDocument", {{"uri", "untitled:BIG.DCK"}}}};
  if (method == "textDocument/inlayHint") {
    params["range"] = {{"start", {{"line", 0}, {"character", 0}}},
                       {"end", {{"line", lines}, {"character", 0}}}};
  }
  return params;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: decktag_lsp_session CARDS FILE METHOD...\n";
    return 2;
  }
  char* end = nullptr;
  const std::uint64_t cards = std::strtoull(argv[1], &end, 10);
  if (*end != '\0' || cards == 0) {
    std::cerr << "decktag_lsp_session: CARDS is a whole number above 0\n";
    return 2;
  }
  const std::string deck = deckOf(cards);
  std::uint64_t lines = 0;
  for (char c : deck) lines += c == '\n' ? 1 : 0;
  std::ofstream out(argv[2], std::ios::binary);
  out << framed({{"jsonrpc", "2.0"},
                 {"id", 1},
                 {"method", "initialize"},
                 {"params", {{"capabilities", Json::object()}}}})
      << framed({{"jsonrpc", "2.0"},
                 {"method", "initialized"},
                 {"params", Json::object()}})
      << framed({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", "untitled:BIG.DCK"},
                     {"languageId", "decktag"},
                     {"version", 1},
                     {"text", deck}}}}}});
  int id = 1;
  for (int i = 3; i < argc; ++i) {
    out << framed({{"jsonrpc", "2.0"},
                   {"id", ++id},
                   {"method", argv[i]},
                   {"params", paramsOf(argv[i], lines)}});
  }
  out << framed({{"jsonrpc", "2.0"}, {"id", ++id}, {"method", "shutdown"}})
      << framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
  out.close();
  if (!out) {
    std::cerr << "decktag_lsp_session: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
