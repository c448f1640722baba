/*
 * Runs the trap against a fake console, keyboard and set of open files, then reads back what each
 * of them recorded. Two ways out are told apart: error 53 names the file and closes the files in
 * the trap itself, while the other numbers tried go on to the real fatal runtime report. The
 * screen model shows where each item lands, and the counts of beeps, waits and closes show which
 * path ran.
 */
#include "support/critical_error_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_numbers.h"
#include "support/exit_status.h"
#include "support/fatal_runtime_report.h"
#include "testing/fake_open_files.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

// A trap with its report, on a fake console with fake open files.
struct TrapBench {
  int handle(int number, std::string_view currentFileName = "DECK.TXT") {
    return trap.handle(RunError(number, ErrorLocation{}), currentFileName);
  }
  const ScreenModel& screen() const { return fake.console.screen(); }

  // The order of these members matters: report takes files, and trap takes both, so each must be
  // declared after what it refers to.
  FakePlatform fake;
  FakeOpenFiles files{fake.transcript};
  FatalRuntimeReport report{fake.console, fake.report, fake.keyboard, files};
  CriticalErrorTrap trap{fake.console, report, files};
};

TEST(CriticalErrorTrapTest, NumberIsAnItemWithSignPlaceAndTrailingBlank) {
  struct Case {
    int number;
    std::string row;
  };
  const Case cases[] = {
      {error::kInputPastEndOfFile, "Critical Error Occured:  62 "},
      {error::kIllegalFunctionCall, "Critical Error Occured:  5 "},
      {255, "Critical Error Occured:  255 "},
  };
  for (const Case& c : cases) {
    // A new bench for each case, so that rows and counts start afresh.
    TrapBench bench;
    EXPECT_EQ(bench.handle(c.number), exit_status::kErrorEnd);
    EXPECT_EQ(bench.screen().rowText(1).substr(0, c.row.size()), c.row);
    // Trimming drops only the number's trailing blank: for 62 the item row has 28 characters and
    // the trimmed one 27. Anything written after the number would break the match.
    EXPECT_EQ(bench.screen().trimmedRow(1).size() + 1, c.row.size());
    EXPECT_EQ(bench.fake.sink.beeps, 1);
    // Every number but 53 goes on to the report, which begins on row 2,
    // below the item, and goes on as the screen does.
    const std::string reportLine =
        FatalRuntimeReport::reportLine(RunError(c.number, ErrorLocation{}));
    EXPECT_EQ(bench.fake.report.text, "\r\n" + reportLine + "\r\n");
    EXPECT_EQ(bench.screen().trimmedRow(2), "");
    EXPECT_EQ(bench.screen().trimmedRow(3), reportLine);
    EXPECT_EQ(bench.screen().row(), 4);
    // On this path the trap closes nothing itself, so the one close comes from the report.
    EXPECT_EQ(bench.files.closes, 1);
  }
}

TEST(CriticalErrorTrapTest, BeepsFirstAndBeginsWhereTheCursorIs) {
  TrapBench bench;
  ASSERT_TRUE(bench.fake.console.moveTo(5, 3).ok());
  bench.fake.console.write("before");
  bench.handle(error::kDiskFull);
  EXPECT_EQ(bench.fake.transcript[2], "console beep");
  EXPECT_EQ(bench.screen().trimmedRow(5),
            "  beforeCritical Error Occured:  61");
}

TEST(CriticalErrorTrapTest, ItemThatDoesNotFitBeginsOnTheNextRow) {
  TrapBench text;
  // From column 60 the 24 characters of the trap text would reach column 83, past the row's 80.
  ASSERT_TRUE(text.fake.console.moveTo(5, 60).ok());
  text.handle(error::kDiskFull);
  EXPECT_EQ(text.screen().trimmedRow(5), "");
  EXPECT_EQ(text.screen().trimmedRow(6), "Critical Error Occured:  61");

  TrapBench number;
  // 54 dashes and the 24 characters of text fill 78 columns, so the number moves down alone and
  // keeps its sign place.
  number.fake.console.write(std::string(54, '-'));
  number.handle(error::kDiskFull);
  EXPECT_EQ(number.screen().trimmedRow(1),
            std::string(54, '-') + "Critical Error Occured:");
  EXPECT_EQ(number.screen().trimmedRow(2), " 61");
}

TEST(CriticalErrorTrapTest, FileNotFoundNamesTheFileAndEndsWithoutReport) {
  TrapBench bench;
  // With an interactive keyboard the report would wait for a key, so zero waits below shows that
  // it was skipped.
  bench.fake.keyboard.isInteractive = true;
  EXPECT_EQ(bench.handle(error::kFileNotFound, "MY.DECK"),
            exit_status::kErrorEnd);
  EXPECT_EQ(bench.screen().trimmedRow(1), "Critical Error Occured:  53");
  EXPECT_EQ(bench.screen().trimmedRow(2), "");
  EXPECT_EQ(bench.screen().trimmedRow(3), "Cannot find file: MY.DECK");
  EXPECT_EQ(bench.screen().trimmedRow(4), "");
  EXPECT_EQ(bench.screen().row(), 5);
  EXPECT_EQ(bench.screen().column(), 1);
  EXPECT_EQ(bench.fake.report.text, "");
  EXPECT_EQ(bench.fake.keyboard.waits, 0);
  EXPECT_EQ(bench.files.closes, 1);
}

TEST(CriticalErrorTrapTest, LongFileNameBeginsOnTheNextRow) {
  TrapBench fits;
  // The 18 characters of the label and 62 of the name fill the row's 80 columns exactly; one more
  // moves the whole name down.
  const std::string name62(62, 'F');
  fits.handle(error::kFileNotFound, name62);
  EXPECT_EQ(fits.screen().trimmedRow(3), "Cannot find file: " + name62);

  TrapBench tooLong;
  const std::string name63(63, 'L');
  tooLong.handle(error::kFileNotFound, name63);
  EXPECT_EQ(tooLong.screen().trimmedRow(3), "Cannot find file:");
  EXPECT_EQ(tooLong.screen().trimmedRow(4), name63);
  EXPECT_EQ(tooLong.screen().trimmedRow(5), "");
  EXPECT_EQ(tooLong.screen().row(), 6);
}

TEST(CriticalErrorTrapTest, FailureWhileClosingAfterFileNotFoundIsReported) {
  TrapBench bench;
  bench.fake.keyboard.isInteractive = true;
  const RunError diskFull(error::kDiskFull, ErrorLocation{0x5000, 0x0050});
  bench.files.failures = {diskFull};
  EXPECT_EQ(bench.handle(error::kFileNotFound), exit_status::kErrorEnd);
  // Straight to the report: no second beep, no second trap line.
  EXPECT_EQ(bench.fake.sink.beeps, 1);
  EXPECT_EQ(bench.screen().trimmedRow(5), "");
  // The report line is built from the closing error, which takes the place of error 53.
  EXPECT_EQ(bench.fake.report.text,
            "\r\n" + FatalRuntimeReport::reportLine(diskFull) +
                "\r\n\r\nHit any key to return to system\r\n");
  EXPECT_EQ(bench.fake.keyboard.waits, 1);
}

}  // namespace
}  // namespace decktag
