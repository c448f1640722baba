#include "deck_maker.h"

#include <algorithm>
#include <cstdio>

namespace decktag::bench {

namespace {

constexpr std::size_t kNameCount = 500;
constexpr std::uint64_t kNamesSeed = 7;

struct Entry {
  std::string key;
  std::string name;
};

const std::vector<Entry>& fixedEntries() {
  static const std::vector<Entry> entries = {
      {"$", "$"},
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
      {"END", "END"},
      {"FLOW", "FLOW"},
      {"GRAPHS", "GRAPHS_1"},
      {"GRAPHS", "GRAPHS_2"},
      {"HEADER", "HEADER"},
      {"MANY SECT", "MANY SECT_1"},
      {"MANY SECT", "MANY SECT_2"},
      {"METHOD-PUMP", "METHOD-PUMP"},
      {"RADATA", "RADATA_1"},
      {"RADATA", "RADATA_2"},
      {"TITLE", "TITLE"},
      {"XSEC", "XSEC"},
      // No rule knows this family: its cards hit both names and stay
      // ambiguous.
      {"QUAY", "QUAY_1"},
      {"QUAY", "QUAY_2"},
  };
  return entries;
}

// Words that begin lines meant to hit no key at all.
constexpr std::string_view kNoHitWords[] = {"HYDROLOGY", "PUMPING", "NOTE"};

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// A made-up key may neither begin another key nor begin with one, so
// that a card made from it hits exactly its own name, and it must not
// begin a word that is meant to hit nothing.
bool keyFits(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& e : entries) {
    if (startsWith(key, e.key) || startsWith(e.key, key)) return false;
  }
  for (std::string_view word : kNoHitWords) {
    if (startsWith(word, key) || startsWith(key, word)) return false;
  }
  return true;
}

std::vector<Entry> makeEntries() {
  std::vector<Entry> entries = fixedEntries();
  Sequence random(kNamesSeed);
  while (entries.size() < kNameCount) {
    std::string key;
    const std::uint32_t length = 3 + random.next(6);
    for (std::uint32_t i = 0; i < length; ++i) {
      key += static_cast<char>('A' + random.next(26));
    }
    if (keyFits(entries, key)) entries.push_back({key, key});
  }
  // Ascending keys, the variants of one key in their given order.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace

std::vector<std::string> benchmarkNames() {
  std::vector<std::string> names;
  for (const Entry& e : makeEntries()) names.push_back(e.name);
  return names;
}

std::uint32_t Sequence::next(std::uint32_t bound) {
  state_ = state_ * 6364136223846793005u + 1442695040888963407u;
  return static_cast<std::uint32_t>((state_ >> 33) % bound);
}

DeckMaker::DeckMaker(std::uint64_t seed) : random_(seed) {
  for (const Entry& e : makeEntries()) {
    if (e.key == e.name && e.key != "$" && e.key != "METHOD-PUMP") {
      keys_.push_back(e.key);
    }
  }
}

std::string DeckMaker::nextLine() {
  if (runLeft_ > 0) {
    --runLeft_;
    return card(runKeyword_, numbers(7));
  }
  const std::uint32_t kind = random_.next(1000);
  if (kind < 600) return anySingle(7);
  if (kind < 680) return comment();
  if (kind < 720) return blank();
  if (kind < 740) return card("BRDG", "MAX       " + numbers(6));
  if (kind < 760) return card("BRDG", "LEFT      " + numbers(6));
  if (kind < 800) return culvert();
  if (kind < 840) return startRun("DA");
  if (kind < 860) return card("MANY SECT", numbers(7));
  if (kind < 890) return startRun("RADATA");
  if (kind < 910) return startRun("GRAPHS");
  if (kind < 920) return noHitPump();
  if (kind < 940) return noMatch();
  if (kind < 950) return card("QUAY", numbers(7));
  if (kind < 960) return anySingle(12);
  if (kind < 961) return card("BRDG", "RIGHT     " + numbers(6));
  return anySingle(4);
}

// A keyword in columns 1 to 10, then the data.
std::string DeckMaker::card(std::string_view keyword, std::string data) const {
  std::string line(keyword);
  if (line.size() < 10) line.resize(10, ' ');
  return line + data;
}

// Numbers right-aligned in fields of ten columns.
std::string DeckMaker::numbers(int fields) {
  std::string text;
  for (int i = 0; i < fields; ++i) {
    char field[16];
    std::snprintf(field, sizeof field, "%10.2f", random_.next(1000000) / 100.0);
    text += field;
  }
  return text;
}

std::string DeckMaker::comment() {
  static constexpr std::string_view kComments[] = {
      "$ FLOWS FOR THE 100-YEAR STORM AT THE LOWER CROSSING, GAUGED 1998",
      "$ RATING DATA GOES ON",
      "$ SECTIONS BELOW THE WEIR, SURVEYED AGAIN AFTER THE FLOOD OF MARCH",
  };
  return std::string(kComments[random_.next(3)]);
}

// An empty line or a line of blanks.
std::string DeckMaker::blank() {
  return std::string(random_.next(2) == 0 ? 0 : 1 + random_.next(20), ' ');
}

// Every branch of the CLVRT rule, the containment words included.
std::string DeckMaker::culvert() {
  static constexpr std::string_view kForms[] = {
      "BOX       ",           "PIPE      STRAIGHT  ", "OUT       ",
      "BRE       ",           "MAXIMUM   ",           "DIM       ",
      "OUTLET    BROKEN    ", "ARCH      STEPPED   ",
  };
  return card("CLVRT", std::string(kForms[random_.next(8)]) + numbers(5));
}

// The first card of a run of two to four cards of one family.
std::string DeckMaker::startRun(std::string_view keyword) {
  runKeyword_ = std::string(keyword);
  runLeft_ = 1 + static_cast<int>(random_.next(3));
  return card(keyword, numbers(7));
}

// Lines that hit no name and that the fallback makes METHOD-PUMP.
std::string DeckMaker::noHitPump() {
  switch (random_.next(3)) {
    case 0:
      return "HYDROLOGY";
    case 1:
      return "PUMPING   CA=" + numbers(6);
    default:
      return "NOTE      1.0       2.0       Q=" + numbers(4);
  }
}

// A line in lower case passes every key; one with a leading blank stops
// at the first.
std::string DeckMaker::noMatch() {
  return random_.next(2) == 0 ? "hydrology data " + numbers(6)
                              : "  INDENTED " + numbers(6);
}

std::string DeckMaker::anySingle(int fields) {
  return card(keys_[random_.next(static_cast<std::uint32_t>(keys_.size()))],
              numbers(fields));
}

std::string makeDeckText(std::uint64_t lines, std::string_view lineEnd,
                         std::uint64_t seed) {
  DeckMaker maker(seed);
  std::string text;
  for (std::uint64_t i = 0; i < lines; ++i) {
    text += maker.nextLine();
    text += lineEnd;
  }
  return text;
}

}  // namespace decktag::bench
