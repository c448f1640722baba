#ifndef DECKTAG_RUN_RUN_STATE_H_
#define DECKTAG_RUN_RUN_STATE_H_

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "support/deck_line_reader.h"
#include "support/deck_line_writer.h"
#include "support/open_files.h"

namespace decktag {

// The files the run holds open, each with the name it was opened by,
// kept from the start of the run to its end.
struct RunState : public OpenFiles {
  // The file being opened, or the one opened last, whose name an error
  // that a file cannot be found gives.
  enum class Opening { kNone, kCardDeck, kOutputDeck, kDataFile };

  std::string inputDeckName;
  std::string outputDeckName;
  Opening opening = Opening::kNone;
  // The standard stream found to be one of the run's files, and which
  // ("standard output is the card deck DECK.DCK"); empty while none is.
  std::string streamAsFile;

  // The card deck, read line by line.
  std::optional<DeckLineReader> cardDeck;
  // The output deck, with the identity it was created with, against
  // which the data file is compared.
  std::optional<DeckLineWriter> outputDeck;
  FileIdentity outputDeckIdentity;
  // The data file the search found, and the path it was found at.
  std::unique_ptr<InputFile> dataFile;
  std::string dataFileName;

  // The name of the file `opening` says; empty before the first open.
  const std::string& currentFileName() const;

  // The output deck first, so that its buffered lines are written out
  // before anything else is closed.
  RunError closeAll() override;
  // The name of the first file whose close failed; empty while none
  // has.
  std::string closeFailedFor;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_RUN_STATE_H_
