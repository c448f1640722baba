#include "run/conversion_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dictionary/data_file_builder.h"
#include "native/native_paths.h"
#include "platform/break_request.h"
#include "platform/error_numbers.h"
#include "support/card_record.h"
#include "support/error_locations.h"
#include "support/exit_status.h"
#include "support/fatal_runtime_report.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

// The output deck's line for a card line: its first 98 bytes, filled
// up with blanks, tagged with the data file's one empty name (columns
// 81 to 98 become 15 blanks and 001), and the line end.
std::string recordLine(const std::string& cardLine) {
  // 80 columns of card, 15 blanks, 3 digits and CR LF make 100 bytes: FIRST gets 75 blanks after
  // it, and a card of 98 bytes loses its last 18.
  std::string record = cardLine.substr(0, 80);
  record.resize(80, ' ');
  return record + std::string(15, ' ') + "001\r\n";
}

std::string deckOf(const std::vector<std::string>& lines) {
  std::string deck;
  for (const std::string& line : lines) deck += line + "\r\n";
  return deck;
}

std::string recordsOf(const std::vector<std::string>& cardLines) {
  std::string records;
  for (const std::string& line : cardLines) records += recordLine(line);
  return records;
}

std::string reportOf(int number, ErrorLocation where) {
  return "\r\n" + FatalRuntimeReport::reportLine(RunError(number, where)) +
         "\r\n";
}

// Starts with a line end of its own: after a report this leaves an empty line, after *Break* it
// only ends that line. Expected where the keyboard is interactive and the end asks for a key.
const std::string kKeyPrompt = "\r\nHit any key to return to system\r\n";

class ConversionRunTest : public ::testing::Test {
 protected:
  int run(const std::string& tail = "IN OUT") {
    fake_.environment.tail = tail;
    run_ = std::make_unique<ConversionRun>(fake_.platform());
    return run_->run();
  }
  const RunState& state() const { return run_->state(); }
  const DeckCounts& counts() const { return run_->counts(); }
  const std::string& endNotice() const { return run_->endNotice(); }
  std::string output() const {
    return fake_.files.contents("OUT.QEL").value_or("<none>");
  }
  std::string row(int r) const { return fake_.console.screen().trimmedRow(r); }

  FakePlatform fake_;
  std::unique_ptr<ConversionRun> run_;
};

// Every line but the blank ones is written as a record of 98 bytes and
// the line end, over whatever the output deck held before; a "$" line
// is a line but not a card.
TEST_F(ConversionRunTest, WritesEveryNonBlankLineAsA98ByteRecord) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;
    std::vector<std::string> records;  // the card lines they are made of
    std::uint64_t lineCounter;
    std::uint64_t cardCounter;
  };
  const std::vector<std::string> mixed = {
      "BRDG      MAX  1.0",
      "",
      "   ",
      "$ a comment",
      " \t",
      "DA 1" + std::string(120, 'x') + "END",
      std::string(98, 'z'),
      "\x80\xff\x01 bytes pass",
  };
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back("CARD " + std::to_string(i));
  const Case cases[] = {
      {"lines of every kind",
       mixed,
       {mixed[0], mixed[3], mixed[4], mixed[5], mixed[6], mixed[7]},
       6,
       5},
      {"a thousand cards", many, many, 1000, 1000},
      {"blank lines only", {"", "   ", ""}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform fake;
    fake.files.addFile("IN", deckOf(c.lines));
    fake.files.addFile("OUT.QEL", "earlier contents of the output deck");
    fake.environment.tail = "IN OUT";
    ConversionRun run(fake.platform());
    EXPECT_EQ(run.run(), exit_status::kNormalEnd);
    const std::string output =
        fake.files.contents("OUT.QEL").value_or("<none>");
    EXPECT_EQ(output.size(), 100u * c.records.size());
    EXPECT_EQ(output, recordsOf(c.records));
    EXPECT_EQ(run.counts().lineCounter, c.lineCounter);
    EXPECT_EQ(run.counts().cardCounter, c.cardCounter);
    EXPECT_EQ(run.counts().errorCounter, 0u);
    EXPECT_EQ(fake.files.openFiles(), 0);
    EXPECT_EQ(fake.report.text, "");
    EXPECT_EQ(fake.keyboard.waits, 0);
    EXPECT_EQ(run.endNotice(), "");
  }
}

// One tagged card shows the whole course of a run: startUp clears, convertCard shows the status
// line, and finish flushes the console and then the report.
TEST_F(ConversionRunTest, ScreenIsClearedFirstAndLeftAsItIsAtTheEnd) {
  fake_.files.addFile("IN", "A\r\n");
  EXPECT_EQ(run(), exit_status::kNormalEnd);
  EXPECT_EQ(fake_.transcript.front(), "console clear");
  // The end shows nothing and hands on what the console holds back; the
  // report stream's flush is the console's.
  EXPECT_EQ(fake_.transcript,
            (Transcript{"console clear", "console move 2,1",
                        "console write LINE:      1  CARD: A    ERRS:      0",
                        "console endLine", "console flush", "report flush",
                        "console flush"}));
}

TEST_F(ConversionRunTest, StartupMessagesEndTheRunBeforeAnyFileIsOpened) {
  struct Case {
    std::string tail;
    std::string message;
  };
  const Case cases[] = {
      {"IN",
       "Parameters required on command line are input file and output file"},
      {"IN OUT.TXT", "Output file must have extension of: .QEL"},
      {"IN ABCDEFGHI", "Invalid file name: ABCDEFGHI.QEL"},
      {"IN.QEL IN", "Input file can not equal output file"},
  };
  for (const Case& c : cases) {
    FakePlatform fake;
    // Both possible card decks exist, so a refusal can come from the names alone and not from a
    // failed open.
    fake.files.addFile("IN", "A\r\n");
    fake.files.addFile("IN.QEL", "A\r\n");
    fake.environment.tail = c.tail;
    ConversionRun run(fake.platform());
    EXPECT_EQ(run.run(), exit_status::kStartupMessage);
    EXPECT_EQ(fake.console.screen().trimmedRow(10), c.message);
    EXPECT_EQ(run.endNotice(), "decktag: " + c.message);
    EXPECT_EQ(fake.sink.beeps, 1);
    EXPECT_EQ(fake.report.text, "");
    EXPECT_EQ(fake.keyboard.waits, 0);
    EXPECT_FALSE(fake.files.exists("OUT.QEL"));
    EXPECT_FALSE(fake.files.exists("ABCDEFGHI.QEL"));
    EXPECT_EQ(fake.files.contents("IN.QEL"), "A\r\n");
    EXPECT_EQ(fake.transcript.end()[-2], "report flush");
    EXPECT_EQ(fake.transcript.back(), "console flush");
  }
}

TEST_F(ConversionRunTest, ElevenWordsGoToTheTrap) {
  fake_.keyboard.isInteractive = true;
  // Eleven words are an error, not a refusal: splitWords fails before a message is shown, so row
  // 10 stays empty and the trap puts error 9 on row 1. The interactive keyboard then adds the key
  // prompt to the report.
  EXPECT_EQ(run("A B C D E F G H I J K"), exit_status::kErrorEnd);
  EXPECT_EQ(row(1), "Critical Error Occured:  9");
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(fake_.report.text,
            reportOf(error::kSubscriptOutOfRange, location::kCommandLineWords) +
                kKeyPrompt);
  EXPECT_EQ(endNotice(), "decktag: Subscript out of range (error 9)");
}

TEST_F(ConversionRunTest, MissingCardDeckIsNamedAndNoOutputDeckIsMade) {
  fake_.keyboard.isInteractive = true;
  // Error 53 has its own form: the file is named on the screen, with nothing on the report stream
  // and no wait, even at an interactive keyboard. The name shows in upper case because
  // makeCommandText changed it. The card deck is opened first, so the output deck is not made.
  EXPECT_EQ(run("missing.dat out"), exit_status::kErrorEnd);
  EXPECT_EQ(row(1), "Critical Error Occured:  53");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Cannot find file: MISSING.DAT");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(fake_.report.text, "");
  EXPECT_EQ(fake_.keyboard.waits, 0);
  EXPECT_FALSE(fake_.files.exists("OUT.QEL"));
  EXPECT_EQ(endNotice(), "decktag: cannot find file MISSING.DAT (error 53)");
}

// A file the run reads, named again as the output deck, is refused
// before it can be emptied: the card deck when the output deck is
// opened, the data file when it is opened again after the trial.
TEST_F(ConversionRunTest, FileReadAsTheOutputDeckIsRefusedAndKept) {
  struct Case {
    std::string tail;
    std::string outputName;
    std::string readFile;
    ErrorLocation where;
    std::string named;  // the file whose open failed
  };
  // The first pair differs as text and passes the command line rules, so it is found out only when
  // the output deck is opened. In the second the output deck is already open when the data file
  // turns out to be the same file; it is closed untouched, which keeps the dictionary whole.
  const Case cases[] = {
      {"DECK.QEL .\\DECK.QEL", ".\\DECK.QEL", "DECK.QEL",
       location::kOpenOutputDeck, ".\\DECK.QEL"},
      {"IN OUT", "OUT.QEL", "VELTRA.FND", location::kReopenDataFile,
       "VELTRA.FND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    FakePlatform fake;
    fake.files.addFile("IN", "A\r\n");
    fake.files.addFile("DECK.QEL", "A\r\n");
    const std::string before = *fake.files.contents(c.readFile);
    fake.files.addLink(c.outputName, c.readFile);
    fake.environment.tail = c.tail;
    ConversionRun run(fake.platform());
    EXPECT_EQ(run.run(), exit_status::kErrorEnd);
    EXPECT_EQ(fake.console.screen().trimmedRow(1),
              "Critical Error Occured:  55");
    EXPECT_EQ(fake.report.text, reportOf(error::kFileAlreadyOpen, c.where));
    EXPECT_EQ(run.endNotice(),
              "decktag: " + c.named + ": File already open (error 55)");
    EXPECT_EQ(fake.files.contents(c.readFile), before);
    EXPECT_EQ(fake.files.openFiles(), 0);
  }
}

// Standard output or standard error that is one of the run's files
// (a shell's redirection onto it) is shut before anything is written to
// it, the file is kept as it was, and the run ends with error 55 at the
// step that found it; the end notice names the stream and the file.
TEST_F(ConversionRunTest, StandardStreamThatIsARunFileIsShutAndRefused) {
  struct Case {
    std::string file;
    bool output;  // standard output is the file
    bool error;   // standard error is the file
    ErrorLocation where;
    std::string notice;
  };
  const Case cases[] = {
      {"IN", true, false, location::kOpenCardDeck,
       "standard output is the card deck IN"},
      {"OUT.QEL", false, true, location::kOpenOutputDeck,
       "standard error is the output deck OUT.QEL"},
      {"OUT.QEL", true, true, location::kOpenOutputDeck,
       "standard output is the output deck OUT.QEL"},
      {"VELTRA.FND", true, false, location::kReopenDataFile,
       "standard output is the data file VELTRA.FND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    FakePlatform fake;
    fake.files.addFile("IN", "A\r\n");
    fake.files.addFile("OUT.QEL", "earlier records\r\n");
    const std::string before = *fake.files.contents(c.file);
    if (c.output) fake.streams.output = fake.files.identityOf(c.file);
    if (c.error) fake.streams.error = fake.files.identityOf(c.file);
    fake.environment.tail = "IN OUT";
    ConversionRun run(fake.platform());
    EXPECT_EQ(run.run(), exit_status::kErrorEnd);
    EXPECT_EQ(fake.streams.outputShut, c.output);
    EXPECT_EQ(fake.streams.errorShut, c.error);
    EXPECT_EQ(fake.report.text, reportOf(error::kFileAlreadyOpen, c.where));
    EXPECT_EQ(run.endNotice(),
              "decktag: " + c.notice + ": File already open (error 55)");
    EXPECT_EQ(fake.files.contents(c.file), before);
    EXPECT_EQ(fake.files.contents("OUT.QEL"), "earlier records\r\n");
    EXPECT_EQ(fake.files.openFiles(), 0);
  }
}

// The run opens the card deck, the output deck, the data file on trial
// and the data file again; whichever of them fails is reported at its
// own step, and no file stays open.
TEST(ConversionRunOpenTest, EveryOpenThatFailsIsReportedAtItsStep) {
  // A failed trial open is no error to the search, which ends in its own message on row 10 with an
  // empty report; the other three opens go to the trap. Another open in the run would shift these
  // numbers.
  const struct {
    int open;
    std::string report;
    std::string row10;
  } cases[] = {
      {1, reportOf(error::kPermissionDenied, location::kOpenCardDeck), ""},
      {2, reportOf(error::kPermissionDenied, location::kOpenOutputDeck), ""},
      {3, "", "ERROR: Cannot find VELTRA.FND"},
      {4, reportOf(error::kPermissionDenied, location::kReopenDataFile), ""},
  };
  for (const auto& c : cases) {
    FakePlatform fake;
    fake.files.addFile("IN", "A\r\n");
    // Counted rather than named, since the third and fourth open use the same path.
    fake.files.failNthOpen(c.open, error::kPermissionDenied);
    fake.environment.tail = "IN OUT";
    EXPECT_EQ(ConversionRun(fake.platform()).run(), exit_status::kErrorEnd)
        << c.open;
    EXPECT_EQ(fake.report.text, c.report) << c.open;
    EXPECT_EQ(fake.console.screen().trimmedRow(10), c.row10) << c.open;
    EXPECT_EQ(fake.files.openFiles(), 0) << c.open;
  }
}

class EmptyCardDeck : public ::testing::TestWithParam<bool> {};

TEST_P(EmptyCardDeck, FirstReadFailsWith62AndTheOutputDeckIsEmpty) {
  const bool interactive = GetParam();
  // The second deck starts with the byte 1A, which is read as the end of the file: the A after it
  // is never reached, and both decks fail on the first read.
  for (const std::string& deck : {std::string(), std::string("\x1a\r\nA")}) {
    FakePlatform fake;
    fake.keyboard.isInteractive = interactive;
    fake.files.addFile("IN", deck);
    fake.files.addFile("OUT.QEL", "earlier contents");
    fake.environment.tail = "IN OUT";
    ConversionRun run(fake.platform());
    EXPECT_EQ(run.run(), exit_status::kErrorEnd);
    EXPECT_EQ(fake.console.screen().trimmedRow(1),
              "Critical Error Occured:  62");
    EXPECT_EQ(run.endNotice(),
              "decktag: IN: Input past end of file (error 62)");
    EXPECT_EQ(fake.report.text,
              "\r\nInput past end of file in line 0 of module MIRDAL   at "
              "address 5000:0010\r\n" +
                  (interactive ? kKeyPrompt : ""));
    EXPECT_EQ(fake.keyboard.waits, interactive ? 1 : 0);
    EXPECT_EQ(fake.files.contents("OUT.QEL"), "");
    EXPECT_EQ(fake.files.openFiles(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Console, EmptyCardDeck, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Interactive" : "Redirected";
                         });

TEST_F(ConversionRunTest, LineTooLongEndsInTheTrapWithEarlierRecordsKept) {
  // readLine fails on this line before the counters move or a status line is shown. FIRST, 100
  // bytes, is still held in the buffer then and reaches the file when the trap closes the decks;
  // LAST is never read.
  const std::string tooLong(32767, 'x');
  fake_.files.addFile("IN", "FIRST\r\n" + tooLong + "\r\nLAST\r\n");
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  // The trap writes where the status line of FIRST left the cursor.
  EXPECT_EQ(row(3), "Critical Error Occured:  5");
  EXPECT_EQ(fake_.report.text,
            reportOf(error::kIllegalFunctionCall, location::kLineTooLong));
  EXPECT_EQ(endNotice(), "decktag: IN: Illegal function call (error 5)");
  EXPECT_EQ(output(), recordLine("FIRST"));
}

TEST_F(ConversionRunTest, DiskFullMidRunKeepsTheWholeRecordsWritten) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("CARD " + std::to_string(i));
  fake_.files.addFile("IN", deckOf(lines));
  const std::size_t twoBlocks = std::size_t{2} * 512;
  fake_.files.limitSize("OUT.QEL", twoBlocks);
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  EXPECT_EQ(row(3), "Critical Error Occured:  61");
  EXPECT_EQ(fake_.report.text,
            reportOf(error::kDiskFull, location::kWriteBlock));
  EXPECT_EQ(endNotice(), "decktag: OUT.QEL: Disk full (error 61)");
  // Two blocks were stored, the second ending inside record 11, which
  // is cut off.
  EXPECT_EQ(output(), recordsOf(lines).substr(0, std::size_t{10} * 100));
  // The third block failed while record 16 was written.
  EXPECT_EQ(counts().lineCounter, 16);
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

TEST_F(ConversionRunTest, DiskFullAtTheFinalWriteOutIsReportedWithoutTrap) {
  fake_.keyboard.isInteractive = true;
  std::vector<std::string> lines(6, "CARD");
  fake_.files.addFile("IN", deckOf(lines));
  // Six records are 600 bytes: one block fits, the rest is written out
  // only when the output deck is closed.
  fake_.files.limitSize("OUT.QEL", 512);
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  // No beep and no error on row 1: endNormally hands a failed close to reportClosingFailure, which
  // shows the report without the trap.
  EXPECT_EQ(fake_.sink.beeps, 0);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(fake_.report.text,
            reportOf(error::kDiskFull, location::kWriteBlock) + kKeyPrompt);
  EXPECT_EQ(endNotice(), "decktag: OUT.QEL: Disk full (error 61)");
  // 512 bytes hold five whole records and 12 bytes of the sixth, which are cut off.
  EXPECT_EQ(output(), recordsOf(lines).substr(0, 500));
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

TEST_F(ConversionRunTest, BreakAtAnyMomentKeepsTheRecordsWrittenBeforeIt) {
  const std::vector<std::string> lines = {"ONE", "", "TWO", "THREE"};
  const std::string full = recordsOf({"ONE", "TWO", "THREE"});
  std::set<std::size_t> recordsKept;
  // A look is one test for a break request. Each round starts the run anew with the request one
  // look later, until the request comes after the last look and the run ends normally.
  int look = 1;
  for (;; ++look) {
    FakePlatform fake;
    fake.files.addFile("IN", deckOf(lines));
    fake.environment.tail = "IN OUT";
    fake.breakRequest.requestAtLook = look;
    ConversionRun run(fake.platform());
    int status = run.run();
    if (status == exit_status::kNormalEnd) break;
    SCOPED_TRACE("break at look " + std::to_string(look));
    // Being fatal, this also ends the loop when a run ends in some other way; otherwise it could
    // go round for ever.
    ASSERT_EQ(status, BreakRequest::kKeyboardStatus);
    EXPECT_EQ(run.endNotice(), "decktag: stopped by a break");
    EXPECT_EQ(fake.report.text, "*Break*");
    EXPECT_EQ(fake.keyboard.discards, 1);
    EXPECT_EQ(fake.keyboard.waits, 0);
    EXPECT_EQ(fake.files.openFiles(), 0);
    // The earliest breaks come before the output deck is made; no deck then counts as no records.
    std::string kept = fake.files.contents("OUT.QEL").value_or("");
    ASSERT_EQ(kept.size() % 100, 0u);
    EXPECT_EQ(kept, full.substr(0, kept.size()));
    recordsKept.insert(kept.size() / 100);
  }
  EXPECT_GT(look, 4);
  // The request is seen within every line, before its record is
  // written and after it.
  EXPECT_EQ(recordsKept, (std::set<std::size_t>{0, 1, 2, 3}));
}

TEST_F(ConversionRunTest, BreakOnAConsoleWaitsForAKey) {
  fake_.keyboard.isInteractive = true;
  fake_.files.addFile("IN", "ONE\r\nTWO\r\n");
  fake_.breakRequest.requestAtLook = 1;
  EXPECT_EQ(run(), BreakRequest::kKeyboardStatus);
  EXPECT_EQ(fake_.report.text, "*Break*" + kKeyPrompt);
  EXPECT_EQ(fake_.keyboard.waits, 1);
  // Keys typed before the request are thrown away first.
  EXPECT_EQ(fake_.transcript[1], "key discard");
  // Entry 0 is the clearing of the screen and entry 2 the console's flush, which must come before
  // the report text so that the two appear in order.
  EXPECT_EQ(fake_.transcript[3], "report *Break*");
}

// A signal from outside (terminate, hang-up, a time limit) ends the
// run as Ctrl-C does, with its own status and no key prompt: nobody is
// at the keyboard to answer it.
TEST_F(ConversionRunTest, BreakFromOutsideEndsWithItsStatusAndNoPrompt) {
  fake_.keyboard.isInteractive = true;
  fake_.files.addFile("IN", "ONE\r\nTWO\r\n");
  fake_.breakRequest.requestAtLook = 4;
  fake_.breakRequest.status = 143;
  EXPECT_EQ(run(), 143);
  EXPECT_EQ(fake_.report.text, "*Break*");
  EXPECT_EQ(fake_.keyboard.waits, 0);
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

// An open or a read that waited for a FIFO or a terminal gives up when
// a break comes: its failure ends the run as the break, not in the trap.
TEST_F(ConversionRunTest, FailureWhileABreakIsPendingIsTheBreak) {
  fake_.files.addFile("IN", "ONE\r\n");
  // Without the break this error would reach the trap and be reported; trap() looks for a request
  // first.
  fake_.files.failOpen("IN", error::kDeviceIoError);
  // Looks: before the command line, before the opens, at the failure.
  fake_.breakRequest.requestAtLook = 3;
  EXPECT_EQ(run(), BreakRequest::kKeyboardStatus);
  EXPECT_EQ(fake_.report.text, "*Break*");
  EXPECT_EQ(fake_.sink.beeps, 0);
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

// A failed allocation is never an abort: at start-up it is error 7,
// while the deck is converted error 14, both through the trap, with the
// records written before it kept.
TEST(ConversionRunMemoryTest, FailedAllocationEndsInTheTrap) {
  struct Case {
    const char* what;
    bool atStartUp;
    int number;
    ErrorLocation where;
    std::string kept;
  };
  const Case cases[] = {
      {"start-up", true, error::kOutOfMemory, location::kStartupMemory, ""},
      {"third line", false, error::kOutOfStringSpace,
       location::kOutOfTextMemory, recordsOf({"AA1", "BB2"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform fake;
    fake.files.addFile("IN", deckOf({"AA1", "BB2", "CC3", "DD4"}));
    fake.environment.tail = "IN OUT";
    // The environment's failure strikes after the decks are opened: the check for "" below holds
    // only when OUT.QEL exists and is empty.
    fake.environment.outOfMemory = c.atStartUp;
    // "CC" strikes while the status line of CC3 is shown, before its record is written. AA1 and
    // BB2, 200 bytes, are only buffered by then and reach the file when the trap closes the deck.
    if (!c.atStartUp) fake.sink.outOfMemoryAt = "CC";
    EXPECT_EQ(ConversionRun(fake.platform()).run(), exit_status::kErrorEnd);
    EXPECT_EQ(fake.sink.beeps, 1);
    EXPECT_EQ(fake.report.text, reportOf(c.number, c.where));
    EXPECT_EQ(fake.files.contents("OUT.QEL"), c.kept);
    EXPECT_EQ(fake.files.openFiles(), 0);
  }
}

TEST_F(ConversionRunTest, BreakWithAFailingCloseIsReported) {
  fake_.files.addFile("IN", deckOf(std::vector<std::string>(6, "CARD")));
  fake_.files.limitSize("OUT.QEL", 512);
  // The request comes just before the deck's end test after the last
  // line: everything is written or buffered by then.
  FakePlatform probe;
  // A run on the same deck without limit or break counts the looks; the last one is the test
  // before atEnd on the last line. Counting keeps this right when a step gains or loses a look.
  probe.files.addFile("IN", deckOf(std::vector<std::string>(6, "CARD")));
  probe.environment.tail = "IN OUT";
  ASSERT_EQ(ConversionRun(probe.platform()).run(), exit_status::kNormalEnd);
  fake_.breakRequest.requestAtLook = probe.breakRequest.looks;
  // The failed close outranks the break: *Break* is already on the report, but the status and the
  // end notice become those of the disk error.
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  EXPECT_EQ(fake_.report.text,
            "*Break*" + reportOf(error::kDiskFull, location::kWriteBlock));
  EXPECT_EQ(endNotice(), "decktag: OUT.QEL: Disk full (error 61)");
  EXPECT_EQ(output().size(), 500u);
}

}  // namespace
}  // namespace decktag

namespace decktag {
namespace {

// Replaces the data file that comes with the fake by one with real names. A card's number in the
// output is its place in that list, counted from 1: TITLE is 005, DA_1 003.
class ClassifiedRunTest : public ::testing::Test {
 protected:
  ClassifiedRunTest() {
    fake_.environment.tail = "IN OUT";
    setNames({"BRDG_1", "BRDG_2", "DA_1", "DA_2", "TITLE"});
  }
  void setNames(const std::vector<std::string>& names) {
    fake_.files.addFile("VELTRA.FND", data_file_builder::dataFileBytes(names));
  }
  int run() {
    run_ = std::make_unique<ConversionRun>(fake_.platform());
    return run_->run();
  }
  std::string row(int r) const { return fake_.console.screen().trimmedRow(r); }

  FakePlatform fake_;
  std::unique_ptr<ConversionRun> run_;
};

TEST_F(ClassifiedRunTest, EveryOutcomeIsWrittenAndTheUntaggedAreShown) {
  fake_.files.addFile("IN",
                      "TITLE ONE\r\n"
                      "BRDG      MAX\r\n"
                      "NOTHING\r\n"
                      "DA        1\r\n"
                      "BRDG      LEF\r\n"
                      "$ note\r\n");
  EXPECT_EQ(run(), exit_status::kNormalEnd);
  const auto pad = [](std::string text) {
    text.resize(80, ' ');
    return text;
  };
  EXPECT_EQ(fake_.files.contents("OUT.QEL"),
            pad("TITLE ONE") + "TITLE          005\r\n" + pad("BRDG      MAX") +
                "BRDG_1         001\r\n" + pad("NOTHING") +
                std::string(18, ' ') + "\r\n" + pad("DA        1") +
                "DA_1           003\r\n" + pad("BRDG      LEF") +
                std::string(18, ' ') + "\r\n" + pad("$ note") +
                std::string(18, ' ') + "\r\n");
  EXPECT_EQ(row(2), "LINE:      6  CARD: $    ERRS:      2");
  EXPECT_EQ(row(5), "Warning No match:      3  Card: NOTHING            ...");
  EXPECT_EQ(row(6), "*** Internal Program Error: Contact Corvane ***");
  EXPECT_EQ(row(8), "Assigned Card not found: Data File Error: BRDG");
  EXPECT_EQ(row(10), "Warning No match:      6  Card: $ note             ...");
  // A tagged card shows no warning, and the internal-error block is the
  // only thing shown for its card.
  for (int r : {1, 3, 4, 7, 9, 11}) EXPECT_EQ(row(r), "") << r;
}

TEST_F(ClassifiedRunTest, DataFileNowhereShowsTheSearchMessage) {
  MemoryFileSystem& files = fake_.files;
  files.failOpen("VELTRA.FND", 53);
  fake_.environment.variables["PATH"] =
      std::string("nowhere") + kNativePaths.entrySeparator + "missing";
  files.addFile("IN", "TITLE\r\n");
  files.addFile("OUT.QEL", "earlier contents");
  // The decks are opened before the search, so the output deck has lost its earlier contents when
  // the run ends here.
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  EXPECT_EQ(row(10), "ERROR: Cannot find VELTRA.FND");
  EXPECT_EQ(row(11), "       Must be in path or current directory");
  EXPECT_EQ(row(13), "       Program terminated");
  EXPECT_EQ(run_->endNotice(),
            "decktag: the data file VELTRA.FND is not in the working directory "
            "or on PATH");
  EXPECT_EQ(files.contents("OUT.QEL"), "");
  EXPECT_EQ(files.openFiles(), 0);
}

// A break while the search still looks ends the run without the
// search's message; only a search that has ended nowhere shows it, and
// a break seen after that leaves it standing.
TEST(DataFileNowhereBreakTest, OnlyAnEndedSearchShowsItsMessage) {
  const char separator = kNativePaths.entrySeparator;
  std::vector<int> shownAt;
  int look = 1;
  for (;; ++look) {
    FakePlatform fake;
    fake.files.addFile("IN", "TITLE\r\n");
    fake.files.failOpen("VELTRA.FND", 53);
    fake.environment.tail = "IN OUT";
    fake.environment.variables["PATH"] =
        std::string("a") + separator + "b" + separator + "c";
    fake.breakRequest.requestAtLook = look;
    ConversionRun run(fake.platform());
    const int status = run.run();
    const bool shown =
        fake.console.screen().trimmedRow(10) == "ERROR: Cannot find VELTRA.FND";
    if (status != BreakRequest::kKeyboardStatus) {
      SCOPED_TRACE("no break");
      EXPECT_EQ(status, exit_status::kErrorEnd);
      EXPECT_TRUE(shown);
      break;
    }
    SCOPED_TRACE("break at look " + std::to_string(look));
    EXPECT_EQ(run.endNotice(), "decktag: stopped by a break");
    EXPECT_EQ(fake.files.openFiles(), 0);
    if (shown) shownAt.push_back(look);
  }
  // The working directory and three entries: more looks than trials.
  EXPECT_GT(look, 5);
  EXPECT_EQ(shownAt, std::vector<int>{look - 1});
}

TEST_F(ClassifiedRunTest, DataFileHeldByAnotherProgramIsSaidToBeInUse) {
  MemoryFileSystem& files = fake_.files;
  const std::string held =
      std::string("held") + kNativePaths.directorySeparator + "VELTRA.FND";
  files.failOpen("VELTRA.FND", 53);
  // This failure does not reach the trap: the search shows its usual message and gives the place
  // through heldByAnotherProgram, from which the end notice is made.
  files.failOpen(held, 70);
  fake_.environment.variables["PATH"] =
      std::string("held") + kNativePaths.entrySeparator + "missing";
  files.addFile("IN", "TITLE\r\n");
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  // The screen keeps the search's own message.
  EXPECT_EQ(row(10), "ERROR: Cannot find VELTRA.FND");
  EXPECT_EQ(run_->endNotice(), "decktag: the data file " + held +
                                   " is in use by another program: "
                                   "Permission denied (error 70)");
  EXPECT_EQ(files.contents("OUT.QEL"), "");
  EXPECT_EQ(files.openFiles(), 0);
}

TEST_F(ClassifiedRunTest, DataFileAlongThePathIsReopenedAndLoaded) {
  fake_.files.failOpen("VELTRA.FND", 53);
  const std::string directory =
      std::string("decks") + kNativePaths.directorySeparator;
  fake_.environment.variables["PATH"] = directory;
  fake_.files.addFile(directory + "VELTRA.FND",
                      data_file_builder::dataFileBytes({"TITLE"}));
  fake_.files.addFile("IN", "TITLE\r\n");
  EXPECT_EQ(run(), exit_status::kNormalEnd);
  // 001 proves which file was loaded: TITLE is the only name in the file on PATH, but fifth in the
  // fixture's. Cutting 80 columns leaves the tag and the line end.
  EXPECT_EQ(fake_.files.contents("OUT.QEL")->substr(80),
            "TITLE          001\r\n");
  EXPECT_EQ(run_->endNotice(), "");
}

TEST_F(ClassifiedRunTest, BadDataFileEndsInTheTrapBeforeAnyLine) {
  std::string bytes = data_file_builder::dataFileBytes({"TITLE"});
  // The file is valid but for these four bytes, so the failure comes from the offset. It is found
  // while the dictionary is loaded, before a card line is read.
  bytes[72] = bytes[73] = bytes[74] = bytes[75] = '\xff';  // offset -1
  fake_.files.addFile("VELTRA.FND", bytes);
  fake_.files.addFile("IN", "TITLE\r\n");
  EXPECT_EQ(run(), exit_status::kErrorEnd);
  // Row 1, as no status line has moved the cursor; errors after the first card appear on row 3.
  EXPECT_EQ(row(1), "Critical Error Occured:  63");
  EXPECT_EQ(fake_.report.text,
            reportOf(error::kBadRecordNumber, location::kDictionaryOffset));
  EXPECT_EQ(run_->endNotice(),
            "decktag: VELTRA.FND: Bad record number (error 63)");
  EXPECT_EQ(fake_.files.contents("OUT.QEL"), "");
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

}  // namespace
}  // namespace decktag
