// The language server after an edit of a 100,000-card deck: the change
// taken, the whole deck analysed as decktag reads and classifies it, and
// the diagnostics published. Every iteration edits one card, so every
// iteration is a new version that must be analysed.

#include <benchmark/benchmark.h>

#include <string>

#include "deck_maker.h"
#include "dictionary/data_file_builder.h"
#include "lsp/language_server.h"
#include "lsp/message_writer.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"
#include "testing/string_byte_output.h"

namespace decktag {
namespace {

constexpr int kCards = 100000;
const char kUri[] = "file:///decks/BIG.DCK";

std::string makeDeck() {
  bench::DeckMaker maker;
  std::string deck;
  for (int card = 0; card < kCards; ++card) deck += maker.nextLine() + "\r\n";
  return deck;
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
                             {"text", makeDeck()}}}}}}));
  output.take();
  // The keyword of card 50,000 is typed over, back and forth.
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
