#ifndef DECKTAG_TESTING_RANDOM_PIECES_H_
#define DECKTAG_TESTING_RANDOM_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace decktag {

// Random texts made of given pieces, the same for the same seed on every
// machine, so that a failing round can be found again.
class RandomPieces {
 public:
  explicit RandomPieces(std::uint32_t seed) : state_(seed) {}

  // A number from 0 to bound - 1.
  std::size_t below(std::size_t bound) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<std::size_t>((state_ >> 8) % bound);
  }
  // One piece.
  const std::string& pick(const std::vector<std::string>& pieces) {
    return pieces[below(pieces.size())];
  }
  // One to `most` pieces in a row.
  std::string text(const std::vector<std::string>& pieces, std::size_t most) {
    std::string text;
    for (std::size_t n = 1 + below(most); n > 0; --n) text += pick(pieces);
    return text;
  }

 private:
  std::uint32_t state_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_RANDOM_PIECES_H_
