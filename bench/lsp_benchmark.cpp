// The language server after an edit of a 100,000-card deck: the change
// taken, the whole deck analysed as decktag reads and classifies it, and
// the diagnostics published. Every iteration edits one card, so every
// iteration is a new version that must be analysed.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis/deck_analysis.h"
#include "deck_maker.h"
#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "lsp/language_server.h"
#include "lsp/message_writer.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"
#include "testing/string_byte_output.h"

namespace decktag {
namespace {

constexpr std::size_t kCards = 100000;
const char kUri[] = "file:///decks/BIG.DCK";

// The benchmark's deck cut after its 100,000th card: decktag leaves the
// blank lines out, so the cards take a few thousand lines more.
std::string makeDeck(const CardDictionary& dictionary) {
  const std::string text = bench::makeDeckText(kCards + kCards / 10);
  std::size_t cards = 0;
  std::size_t end = std::string::npos;
  DeckAnalyser(dictionary).analyse(text, [&](const AnalysedCard& card) {
    if (++cards == kCards) end = card.endOffset;
  });
  if (end == std::string::npos) return text;
  return text.substr(0, text.find("\r\n", end) + 2);
}

Frame frameOf(const Json& message) {
  Frame frame;
  frame.kind = Frame::Kind::kMessage;
  frame.content = jsonText(message);
  return frame;
}

// An incremental change of one card, from the message to the published
// diagnostics.
void BM_ServerAfterAChange100k(benchmark::State& state) {
  const CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  const std::string deck = makeDeck(dictionary);
  if (DeckAnalyser(dictionary).analyse(deck).cards.size() != kCards) {
    state.SkipWithError("the deck does not hold 100,000 cards");
    return;
  }
  MemoryFileSystem files;
  files.addFile("/decks/VELTRA.FND",
                data_file_builder::dataFileBytes(bench::benchmarkNames()));
  FakeEnvironment environment;
  StringByteOutput output;
  MessageWriter writer(output);
  LanguageServer server(writer, files, environment, kPosixPaths);
  server.handle(frameOf({{"jsonrpc", "2.0"},
                         {"id", 1},
                         {"method", "initialize"},
                         {"params", {{"capabilities", Json::object()}}}}));
  server.handle(frameOf({{"jsonrpc", "2.0"},
                         {"method", "textDocument/didOpen"},
                         {"params",
                          {{"textDocument",
                            {{"uri", kUri},
                             {"languageId", "decktag"},
                             {"version", 1},
                             {"text", deck}}}}}}));
  output.take();
  // The keyword on editor line 50,000 is typed over, back and forth.
  const Json at = {{"line", 50000}, {"character", 0}};
  const Json range = {{"start", at},
                      {"end", {{"line", 50000}, {"character", 4}}}};
  int version = 1;
  for (auto _ : state) {
    ++version;
    server.handle(frameOf(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", kUri}, {"version", version}}},
           {"contentChanges",
            Json::array({{{"range", range},
                          {"text", version % 2 ? "BRDG" : "CULV"}}})}}}}));
    benchmark::DoNotOptimize(output.take());
  }
  if (server.analysesMade() != static_cast<std::uint64_t>(version)) {
    state.SkipWithError("a version was not analysed exactly once");
  }
}
BENCHMARK(BM_ServerAfterAChange100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace decktag
