#include "platform/terminal/console_stack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/console.h"
#include "testing/lossy_byte_output.h"
#include "testing/string_byte_output.h"

namespace decktag {
namespace {

constexpr std::size_t kPlenty = std::size_t{1} << 30;

// `count` status lines of "LINE nnnn" and their line ends, 11 bytes
// each on the plain stream, every one brought out at once.
void writeLines(ConsoleStack& stack, int count) {
  for (int i = 0; i < count; ++i) {
    stack.console().write("LINE " + std::to_string(1000 + i));
    stack.console().endLine();
    stack.console().flush();
  }
}

// However much of the screen standard output loses, the end tells it in
// one line on standard error with the system's reason and the bytes,
// the screen watched or not: the screen never showed what was lost.
TEST(ConsoleStackTest, LostScreenTextIsToldWithReasonAndBytes) {
  struct Case {
    const char* what;
    std::size_t room;
    bool watched;
    const char* expectedLine;  // without its line feed; empty for none
  };
  const Case cases[] = {
      {"everything written", kPlenty, false, ""},
      {"a pipe whose reader is gone", 0, false,
       "decktag: cannot write standard output: Broken pipe (110 of 110 bytes "
       "of screen text lost)"},
      {"a disk full within a line", 30, false,
       "decktag: cannot write standard output: Broken pipe (80 of 110 bytes "
       "of screen text lost)"},
      {"a terminal that went away", 0, true,
       "decktag: cannot write standard output: Broken pipe (110 of 110 bytes "
       "of screen text lost)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LossyByteOutput out(c.room, "Broken pipe");
    StringByteOutput err;
    ConsoleStack stack(out, err, c.watched, nullptr);
    writeLines(stack, 10);
    stack.finish();
    EXPECT_EQ(stack.screenLossLine(), c.expectedLine);
    EXPECT_EQ(stack.tellScreenLoss(), *c.expectedLine != '\0');
    EXPECT_EQ(err.text(),
              *c.expectedLine ? std::string(c.expectedLine) + "\n" : "");
    EXPECT_EQ(out.text().size(), std::min<std::size_t>(c.room, 110));
  }
}

// A disk that has room again after a loss gets nothing more: the screen
// log holds the text whole up to where it ends, with no hole in it.
TEST(ConsoleStackTest, NothingMoreIsWrittenAfterTheFirstLoss) {
  LossyByteOutput out(15, "No space left on device");
  StringByteOutput err;
  ConsoleStack stack(out, err, false, nullptr);
  writeLines(stack, 2);
  out.makeRoom(kPlenty);
  writeLines(stack, 3);
  stack.finish();
  EXPECT_EQ(out.text(), "LINE 1000\r\nLINE");
  EXPECT_EQ(out.writes(), 2);
  EXPECT_EQ(stack.screenLossLine(),
            "decktag: cannot write standard output: No space left on device "
            "(40 of 55 bytes of screen text lost)");
}

// A stream that is one of the run's files takes nothing from the moment
// it is shut, and what it is not given counts as no loss: the run says
// why it ended on the other stream.
TEST(ConsoleStackTest, AShutStreamTakesNothingAndLosesNothing) {
  LossyByteOutput out(kPlenty, "unused");
  LossyByteOutput err(kPlenty, "unused");
  out.becomeFile(FileIdentity{8, 21});
  ConsoleStack stack(out, err, false, nullptr);
  EXPECT_EQ(stack.identity(StandardStream::kOutput), (FileIdentity{8, 21}));
  EXPECT_EQ(stack.identity(StandardStream::kError), std::nullopt);

  writeLines(stack, 1);
  stack.shut(StandardStream::kOutput);
  writeLines(stack, 2);
  stack.tellOnStandardError("decktag: the end");
  stack.shut(StandardStream::kError);
  stack.tellOnStandardError("decktag: not written");
  stack.finish();
  EXPECT_EQ(out.text(), "LINE 1000\r\n");
  EXPECT_EQ(stack.screenLossLine(), "");
  EXPECT_FALSE(stack.tellScreenLoss());
  EXPECT_EQ(err.text(), "decktag: the end\n");
}

}  // namespace
}  // namespace decktag
