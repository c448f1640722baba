/*
 * Runs the message against a real Console whose sink records each call in a transcript, then
 * checks both that order of calls and the text left on the screen model.
 */
#include "run/data_file_not_found.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen_model.h"
#include "testing/recording_console_sink.h"

namespace decktag {
namespace {

TEST(DataFileNotFoundTest, ShowsTheMessageAtRowTen) {
  Transcript events;
  RecordingConsoleSink sink(events);
  Console console(&sink);
  // Text above and below the message shows that it overwrites only its own rows and does not clear
  // the screen.
  ASSERT_TRUE(console.moveTo(9, 1).ok());
  console.write("kept above");
  ASSERT_TRUE(console.moveTo(20, 5).ok());
  console.write("kept below");
  // The setup's moves and writes are recorded too, and the comparison below covers the whole
  // transcript.
  events.clear();

  showDataFileNotFound(console);

  EXPECT_EQ(events,
            (std::vector<std::string>{
                "console move 10,1", "console beep",
                "console write ERROR: Cannot find ", "console write VELTRA.FND",
                "console endLine",
                "console write        Must be in path or current directory",
                "console endLine", "console endLine",
                "console write        Program terminated", "console endLine"}));
  const ScreenModel& screen = console.screen();
  // rowText gives the full width of a row, so expected text is padded with blanks.
  auto row = [](std::string text) {
    text.resize(ScreenModel::kColumns, ' ');
    return text;
  };
  EXPECT_EQ(screen.rowText(9), row("kept above"));
  EXPECT_EQ(screen.rowText(10), row("ERROR: Cannot find VELTRA.FND"));
  EXPECT_EQ(screen.rowText(11),
            row("       Must be in path or current directory"));
  EXPECT_EQ(screen.rowText(12), row(""));
  EXPECT_EQ(screen.rowText(13), row("       Program terminated"));
  EXPECT_EQ(screen.rowText(14), row(""));
  EXPECT_EQ(screen.rowText(20), row("    kept below"));
  // Four line ends lead from row 10 to row 14.
  EXPECT_EQ(screen.row(), 14);
  EXPECT_EQ(screen.column(), 1);
}

}  // namespace
}  // namespace decktag
