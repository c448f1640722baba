#ifndef DECKTAG_TESTS_DECK_FILES_H_
#define DECKTAG_TESTS_DECK_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace decktag::blackbox {

// A card deck of these lines, each ended by carriage return and line
// feed.
inline std::string deckOf(const std::vector<std::string>& lines) {
  std::string deck;
  for (const std::string& line : lines) deck += line + "\r\n";
  return deck;
}

// The output deck's line for a card line: its first 98 bytes filled up
// with blanks, then carriage return and line feed.
inline std::string recordOf(const std::string& cardLine) {
  std::string record = cardLine.substr(0, 98);
  record.resize(98, ' ');
  return record + "\r\n";
}

// The output deck's line for a card tagged with `name` at `index` (of
// three digits): columns 1-80 of the line, the name in 15 columns, the
// index, carriage return and line feed. By default the card is tagged
// with the one name of a data file that holds only CARD.
inline std::string taggedRecordOf(const std::string& cardLine,
                                  std::string name = "CARD",
                                  const std::string& index = "001") {
  std::string record = cardLine.substr(0, 80);
  record.resize(80, ' ');
  name.resize(15, ' ');
  return record + name + index + "\r\n";
}

inline std::string recordsOf(const std::vector<std::string>& cardLines) {
  std::string records;
  for (const std::string& line : cardLines) records += recordOf(line);
  return records;
}

// A data file whose name table holds `names`: 72 bytes of no interest,
// the table's offset and length, then the table.
inline std::string dataFileOf(const std::vector<std::string>& names) {
  std::string table;
  for (const std::string& name : names) table += name + '\0';
  std::string file(72, '\0');
  auto put32 = [&file](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      file += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  };
  put32(80);
  put32(static_cast<std::uint32_t>(table.size()));
  return file + table;
}

// A data file of names that no card line of these tests begins with, so
// that every record is written untagged.
inline std::string unmatchedDataFile() {
  return dataFileOf({"ZZZZ_1", "ZZZZ_2"});
}

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_DECK_FILES_H_
