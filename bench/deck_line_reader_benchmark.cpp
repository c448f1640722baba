// Reading card decks line by line through DeckLineReader from a file in
// memory: a realistic deck with either kind of line end, and decks
// whose lines hold the bytes that need their own treatment (NUL bytes,
// line feeds inside a line).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "deck_maker.h"
#include "support/deck_line_reader.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

constexpr std::uint64_t kLines = 10000;

// Reads the whole deck as the run does: a line, then the end test.
void readDeck(benchmark::State& state, std::string deck) {
  MemoryFileSystem files;
  const std::size_t size = deck.size();
  files.addFile("DECK.DCK", std::move(deck));
  std::uint64_t lines = 0;
  for (auto _ : state) {
    DeckLineReader reader(std::move(
        files.openForReading("DECK.DCK", OpenRole::kCardDeck).value()));
    for (;;) {
      Result<std::string_view> line = reader.readLine();
      benchmark::DoNotOptimize(line.value().data());
      ++lines;
      if (reader.atEnd().value()) break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.SetItemsProcessed(static_cast<std::int64_t>(lines));
}

void BM_ReadRealisticDeck(benchmark::State& state) {
  readDeck(state, bench::makeDeckText(kLines));
}
BENCHMARK(BM_ReadRealisticDeck);

// The same deck with Unix line ends: a line feed alone ends every line.
void BM_ReadUnixDeck(benchmark::State& state) {
  readDeck(state, bench::makeDeckText(kLines, "\n"));
}
BENCHMARK(BM_ReadUnixDeck);

// Every line carries a NUL, which is dropped, in its middle.
void BM_ReadDeckWithNuls(benchmark::State& state) {
  std::string deck;
  bench::DeckMaker maker;
  for (std::uint64_t i = 0; i < kLines; ++i) {
    std::string line = maker.nextLine();
    line.insert(line.size() / 2, 1, '\0');
    deck += line + "\r\n";
  }
  readDeck(state, std::move(deck));
}
BENCHMARK(BM_ReadDeckWithNuls);

// In a deck whose first line ends with a carriage return, line feeds
// alone end no line: after that first line the deck is one line of
// runs of 80 bytes and a line feed, until the next carriage return.
void BM_ReadLinesWithLineFeeds(benchmark::State& state) {
  std::string deck = "FIRST\r\n";
  bench::DeckMaker maker;
  for (std::uint64_t i = 0; i < kLines; ++i) {
    deck += maker.nextLine();
    deck += i % 100 == 99 ? "\r\n" : "\n";
  }
  readDeck(state, std::move(deck));
}
BENCHMARK(BM_ReadLinesWithLineFeeds);

}  // namespace
}  // namespace decktag
