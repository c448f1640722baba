#ifndef DECKTAG_RUN_RUN_STATE_H_
#define DECKTAG_RUN_RUN_STATE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "support/card_record.h"
#include "support/deck_line_reader.h"
#include "support/deck_line_writer.h"
#include "support/open_files.h"

namespace decktag {

// The one record of run state, kept from the start of the run to its
// end, with the files the run holds open.
struct RunState : public OpenFiles {
  std::string inputDeckName;
  std::string outputDeckName;
  // The file most recently being opened, named when it cannot be found.
  std::string currentFileName;
  // The standard stream found to be one of the run's files, and which
  // ("standard output is the card deck DECK.DCK"); empty while none is.
  std::string streamAsFile;
  // The line just read, without its line end. It points into the card
  // deck reader's buffer and is valid until the next read.
  std::string_view cardLine;
  CardRecord cardRecord;
  // Non-blank lines read so far; equals the records written.
  std::uint64_t lineCounter = 0;
  // Non-blank lines read so far that do not begin with "$".
  std::uint64_t cardCounter = 0;
  // Lines written untagged so far.
  std::uint64_t errorCounter = 0;
  // The screen row of the last warning; 0 before the first.
  int warningRow = 0;

  // Open file 1: the card deck.
  std::optional<DeckLineReader> cardDeck;
  // Open file 2: the output deck.
  std::optional<DeckLineWriter> outputDeck;
  FileIdentity outputDeckIdentity;
  // Open file 5: the data file, opened by this name.
  std::unique_ptr<InputFile> dataFile;
  std::string dataFileName;

  // The output deck first, so that its buffered lines are written out
  // before anything else is closed.
  RunError closeAll() override;
  // The name of the first file whose close failed; empty while none
  // has.
  std::string closeFailedFor;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_RUN_STATE_H_
