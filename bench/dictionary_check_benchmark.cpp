// decktag-dict check on the tables of 500 names that make its search
// try the most card lines: keys nested inside each other (A, AA, AAA,
// ...), nested in the other order, nested behind a long common prefix,
// made of the greatest byte, and the families of every rule's keyword.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "tools/dictionary_check.h"

namespace decktag {
namespace {

constexpr int kNames = 500;

std::vector<std::string> nested(const std::string& prefix, char byte) {
  std::vector<std::string> names;
  for (int i = 1; i <= kNames; ++i) {
    names.push_back(prefix + std::string(static_cast<std::size_t>(i), byte));
  }
  return names;
}

std::vector<std::string> nestedLongestFirst() {
  std::vector<std::string> names = nested("", 'A');
  return {names.rbegin(), names.rend()};
}

// BRDG, CLVRT, DA, ... each followed by ever more A's.
std::vector<std::string> ruleFamilies() {
  const std::string keywords[] = {"BRDG",      "CLVRT",  "DA",
                                  "MANY SECT", "RADATA", "GRAPHS"};
  std::vector<std::string> names;
  for (std::size_t i = 0; names.size() < kNames; ++i) {
    names.push_back(keywords[i % 6] + std::string(i / 6, 'A'));
  }
  return names;
}

void checkTable(benchmark::State& state, std::vector<std::string> names) {
  const CardDictionary dictionary = CardDictionary::fromNames(names);
  for (auto _ : state) {
    std::vector<DictionaryProblem> problems =
        dictionary_check::findProblems(dictionary);
    benchmark::DoNotOptimize(problems.data());
  }
}

void BM_CheckNestedKeys(benchmark::State& state) {
  checkTable(state, nested("", 'A'));
}
BENCHMARK(BM_CheckNestedKeys)->Unit(benchmark::kMillisecond);

void BM_CheckNestedKeysLongestFirst(benchmark::State& state) {
  checkTable(state, nestedLongestFirst());
}
BENCHMARK(BM_CheckNestedKeysLongestFirst)->Unit(benchmark::kMillisecond);

void BM_CheckNestedKeysSharingAPrefix(benchmark::State& state) {
  checkTable(state, nested(std::string(200, 'X'), 'A'));
}
BENCHMARK(BM_CheckNestedKeysSharingAPrefix)->Unit(benchmark::kMillisecond);

void BM_CheckNestedGreatestBytes(benchmark::State& state) {
  checkTable(state, nested("", '\xFF'));
}
BENCHMARK(BM_CheckNestedGreatestBytes)->Unit(benchmark::kMillisecond);

void BM_CheckRuleFamilies(benchmark::State& state) {
  checkTable(state, ruleFamilies());
}
BENCHMARK(BM_CheckRuleFamilies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace decktag
