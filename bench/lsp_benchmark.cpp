// The language server after an edit of a 100,000-card deck: the change
// taken, the deck analysed as decktag reads and classifies it, and the
// diagnostics published. Every iteration types one character over, so
// every iteration is a new version that must be analysed; the second
// benchmark sends ten such changes queued behind each other and a hover.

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

// The server with the deck open and its first publication taken.
class OpenDeck {
 public:
  explicit OpenDeck(benchmark::State& state)
      : dictionary_(CardDictionary::fromNames(bench::benchmarkNames())),
        deck_(makeDeck(dictionary_)) {
    if (DeckAnalyser(dictionary_).analyse(deck_).cards.size() != kCards) {
      state.SkipWithError("the deck does not hold 100,000 cards");
    }
    files_.addFile("/decks/VELTRA.FND",
                   data_file_builder::dataFileBytes(bench::benchmarkNames()));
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
                               {"text", deck_}}}}}}));
    output.take();
  }

  // The first character of the keyword on editor line 50,000 typed
  // over, B and C by turns: a BRDG card becomes a CRDG card and back.
  Frame keystroke(int version) const {
    const Json range = {{"start", {{"line", 50000}, {"character", 0}}},
                        {"end", {{"line", 50000}, {"character", 1}}}};
    return frameOf({{"jsonrpc", "2.0"},
                    {"method", "textDocument/didChange"},
                    {"params",
                     {{"textDocument", {{"uri", kUri}, {"version", version}}},
                      {"contentChanges",
                       Json::array({{{"range", range},
                                     {"text", version % 2 ? "B" : "C"}}})}}}});
  }

 private:
  CardDictionary dictionary_;
  std::string deck_;
  MemoryFileSystem files_;
  FakeEnvironment environment_;

 public:
  StringByteOutput output;

 private:
  MessageWriter writer_{output};

 public:
  LanguageServer server{writer_, files_, environment_, kPosixPaths};
};

// One typed character, from the message to the published diagnostics.
void BM_ServerAfterAChange100k(benchmark::State& state) {
  OpenDeck open(state);
  int version = 1;
  for (auto _ : state) {
    open.server.handle(open.keystroke(++version));
    benchmark::DoNotOptimize(open.output.take());
  }
  if (open.server.analysesMade() != static_cast<std::uint64_t>(version)) {
    state.SkipWithError("a version was not analysed exactly once");
  }
}
BENCHMARK(BM_ServerAfterAChange100k)->Unit(benchmark::kMillisecond);

// A card line typed before the card on editor line 50,000 and taken
// away again by turns: every card after it moves a line and a card, and
// the cards read again end where the continuation trackers are
// followable as before.
void BM_ServerAfterACardLine100k(benchmark::State& state) {
  OpenDeck open(state);
  int version = 1;
  for (auto _ : state) {
    ++version;
    const bool typed = version % 2 == 0;
    const Json range = {
        {"start", {{"line", 50000}, {"character", 0}}},
        {"end", {{"line", typed ? 50000 : 50001}, {"character", 0}}}};
    open.server.handle(frameOf(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", kUri}, {"version", version}}},
           {"contentChanges",
            Json::array(
                {{{"range", range}, {"text", typed ? "X\r\n" : ""}}})}}}}));
    benchmark::DoNotOptimize(open.output.take());
  }
}
BENCHMARK(BM_ServerAfterACardLine100k)->Unit(benchmark::kMillisecond);

// Ten typed characters queued behind each other, then a hover on the
// card they changed, as a client sends them while the server is busy.
void BM_ServerAfterTenQueuedChanges100k(benchmark::State& state) {
  OpenDeck open(state);
  const Frame hover =
      frameOf({{"jsonrpc", "2.0"},
               {"id", 2},
               {"method", "textDocument/hover"},
               {"params",
                {{"textDocument", {{"uri", kUri}}},
                 {"position", {{"line", 50000}, {"character", 1}}}}}});
  int version = 1;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      open.server.handleQueued(open.keystroke(++version));
    }
    open.server.handle(hover);
    benchmark::DoNotOptimize(open.output.take());
  }
}
BENCHMARK(BM_ServerAfterTenQueuedChanges100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace decktag
