// Classifying card lines against a full dictionary of 500 names whose
// match keys ascend, with a deck that mixes single hits from the whole
// key range, variant cards, "$" lines and unmatched lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

// A fixed pseudo-random sequence, so every run measures the same deck.
class Sequence {
 public:
  std::uint32_t next(std::uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

 private:
  std::uint32_t state_ = 12345;
};

std::string makeWord(Sequence& random) {
  std::string word;
  std::uint32_t length = 2 + random.next(9);
  for (std::uint32_t i = 0; i < length; ++i) {
    word += static_cast<char>('A' + random.next(26));
  }
  return word;
}

struct Entry {
  std::string key;
  std::string name;
};

// The variant families of the rules, METHOD-PUMP, and made-up card
// types up to 500 names, some of them in several variants.
std::vector<std::string> makeNames() {
  std::vector<Entry> entries = {
      {"BRDG", "BRDG_1"},
      {"BRDG", "BRDG_2"},
      {"CLVRT", "CLVRT_1"},
      {"CLVRT", "CLVRT_2"},
      {"CLVRT", "CLVRT_3"},
      {"CLVRT", "CLVRT_4"},
      {"CLVRT", "CLVRT_5"},
      {"CLVRT", "CLVRT_6"},
      {"DA", "DA_1"},
      {"DA", "DA_2"},
      {"GRAPHS", "GRAPHS_1"},
      {"GRAPHS", "GRAPHS_2"},
      {"MANY SECT", "MANY SECT_1"},
      {"MANY SECT", "MANY SECT_2"},
      {"METHOD-PUMP", "METHOD-PUMP"},
      {"RADATA", "RADATA_1"},
      {"RADATA", "RADATA_2"},
  };
  Sequence random;
  while (entries.size() < CardDictionary::kMaxNames) {
    std::string key = makeWord(random);
    bool known = std::any_of(entries.begin(), entries.end(),
                             [&](const Entry& e) { return e.key == key; });
    if (known) continue;
    std::uint32_t variants = random.next(4) == 0 ? 2 : 1;
    for (std::uint32_t v = 1; v <= variants; ++v) {
      entries.push_back(
          {key, variants == 1 ? key : key + "_" + std::to_string(v)});
    }
  }
  entries.resize(CardDictionary::kMaxNames);
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

std::string padTo(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Mostly single-hit cards with data, a share of variant cards, comment
// lines and lines that match nothing.
std::vector<std::string> makeDeck(const CardDictionary& dictionary) {
  const std::vector<std::string> variantCards = {
      "DA        1.0       2.0       3.0", "DA        4.0       5.0       6.0",
      "MANY SECT 3         0.5",           "RADATA    12.5      0.013",
      "RADATA    13.0      0.013",         "GRAPHS    1         2",
      "BRDG      MAX       100.0     4.5", "BRDG      LEFT      20.0",
      "CLVRT     OUT       STRAIGHT  2.0", "CLVRT     DIM       1.5       0.9",
  };
  Sequence random;
  std::vector<std::string> deck;
  for (int i = 0; i < 4096; ++i) {
    std::uint32_t kind = random.next(20);
    if (kind < 13) {
      int index = 1 + static_cast<int>(random.next(dictionary.count()));
      std::string key(dictionary.name(index).substr(
          0, static_cast<std::size_t>(dictionary.keyLength(index))));
      deck.push_back(padTo(key, 10) + "1.25      3.50      0.013     42");
    } else if (kind < 17) {
      deck.push_back(variantCards[random.next(variantCards.size())]);
    } else if (kind < 19) {
      deck.push_back("$ FLOWS FOR THE 100-YEAR STORM");
    } else {
      deck.push_back("hydrology data 12.0");
    }
  }
  return deck;
}

void BM_ClassifyDeck(benchmark::State& state) {
  CardDictionary dictionary = CardDictionary::fromNames(makeNames());
  std::vector<std::string> deck = makeDeck(dictionary);
  CardClassifier classifier(dictionary);
  std::uint64_t cardCounter = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& line = deck[next];
    if (line[0] != '$') ++cardCounter;
    benchmark::DoNotOptimize(classifier.classify(line, cardCounter));
    if (++next == deck.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyDeck);

// A line past the last key is compared with every one of the 500 names.
void BM_ClassifyPastTheLastKey(benchmark::State& state) {
  CardDictionary dictionary = CardDictionary::fromNames(makeNames());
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
