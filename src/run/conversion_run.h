#ifndef DECKTAG_RUN_CONVERSION_RUN_H_
#define DECKTAG_RUN_CONVERSION_RUN_H_

#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "classify/card_classifier.h"
#include "classify/card_outcome.h"
#include "dictionary/card_dictionary.h"
#include "output/console_display.h"
#include "output/tag_field_table.h"
#include "platform/break_request.h"
#include "platform/platform.h"
#include "run/command_line.h"
#include "run/run_state.h"
#include "support/card_record.h"
#include "support/critical_error_trap.h"
#include "support/deck_line_reader.h"
#include "support/fatal_runtime_report.h"
#include "support/run_error.h"

namespace decktag {

// What the run has counted of the card deck so far.
struct DeckCounts {
  // Non-blank lines read; equals the records written.
  std::uint64_t lineCounter = 0;
  // Non-blank lines read that do not begin with "$".
  std::uint64_t cardCounter = 0;
  // Lines written untagged.
  std::uint64_t errorCounter = 0;
};

// The whole run: start-up, then one pass per line of the card deck,
// then the end. Every error that no step handles itself ends in the
// critical error trap; the records written before it stay in the
// output deck. A break request is looked at before every step of the
// start-up and once for every line of the deck: a card's look comes
// just before its record is written, which a break keeps out.
class ConversionRun {
 public:
  explicit ConversionRun(const Platform& platform);
  ConversionRun(const ConversionRun&) = delete;
  ConversionRun& operator=(const ConversionRun&) = delete;

  // Runs to one of its ends and returns the process exit status.
  int run();

  const RunState& state() const { return state_; }
  const DeckCounts& counts() const { return counts_; }
  // After any end but the normal one, the one line that says how the
  // run ended, for a user who does not see the screen:
  // "decktag: TEXT". Empty after a normal end.
  const std::string& endNotice() const { return endNotice_; }
  // After a key prompt that standard output lost, the line that says
  // so, for standard error even where the screen is watched: its
  // screen never showed the prompt. Empty otherwise.
  std::string promptNotice() const { return fatalReport_.promptNotice(); }

 private:
  // Each step either lets the run go on (no value) or has ended it with
  // this exit status. One number, with a value no exit status takes for
  // a run that goes on, so that every card's steps hand it back as
  // plainly as an int.
  class Ending {
   public:
    constexpr Ending(std::nullopt_t) {}
    constexpr Ending(int status) : status_(status) {
      assert(status != kGoesOn);
    }
    explicit operator bool() const { return status_ != kGoesOn; }
    int operator*() const { return status_; }

   private:
    static constexpr int kGoesOn = std::numeric_limits<int>::min();
    int status_ = kGoesOn;
  };

  // Runs a step; a failed allocation in it ends the run with error
  // `number` at `where`: 7 at start-up, 14 while the lines are read.
  Ending guarded(Ending (ConversionRun::*step)(), int number,
                 ErrorLocation where);

  Ending startUp();
  Ending readDeckNames();
  Ending openDecks();
  // Finds the data file and loads the card dictionary from it.
  Ending findDataFile();
  // Loads the card dictionary from the data file found.
  Ending loadDictionary();
  // Error 55 when the data file open is the output deck, standard
  // output or standard error; such a stream is shut.
  Ending refuseDataFileAsOutput();
  // The main loop: one pass after the other until the run ends.
  Ending convertDeck();
  // One pass of the main loop: read a line, convert it unless it is
  // blank, test for the end of the deck.
  Ending nextLine();
  // Everything done with a line that is not blank, counted as
  // `counted` says. `cardLine` points into the card deck reader's
  // buffer, valid until the next read; its record is made from it here,
  // in the room the output deck gives it. Requires the output deck open.
  Ending convertCard(std::string_view cardLine, CountedLine counted);
  Ending actOn(const CardOutcome& outcome, RecordRoom record);
  // Both write the record made in the output deck's room, and require
  // the output deck open.
  Ending writeTagged(RecordRoom record, int cardIndex);
  Ending writeUntagged();

  // Looked at before every step of the start-up and once for every
  // line: the steps test it in place and call endAfterBreak, the rare
  // path.
  bool breakRequested() const { return platform_.breakRequest.requested(); }
  // `fileName` names the file the failed step worked on, if any.
  Ending trap(RunError error, std::string_view fileName = {});
  // The failure while the files were closed at an end, reported.
  int reportClosingFailure(RunError error);
  void noteEnd(std::string_view text);
  int endNormally();
  int endAfterStartupMessage();
  // `held` is where a data file was held by another program, if anywhere.
  int endAfterDataFileMessage(const std::string& held);
  int endAfterBreak();
  // Every end passes here: what is shown must reach the user.
  int finish(int status);

  Platform platform_;
  RunState state_;
  FatalRuntimeReport fatalReport_;
  CriticalErrorTrap trap_;
  CommandLine commandLine_;
  ConsoleDisplay display_;
  DeckCounts counts_;
  // The screen row of the last warning; 0 before the first.
  int warningRow_ = 0;
  // Made at start-up, in this order: the classifier and the tag fields
  // read the dictionary.
  std::optional<CardDictionary> dictionary_;
  std::optional<CardClassifier> classifier_;
  std::optional<TagFieldTable> tagFields_;
  std::string endNotice_;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_CONVERSION_RUN_H_
