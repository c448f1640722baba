/*
 * Checks the fatal report's text and the order of its steps against fake devices that log events
 * in one shared transcript. The fixture runs a complete show() on a fresh report object, after the
 * test body has set the fakes' state. Tests then compare the text written, the call counts and,
 * where order matters, positions in the transcript.
 */
#include "support/fatal_runtime_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/error_numbers.h"
#include "support/exit_status.h"
#include "testing/fake_open_files.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

// Gives the index of the first matching event, so repeated events such as flushes count by their
// earliest occurrence. A missing event fails the test without stopping it, and the index returned
// is then the transcript's size, behind every real event.
std::ptrdiff_t positionOf(const Transcript& transcript,
                          const std::string& event) {
  auto it = std::find(transcript.begin(), transcript.end(), event);
  EXPECT_NE(it, transcript.end()) << event;
  return it - transcript.begin();
}

TEST(FatalRuntimeReportTest, ReportLineNamesMessageModuleAndLocation) {
  struct Case {
    RunError error;
    std::string line;
  };
  // The three spaces after MIRDAL are the module name's two trailing blanks plus the one that
  // opens " at address". Number 200 has no text of its own, and 0x00FF must keep its leading
  // zeros.
  const Case cases[] = {
      {RunError(error::kInputPastEndOfFile, ErrorLocation{0x5000, 0x0010}),
       "Input past end of file in line 0 of module MIRDAL   at address "
       "5000:0010"},
      {RunError(error::kSubscriptOutOfRange, ErrorLocation{0, 0}),
       "Subscript out of range in line 0 of module MIRDAL   at address "
       "0000:0000"},
      {RunError(200, ErrorLocation{0xABCD, 0x00FF}),
       "Unprintable error in line 0 of module MIRDAL   at address ABCD:00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FatalRuntimeReport::reportLine(c.error), c.line);
  }
}

class FatalRuntimeReportRun : public ::testing::Test {
 protected:
  int show(RunError error) {
    FatalRuntimeReport report(fake_.console, fake_.report, fake_.keyboard,
                              files_);
    const int status = report.show(error);
    // Copied here because the report object, which holds the lost-prompt flag, ends with this
    // function.
    promptNotice_ = report.promptNotice();
    return status;
  }

  FakePlatform fake_;
  // Declared after fake_, whose transcript it takes; diskFullLine_ likewise needs diskFull_ built
  // first.
  FakeOpenFiles files_{fake_.transcript};
  const RunError diskFull_{error::kDiskFull, ErrorLocation{0x5000, 0x0050}};
  const std::string diskFullLine_ = FatalRuntimeReport::reportLine(diskFull_);
  std::string promptNotice_;
};

TEST_F(FatalRuntimeReportRun, WithoutConsoleReportsClosesAndEndsAtOnce) {
  EXPECT_EQ(show(diskFull_), exit_status::kErrorEnd);
  EXPECT_EQ(fake_.report.text, "\r\n" + diskFullLine_ + "\r\n");
  EXPECT_EQ(files_.closes, 1);
  EXPECT_EQ(fake_.keyboard.waits, 0);
  EXPECT_EQ(fake_.keyboard.discards, 0);
  // Nothing written may remain unflushed when show() returns.
  EXPECT_EQ(fake_.report.flushedSize, fake_.report.text.size());
  // The console's held-back output comes out before the report.
  EXPECT_LT(positionOf(fake_.transcript, "console flush"),
            positionOf(fake_.transcript, "report " + diskFullLine_));
}

TEST_F(FatalRuntimeReportRun, OnAConsoleWaitsForAKeyTypedAfterThePrompt) {
  fake_.keyboard.isInteractive = true;
  EXPECT_EQ(show(diskFull_), exit_status::kErrorEnd);
  // Of the two line ends before the prompt, one closes the report line and the other comes from
  // promptForKey(); the last follows the key.
  EXPECT_EQ(fake_.report.text, "\r\n" + diskFullLine_ +
                                   "\r\n\r\nHit any key to return to system"
                                   "\r\n");
  EXPECT_EQ(fake_.keyboard.waits, 1);
  EXPECT_EQ(promptNotice_, "");
  const Transcript& t = fake_.transcript;
  std::ptrdiff_t prompt =
      positionOf(t, "report Hit any key to return to system");
  std::ptrdiff_t discard = positionOf(t, "key discard");
  std::ptrdiff_t wait = positionOf(t, "key wait");
  // The files are closed before the run waits, the prompt is out on the
  // screen, and only keys typed after it count.
  EXPECT_LT(positionOf(t, "files closeAll"), prompt);
  EXPECT_LT(prompt, discard);
  EXPECT_LT(discard, wait);
  // The search stops at the key wait, so the flush that follows the key cannot satisfy it.
  EXPECT_NE(std::find(t.begin() + prompt, t.begin() + wait, "report flush"),
            t.begin() + wait);
}

// A prompt that standard output lost asked nobody: the run ends at once
// with its status, closed as ever, and the notice for standard error
// says why no key was waited for.
TEST_F(FatalRuntimeReportRun, OnAConsoleThatLostThePromptWaitsForNoKey) {
  fake_.keyboard.isInteractive = true;
  fake_.report.lost = true;
  EXPECT_EQ(show(diskFull_), exit_status::kErrorEnd);
  EXPECT_EQ(files_.closes, 1);
  // The fake still records the text, which shows that the prompt was attempted before the failed
  // flush ended the wait.
  EXPECT_NE(fake_.report.text.find("Hit any key to return to system"),
            std::string::npos);
  EXPECT_EQ(fake_.keyboard.discards, 0);
  EXPECT_EQ(fake_.keyboard.waits, 0);
  EXPECT_EQ(promptNotice_,
            "decktag: cannot write the key prompt to standard output: ended "
            "without waiting for a key");
}

TEST_F(FatalRuntimeReportRun, FailureWhileClosingGetsItsOwnReport) {
  // The first closeAll() returns this error, which show() reports before closing once more, hence
  // two closes below.
  files_.failures = {diskFull_};
  const RunError tooLong(error::kIllegalFunctionCall,
                         ErrorLocation{0x5000, 0x0020});
  EXPECT_EQ(show(tooLong), exit_status::kErrorEnd);
  EXPECT_EQ(fake_.report.text, "\r\n" +
                                   FatalRuntimeReport::reportLine(tooLong) +
                                   "\r\n\r\n" + diskFullLine_ + "\r\n");
  EXPECT_EQ(files_.closes, 2);
}

}  // namespace
}  // namespace decktag
