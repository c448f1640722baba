#include "run/conversion_run.h"

#include <cassert>
#include <new>

#include "dictionary/data_file_search.h"
#include "native/native_paths.h"
#include "output/tag_field.h"
#include "platform/break_request.h"
#include "platform/console.h"
#include "platform/error_numbers.h"
#include "platform/keyboard.h"
#include "platform/report_stream.h"
#include "run/data_file_not_found.h"
#include "run/deck_opening.h"
#include "run/stream_refusal.h"
#include "support/deck_line_reader.h"
#include "support/error_locations.h"
#include "support/error_messages.h"
#include "support/exit_status.h"

namespace decktag {

namespace {

// "TEXT (error N)", the file named first when there is one.
std::string errorNotice(RunError error, std::string_view fileName) {
  std::string text;
  if (!fileName.empty()) text.append(fileName).append(": ");
  text.append(errorMessageText(error.number()));
  return text + " (error " + std::to_string(error.number()) + ")";
}

}  // namespace

ConversionRun::ConversionRun(const Platform& platform)
    : platform_(platform),
      fatalReport_(platform.console, platform.report, platform.keyboard,
                   state_),
      trap_(platform.console, fatalReport_, state_),
      commandLine_(platform),
      display_(platform.console) {}

int ConversionRun::run() {
  if (Ending end = guarded(&ConversionRun::startUp, error::kOutOfMemory,
                           location::kStartupMemory)) {
    return finish(*end);
  }
  // One guard around the whole main loop, not one for every line: the
  // loop ends only with the run, and a failed allocation in any line
  // still ends it in the trap.
  const Ending end =
      guarded(&ConversionRun::convertDeck, error::kOutOfStringSpace,
              location::kOutOfTextMemory);
  assert(end);
  return finish(*end);
}

ConversionRun::Ending ConversionRun::guarded(Ending (ConversionRun::*step)(),
                                             int number, ErrorLocation where) {
  try {
    return (this->*step)();
  } catch (const std::bad_alloc&) {
    // The memory reserve (memory_reserve.h) was given up for the failed
    // allocation: the trap has room to report and close.
    return trap(RunError(number, where));
  }
}

ConversionRun::Ending ConversionRun::startUp() {
  platform_.console.clear();
  // From here on every error that no step handles goes to the trap.
  if (Ending end = readDeckNames()) return end;
  if (Ending end = openDecks()) return end;
  if (Ending end = findDataFile()) return end;
  // The counters, the warning row and the continuation trackers start
  // at 0 with the run and the classifier.
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::readDeckNames() {
  if (breakRequested()) return endAfterBreak();
  Result<std::optional<DeckNames>> names = commandLine_.readDeckNames();
  if (!names.ok()) return trap(names.error());
  if (!names.value()) return endAfterStartupMessage();
  state_.inputDeckName = std::move(names.value()->input);
  state_.outputDeckName = std::move(names.value()->output);
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::openDecks() {
  if (breakRequested()) return endAfterBreak();
  if (RunError e = decktag::openDecks(platform_, state_); !e.ok()) {
    const bool streamRefused =
        e.number() == error::kFileAlreadyOpen && !state_.streamAsFile.empty();
    return trap(e,
                streamRefused ? state_.streamAsFile : state_.currentFileName());
  }
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::findDataFile() {
  if (breakRequested()) return endAfterBreak();
  // The search handles its own failed opens: none of them is an error
  // but the want of a free file handle.
  DataFileSearch search(platform_.files, platform_.environment,
                        &platform_.breakRequest, kNativePaths);
  Result<DataFileSearchOutcome> searched = search.find();
  if (!searched.ok()) {
    return trap(searched.error(), DataFileSearch::kDataFileName);
  }
  DataFileSearchOutcome& outcome = searched.value();
  if (outcome.kind == DataFileSearchOutcome::Kind::kNowhere) {
    showDataFileNotFound(platform_.console);
  }
  if (outcome.kind != DataFileSearchOutcome::Kind::kFound) {
    if (breakRequested()) return endAfterBreak();
    return endAfterDataFileMessage(outcome.heldByAnotherProgram);
  }
  state_.dataFile = std::move(outcome.file);
  state_.dataFileName = outcome.path;
  return loadDictionary();
}

ConversionRun::Ending ConversionRun::loadDictionary() {
  if (breakRequested()) return endAfterBreak();
  // The trial file is closed and the same path opened again as raw bytes.
  state_.opening = RunState::Opening::kDataFile;
  const std::string& path = state_.dataFileName;
  // The output deck keeps its earlier contents until its first
  // write-out: a data file that is the output deck under another name is
  // refused while it is still whole. It is looked at before the path is
  // opened again, which would otherwise find the output deck's lock.
  if (Ending end = refuseDataFileAsOutput()) return end;
  state_.dataFile->close();
  state_.dataFile.reset();
  PlatformResult<std::unique_ptr<InputFile>> reopened =
      platform_.files.openForReading(path, OpenRole::kDataFile);
  if (!reopened.ok()) {
    return trap(RunError::from(reopened.error(), location::kReopenDataFile),
                path);
  }
  state_.dataFile = std::move(reopened.value());
  // The path may have been pointed elsewhere between the two opens.
  if (Ending end = refuseDataFileAsOutput()) return end;

  Result<CardDictionary> loaded = CardDictionary::load(*state_.dataFile);
  if (!loaded.ok()) return trap(loaded.error(), path);
  dictionary_.emplace(std::move(loaded.value()));
  classifier_.emplace(*dictionary_);
  tagFields_.emplace(*dictionary_);
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::refuseDataFileAsOutput() {
  const bool streamIsDataFile = refuseStreamsAs(
      platform_.streams, state_.dataFile->identity(),
      "the data file " + state_.currentFileName(), state_.streamAsFile);
  if (!streamIsDataFile &&
      (!state_.outputDeck ||
       state_.dataFile->identity() != state_.outputDeckIdentity)) {
    return std::nullopt;
  }
  if (state_.outputDeck) {
    RunError closed = state_.outputDeck->closeUntouched();
    state_.outputDeck.reset();
    if (!closed.ok()) return trap(closed, state_.outputDeckName);
  }
  return trap(
      RunError(error::kFileAlreadyOpen, location::kReopenDataFile),
      streamIsDataFile ? state_.streamAsFile : state_.currentFileName());
}

ConversionRun::Ending ConversionRun::convertDeck() {
  for (;;) {
    if (Ending end = nextLine()) return end;
  }
}

ConversionRun::Ending ConversionRun::nextLine() {
  // The reader looks at the break before every block it reads, the
  // deck's first among them.
  Result<std::string_view> line = state_.cardDeck->readLine();
  if (!line.ok()) return trap(line.error(), state_.inputDeckName);
  const CountedLine counted = countedAs(line.value());
  if (counted != CountedLine::kSkipped) {
    if (Ending end = convertCard(line.value(), counted)) return end;
  } else if (breakRequested()) {
    // A card's one look at the break is just before its record is
    // written; a blank line has its own.
    return endAfterBreak();
  }
  Result<bool> atEnd = state_.cardDeck->atEnd();
  if (!atEnd.ok()) return trap(atEnd.error(), state_.inputDeckName);
  if (atEnd.value()) return endNormally();
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::convertCard(std::string_view cardLine,
                                                 CountedLine counted) {
  // "$" lines are no cards for the continuation rules, but they are
  // counted as lines and written like every other line.
  if (counted == CountedLine::kCard) ++counts_.cardCounter;
  ++counts_.lineCounter;
  // The record is made where the output deck writes it from; until it
  // is written, nothing of it is in the deck.
  assert(state_.outputDeck);
  const RecordRoom record = state_.outputDeck->recordRoom();
  makeRecord(record, cardLine);
  // The error count shown does not include this line yet.
  display_.showStatus(counts_.lineCounter, CardRecordView(record),
                      counts_.errorCounter);
  return actOn(classifier_->classify(cardLine, counts_.cardCounter), record);
}

ConversionRun::Ending ConversionRun::actOn(const CardOutcome& outcome,
                                           RecordRoom record) {
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged:
      return writeTagged(record, outcome.cardIndex);
    case CardOutcome::Kind::kNoMatch:
    case CardOutcome::Kind::kAmbiguous:
      display_.showWarning(outcome.kind, counts_.lineCounter,
                           CardRecordView(record), warningRow_);
      break;
    case CardOutcome::Kind::kAssignedNameNotFound:
      display_.showInternalError(outcome.assignedName, warningRow_);
      break;
  }
  if (Ending end = writeUntagged()) return end;
  ++counts_.errorCounter;
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::writeTagged(RecordRoom record,
                                                 int cardIndex) {
  // A break requested before the record is written keeps it out.
  if (breakRequested()) return endAfterBreak();
  putTagField(record, tagFields_->field(cardIndex));
  assert(state_.outputDeck);
  RunError e = state_.outputDeck->writeRecord();
  if (!e.ok()) return trap(e, state_.outputDeckName);
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::writeUntagged() {
  // A break requested before the record is written keeps it out.
  if (breakRequested()) return endAfterBreak();
  assert(state_.outputDeck);
  RunError e = state_.outputDeck->writeRecord();
  if (!e.ok()) return trap(e, state_.outputDeckName);
  return std::nullopt;
}

ConversionRun::Ending ConversionRun::trap(RunError error,
                                          std::string_view fileName) {
  // A step that waited (an open or a read on a FIFO or a terminal) gives
  // up when a break is requested: its failure is the break.
  if (breakRequested()) return endAfterBreak();
  if (error.number() == error::kFileNotFound) {
    noteEnd("cannot find file " + state_.currentFileName() + " (error 53)");
  } else {
    noteEnd(errorNotice(error, fileName));
  }
  return trap_.handle(error, state_.currentFileName());
}

int ConversionRun::reportClosingFailure(RunError error) {
  noteEnd(errorNotice(error, state_.closeFailedFor));
  return fatalReport_.show(error);
}

void ConversionRun::noteEnd(std::string_view text) {
  endNotice_ = "decktag: ";
  endNotice_ += text;
}

int ConversionRun::endNormally() {
  // The screen stays as the last line left it: no closing message.
  if (RunError e = state_.closeAll(); !e.ok()) return reportClosingFailure(e);
  return exit_status::kNormalEnd;
}

int ConversionRun::endAfterStartupMessage() {
  noteEnd(commandLine_.message());
  if (RunError e = state_.closeAll(); !e.ok()) return reportClosingFailure(e);
  return exit_status::kStartupMessage;
}

int ConversionRun::endAfterDataFileMessage(const std::string& held) {
  if (held.empty()) {
    noteEnd(std::string("the data file ") + DataFileSearch::kDataFileName +
            " is not in the working directory or on PATH");
  } else {
    noteEnd("the data file " + held + " is in use by another program: " +
            std::string(errorMessageText(error::kPermissionDenied)) +
            " (error " + std::to_string(error::kPermissionDenied) + ")");
  }
  // The output deck has been created and stays empty.
  if (RunError e = state_.closeAll(); !e.ok()) return reportClosingFailure(e);
  return exit_status::kErrorEnd;
}

int ConversionRun::endAfterBreak() {
  noteEnd("stopped by a break");
  platform_.keyboard.discardWaiting();
  platform_.console.flush();
  platform_.report.write("*Break*");
  if (RunError e = state_.closeAll(); !e.ok()) return reportClosingFailure(e);
  // An end asked for from outside (the process told to terminate, the
  // terminal hung up) has nobody at the keyboard to answer a prompt.
  if (platform_.breakRequest.fromKeyboard()) fatalReport_.promptForKey();
  return platform_.breakRequest.exitStatus();
}

int ConversionRun::finish(int status) {
  platform_.console.flush();
  platform_.report.flush();
  return status;
}

}  // namespace decktag
