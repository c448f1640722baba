#ifndef DECKTAG_BENCH_DECK_MAKER_H_
#define DECKTAG_BENCH_DECK_MAKER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decktag::bench {

// The benchmark's 500 card names, match keys ascending: every name the
// variant rules and the no-hit fallback assign, "$" so that comment
// lines are tagged, a family of two variants that no rule knows, and
// made-up single names spread over the key range. Always the same.
std::vector<std::string> benchmarkNames();

// A fixed pseudo-random sequence (a 64-bit linear congruential
// generator, upper bits taken), the same on every machine.
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  std::uint32_t next(std::uint32_t bound);

 private:
  std::uint64_t state_;
};

// Card lines of a realistic deck drawn from benchmarkNames(), about 80
// bytes each. The mix, per thousand lines: 600 single hits with data
// in fixed columns, 80 "$" lines, 40 blank lines, BRDG cards of both
// rule branches, CLVRT cards of every branch, runs of DA, RADATA and
// GRAPHS cards, MANY SECT cards, METHOD-PUMP cards of the no-hit
// fallback, lines that match nothing, ambiguous cards, lines longer
// than a record and now and then a BRDG card that ends in an internal
// error. The same seed gives the same lines.
class DeckMaker {
 public:
  static constexpr std::uint64_t kDefaultSeed = 20240611;

  explicit DeckMaker(std::uint64_t seed = kDefaultSeed);

  // The next line, without its line end.
  std::string nextLine();

 private:
  std::string card(std::string_view keyword, std::string data) const;
  std::string numbers(int fields);
  std::string comment();
  std::string blank();
  std::string culvert();
  std::string startRun(std::string_view keyword);
  std::string noHitPump();
  std::string noMatch();
  std::string anySingle(int fields);

  std::vector<std::string> keys_;
  Sequence random_;
  std::string runKeyword_;
  int runLeft_ = 0;
};

// `lines` lines of a deck from `seed`, each ended by `lineEnd`.
std::string makeDeckText(std::uint64_t lines, std::string_view lineEnd = "\r\n",
                         std::uint64_t seed = DeckMaker::kDefaultSeed);

}  // namespace decktag::bench

#endif  // DECKTAG_BENCH_DECK_MAKER_H_
