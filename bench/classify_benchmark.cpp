// Classifying card lines against the benchmark's dictionary of 500 names
// whose match keys ascend, with its realistic deck of single hits from
// the whole key range, variant cards, "$" lines and unmatched lines.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classify/card_classifier.h"
#include "deck_maker.h"
#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

// The deck's card lines, blank lines left out as the run leaves them.
std::vector<std::string> makeDeck() {
  bench::DeckMaker maker;
  std::vector<std::string> deck;
  while (deck.size() < 4096) {
    std::string line = maker.nextLine();
    if (line.find_first_not_of(' ') != std::string::npos) deck.push_back(line);
  }
  return deck;
}

// Classifies the deck's cards in turn, numbered as the run numbers
// them; `classify` is handed the classifier, the line and its card
// counter.
template <typename Classify>
void classifyDeck(benchmark::State& state, Classify classify) {
  CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  std::vector<std::string> deck = makeDeck();
  CardClassifier classifier(dictionary);
  std::uint64_t cardCounter = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& line = deck[next];
    if (line[0] != '$') ++cardCounter;
    benchmark::DoNotOptimize(classify(classifier, line, cardCounter));
    if (++next == deck.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ClassifyDeck(benchmark::State& state) {
  classifyDeck(state, [](CardClassifier& classifier, const std::string& line,
                         std::uint64_t cardCounter) {
    return classifier.classify(line, cardCounter);
  });
}
BENCHMARK(BM_ClassifyDeck);

// The same deck with a trace filled for every card, as decktag-dict
// explain classifies; the run never pays for it.
void BM_ClassifyDeckTraced(benchmark::State& state) {
  CardTrace trace;
  classifyDeck(state,
               [&trace](CardClassifier& classifier, const std::string& line,
                        std::uint64_t cardCounter) {
                 return classifier.classify(line, cardCounter, trace);
               });
}
BENCHMARK(BM_ClassifyDeckTraced);

// A line past the last key is compared with every one of the 500 names.
void BM_ClassifyPastTheLastKey(benchmark::State& state) {
  CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  CardClassifier classifier(dictionary);
  const std::string line = "zzzz      1.0       2.0";
  std::uint64_t cardCounter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(classifier.classify(line, ++cardCounter));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyPastTheLastKey);

}  // namespace
}  // namespace decktag
