// Writes the files of the whole-program benchmark: the names list of
// the benchmark's 500 card names (for `decktag-dict build`) and card
// decks of any number of lines drawn from them. The same seed always
// gives the same bytes.
//
//   decktag_deck_generator names FILE
//   decktag_deck_generator deck LINES FILE [SEED]

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "deck_maker.h"

namespace {

using decktag::bench::DeckMaker;

int writeNames(const char* path) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& name : decktag::bench::benchmarkNames()) {
    out << name << '\n';
  }
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

// Written a piece at a time, so that a deck of any size needs little
// memory.
int writeDeck(std::uint64_t lines, const char* path, std::uint64_t seed) {
  std::ofstream out(path, std::ios::binary);
  DeckMaker maker(seed);
  std::string piece;
  for (std::uint64_t i = 0; i < lines; ++i) {
    piece += maker.nextLine();
    piece += "\r\n";
    if (piece.size() >= (1u << 20) || i + 1 == lines) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      piece.clear();
    }
  }
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

int usage() {
  std::cerr << "usage: decktag_deck_generator names FILE\n"
               "       decktag_deck_generator deck LINES FILE [SEED]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "names") {
    return writeNames(argv[2]);
  }
  if ((argc == 4 || argc == 5) && std::string_view(argv[1]) == "deck") {
    char* end = nullptr;
    const std::uint64_t lines = std::strtoull(argv[2], &end, 10);
    if (*end != '\0') return usage();
    const std::uint64_t seed = argc == 5 ? std::strtoull(argv[4], nullptr, 10)
                                         : DeckMaker::kDefaultSeed;
    return writeDeck(lines, argv[3], seed);
  }
  return usage();
}
