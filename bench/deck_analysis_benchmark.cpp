// The deck analysis an editor asks for after every change: the
// benchmark's deck of 100,000 lines read with decktag's line rules,
// every card classified with its trace and placed on the editor's lines.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis/deck_analysis.h"
#include "deck_maker.h"
#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

constexpr std::uint64_t kLines = 100000;

// Every card kept, as the language server keeps them.
void BM_AnalyseDeck(benchmark::State& state) {
  const CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  const std::string deck = bench::makeDeckText(kLines);
  for (auto _ : state) {
    DeckAnalysis analysis = DeckAnalyser(dictionary).analyse(deck);
    benchmark::DoNotOptimize(analysis.cards.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kLines));
}
BENCHMARK(BM_AnalyseDeck)->Unit(benchmark::kMillisecond);

// Card by card, none kept, as decktag-dict explain goes through a deck.
void BM_AnalyseDeckCardByCard(benchmark::State& state) {
  const CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  const std::string deck = bench::makeDeckText(kLines);
  for (auto _ : state) {
    std::uint64_t tagged = 0;
    DeckAnalyser(dictionary).analyse(deck, [&](const AnalysedCard& card) {
      tagged += card.tagged() ? 1 : 0;
    });
    benchmark::DoNotOptimize(tagged);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kLines));
}
BENCHMARK(BM_AnalyseDeckCardByCard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace decktag
