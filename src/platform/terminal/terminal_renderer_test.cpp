/*
 * Drives a Console through a TerminalRenderer into an in-memory byte output, then feeds those
 * bytes to a TerminalScreen and checks its rows, cursor and counters. Bytes pile up in the output
 * until they are taken, so a test has to draw (by a flush, a clear or finish()) and hand the bytes
 * over before it looks at the terminal. Except in the kept-line test the clock stands still, which
 * leaves no frame to fall due after a clear. That test moves two clocks in step and compares the
 * raw bytes of two renderers.
 */
#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/terminal/cp437.h"
#include "testing/string_byte_output.h"
#include "testing/terminal_screen.h"

namespace decktag {
namespace {

using std::chrono::milliseconds;

std::u32string glyphsOf(std::string_view bytes) {
  std::u32string glyphs;
  for (char c : bytes) glyphs += cp437CodePoint(static_cast<unsigned char>(c));
  return glyphs;
}

// Rows are compared at the terminal's full width, so short text is filled up with blanks; text
// longer than `columns` would be cut by the same resize.
std::u32string padded(std::string_view text, int columns) {
  std::u32string glyphs = glyphsOf(text);
  glyphs.resize(columns, U' ');
  return glyphs;
}

class TerminalRendererTest : public ::testing::Test {
 protected:
  // Hands over only what was written since the last take, so a frame that holds just the changes
  // lands on the frame before it.
  void show() { terminal_.feed(out_.take()); }

  // Needs a terminal 80 columns wide, since each row is compared with the model's whole row. The
  // streamed message is evaluated only when the check fails, so front() is not called on an empty
  // list.
  void expectTerminalShowsTheScreen() {
    EXPECT_TRUE(terminal_.faults.empty()) << terminal_.faults.front();
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      EXPECT_EQ(terminal_.row(row), glyphsOf(console_.screen().rowText(row)))
          << "row " << row;
    }
  }

  // Declared in the order they depend on each other: the renderer keeps a reference to out_ and
  // reads size_ anew at each frame, and the console is given a pointer to the renderer.
  TerminalSize size_;
  StringByteOutput out_;
  TerminalRenderer renderer_{out_, [this] { return size_; },
                             [] { return milliseconds(0); }};
  Console console_{&renderer_};
  TerminalScreen terminal_{25, 80};
};

TEST_F(TerminalRendererTest, EveryByteOfACardIsDrawnAsItsGlyph) {
  console_.clear();
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  console_.write(everyByte);
  ASSERT_TRUE(console_.moveTo(10, 1).ok());
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows and
  // would swallow the 31.
  console_.write(
      "\x1b[2J\x1b]0;title\a\x9b"
      "31m\r\n\x1b[?7h");
  console_.flush();
  show();
  expectTerminalShowsTheScreen();
  // The one clear is the console's own: the clear sequence and the \a inside the text arrive as
  // glyphs.
  EXPECT_EQ(terminal_.clears, 1);
  EXPECT_EQ(terminal_.beeps, 0);
  EXPECT_EQ(terminal_.cursorRow(), console_.screen().row());
  EXPECT_EQ(terminal_.cursorColumn(), console_.screen().column());
}

TEST_F(TerminalRendererTest, OnlyWhatChangedIsSentAgain) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(2, 1).ok());
  console_.write("LINE:      1  CARD: BR   ERRS:      0");
  ASSERT_TRUE(console_.moveTo(5, 1).ok());
  console_.write("Warning No match:      1  Card: XX");
  console_.flush();
  show();

  terminal_.resetCounts();
  ASSERT_TRUE(console_.moveTo(2, 1).ok());
  console_.write("LINE:      2  CARD: BR   ERRS:      1");
  console_.endLine();
  console_.flush();
  show();
  EXPECT_EQ(terminal_.touchedRows, std::set<int>{2});
  // One digit changes in column 12 and one in column 37. drawRow() bridges at most 8 equal cells,
  // so the 24 between them split the row into two runs instead of one of 26 glyphs.
  EXPECT_EQ(terminal_.glyphs, 2);
  expectTerminalShowsTheScreen();

  terminal_.resetCounts();
  console_.flush();
  show();
  EXPECT_EQ(terminal_.glyphs, 0);
  // Even a frame without changes sends the cursor move, here to the row where endLine() left the
  // cursor.
  EXPECT_EQ(terminal_.cursorRow(), 3);
}

TEST_F(TerminalRendererTest, ScrollingRedrawsTheRowsThatMoved) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(25, 1).ok());
  console_.write("row 25 stays");
  ASSERT_TRUE(console_.moveTo(1, 1).ok());
  for (int row = 1; row <= 24; ++row) {
    // 23 line ends for 24 rows: the cursor is still on row 24 and nothing has scrolled when the
    // flush below draws.
    if (row > 1) console_.endLine();
    console_.write("row " + std::to_string(row));
  }
  console_.flush();
  show();
  // From row 24 a line end moves rows 2 to 24 up by one on the model and leaves row 25 in place.
  console_.endLine();
  console_.write("new row 24");
  console_.flush();
  show();
  expectTerminalShowsTheScreen();
  EXPECT_EQ(terminal_.row(1), padded("row 2", 80));
  EXPECT_EQ(terminal_.row(24), padded("new row 24", 80));
  EXPECT_EQ(terminal_.row(25), padded("row 25 stays", 80));
  // A scroll of the whole terminal would carry row 25 up too, so the moved rows have to arrive as
  // changed cells.
  EXPECT_EQ(terminal_.scrolls, 0);
}

TEST_F(TerminalRendererTest, ReportStreamIsDrawnAtTheCursor) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(12, 1).ok());
  console_.write("Critical Error Occured:  62 ");
  console_.endLine();
  ConsoleReportStream report(console_);
  report.endLine();
  report.write("Hit any key to return to system");
  report.flush();
  show();
  expectTerminalShowsTheScreen();
  EXPECT_EQ(terminal_.row(14), padded("Hit any key to return to system", 80));
  // Row 12 plus two line ends gives row 14, and the 31 characters of the prompt leave the cursor
  // in column 32.
  EXPECT_EQ(terminal_.cursorRow(), 14);
  EXPECT_EQ(terminal_.cursorColumn(), 32);
}

TEST_F(TerminalRendererTest, BeepIsBel) {
  console_.beep();
  // The bell is written at once and by itself, without a frame around it.
  EXPECT_EQ(out_.text(), "\a");
}

TEST_F(TerminalRendererTest, ClearWipesWhatTheTerminalShowedBefore) {
  terminal_.feed("$ decktag deck out\r\n");
  ASSERT_TRUE(console_.moveTo(25, 1).ok());
  console_.write("row 25 is not cleared");
  // The model keeps row 25 through a clear, but the terminal is wiped whole, so the clear's frame
  // has to send that row as well.
  console_.clear();
  show();
  EXPECT_EQ(terminal_.clears, 1);
  expectTerminalShowsTheScreen();
  EXPECT_EQ(terminal_.row(25), padded("row 25 is not cleared", 80));
}

// On a terminal smaller than the screen the view follows the cursor, and
// on a narrow one every row is wrapped whole onto terminal rows.
TEST_F(TerminalRendererTest, SmallTerminalShowsAViewThatFollowsTheCursor) {
  struct Case {
    TerminalSize size;
    int cursorRow;
    int cursorColumn;
    std::vector<std::pair<int, std::string>> rows;  // terminal row, text
    int expectedRow;
    int expectedColumn;
  };
  const std::string a40(40, 'A');
  // In the first case screen rows 3 and 10 wrap, so rows 1 to 21 take 23 terminal rows. Column 60
  // gives the blank row 22 two more, with the cursor in the second at column 20. That is the 25th
  // row of the wrapped text; with 10 rows to show, the first 15 are dropped and the cursor lands
  // on row 10.
  const Case cases[] = {
      // Screen rows 14 to 22; row 22 takes two terminal rows.
      {{10, 40}, 22, 60, {{7, "not on this terminal"}, {10, ""}}, 10, 20},
      // The cursor among the first rows: the view starts at the top, and
      // the row of 80 A takes two terminal rows.
      {{10, 40}, 3, 1, {{3, a40}, {4, a40}, {5, ""}}, 3, 1},
      // Full width, too few rows: screen rows 11 to 22.
      {{12, 80}, 22, 60, {{10, "not on this terminal"}}, 12, 60},
      // Screen row 10 wraps after its 40th column.
      {{15, 40},
       11,
       1,
       {{11, std::string(34, ' ') + "012345"}, {12, "6789"}},
       13,
       1},
  };
  for (const Case& c : cases) {
    StringByteOutput out;
    TerminalRenderer renderer(
        out, [&] { return c.size; }, [] { return milliseconds(0); });
    Console console(&renderer);
    console.clear();
    ASSERT_TRUE(console.moveTo(3, 1).ok());
    console.write(std::string(80, 'A'));
    console.endLine();
    // The digits fill columns 35 to 44, so at a width of 40 the first six end one terminal row and
    // the other four start the next.
    ASSERT_TRUE(console.moveTo(10, 35).ok());
    console.write("0123456789");
    ASSERT_TRUE(console.moveTo(20, 1).ok());
    console.write("not on this terminal");
    ASSERT_TRUE(console.moveTo(c.cursorRow, c.cursorColumn).ok());
    console.flush();
    TerminalScreen small(c.size.rows, c.size.columns);
    // The text holds the clear's frame and the flush's, and both are needed: the second sends only
    // what differs from the first.
    small.feed(out.text());

    SCOPED_TRACE(std::to_string(c.size.columns) + "x" +
                 std::to_string(c.size.rows) + ", cursor on row " +
                 std::to_string(c.cursorRow));
    EXPECT_TRUE(small.faults.empty()) << small.faults.front();
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(small.row(row), padded(text, c.size.columns)) << row;
    }
    EXPECT_EQ(small.scrolls, 0);
    EXPECT_EQ(small.cursorRow(), c.expectedRow);
    EXPECT_EQ(small.cursorColumn(), c.expectedColumn);
  }
}

// After a stop (Ctrl-Z, then fg) the shell has written over the screen:
// the next frame draws all of it again.
TEST_F(TerminalRendererTest, LostScreenIsDrawnAnew) {
  bool lost = false;
  StringByteOutput out;
  TerminalRenderer renderer(
      out, [] { return TerminalSize{}; }, [] { return milliseconds(0); },
      [&] { return std::exchange(lost, false); });
  Console console(&renderer);
  console.clear();
  console.write("kept on the screen");
  console.flush();
  TerminalScreen terminal(25, 80);
  terminal.feed(out.take());

  // Fed past the renderer, whose copy of the terminal still holds the old row. The model has not
  // changed either, so comparing the two alone would send no glyphs.
  terminal.feed("\x1b[1;1H[1]+  Stopped   decktag");
  lost = true;
  console.flush();
  terminal.feed(out.take());
  EXPECT_EQ(terminal.row(1), padded("kept on the screen", 80));
  EXPECT_EQ(terminal.clears, 2);
}

TEST_F(TerminalRendererTest, ResizedTerminalIsDrawnAnew) {
  console_.clear();
  console_.write("top row");
  console_.flush();
  show();

  // The renderer learns of the new size only by asking at the next frame, so the query's answer
  // and the test terminal are changed together.
  size_ = TerminalSize{30, 100};
  terminal_.resize(30, 100);
  terminal_.feed("\x1b[1;1Hreflowed junk");
  console_.flush();
  show();
  // The view stays 80 columns wide on the larger terminal; columns 81 to 100 are blank because the
  // full frame clears the terminal first.
  EXPECT_EQ(terminal_.row(1), padded("top row", 100));
  EXPECT_EQ(terminal_.clears, 2);
}

TEST(TerminalRendererFinishTest, LeavesTheCursorBelowTheRowsInUse) {
  struct Case {
    const char* what;
    int terminalRows;
    std::vector<int> rowsWritten;
    int cursorRow;
    int cursorColumn;
    int expectedRow;
    int expectedScrolls;
  };
  // The expected row is the larger of the last row in use plus one and the cursor's row, which
  // counts one more when the cursor is past column 1. Text on row 2 with the cursor at 9, 1 gives
  // 9; at 15, 8 it gives 16. Row 25 gives 26, which a 25-row terminal reaches by scrolling once
  // and staying on row 25.
  const Case cases[] = {
      {"status and warnings", 25, {2, 5, 12}, 3, 1, 13, 0},
      {"cursor inside the last row", 25, {2, 15}, 15, 8, 16, 0},
      {"cursor below the text", 25, {2}, 9, 1, 9, 0},
      {"empty screen", 25, {}, 1, 1, 1, 0},
      {"row 25 on a 25-row terminal", 25, {2, 25}, 24, 1, 25, 1},
      {"row 25 on a taller terminal", 40, {25}, 24, 1, 26, 0},
  };
  for (const Case& c : cases) {
    StringByteOutput out;
    TerminalRenderer renderer(
        out,
        [&] {
          return TerminalSize{c.terminalRows, 80};
        },
        [] { return milliseconds(0); });
    Console console(&renderer);
    console.clear();
    for (int row : c.rowsWritten) {
      ASSERT_TRUE(console.moveTo(row, 1).ok());
      console.write("text on row " + std::to_string(row));
    }
    ASSERT_TRUE(console.moveTo(c.cursorRow, c.cursorColumn).ok());
    // No flush is needed before this: finish() draws the last frame itself and then moves the
    // cursor.
    renderer.finish(console.screen());

    TerminalScreen terminal(c.terminalRows, 80);
    terminal.feed(out.text());
    EXPECT_TRUE(terminal.faults.empty()) << c.what;
    EXPECT_EQ(terminal.cursorRow(), c.expectedRow) << c.what;
    EXPECT_EQ(terminal.cursorColumn(), 1) << c.what;
    EXPECT_EQ(terminal.scrolls, c.expectedScrolls) << c.what;
    if (!c.rowsWritten.empty()) {
      // The lists are in rising order, so the last entry is the lowest row. After a scroll its
      // text stands one row higher, 25 becoming 24.
      int last = c.rowsWritten.back();
      EXPECT_EQ(terminal.row(last - c.expectedScrolls),
                padded("text on row " + std::to_string(last), 80))
          << c.what;
    }
  }
}

// A console on a terminal, with its own clock that the test moves on.
struct DrawnConsole {
  // The callbacks capture `this` and the console points at the renderer, so an object must stay
  // where it was built; the test passes pointers to it.
  explicit DrawnConsole(TerminalSize size) : size(size) {}

  TerminalSize size;
  milliseconds now{0};
  int clockLooks = 0;
  StringByteOutput out;
  TerminalRenderer renderer{out, [this] { return size; },
                            [this] {
                              ++clockLooks;
                              return now;
                            }};
  Console console{&renderer};
};

// The status line kept back from the screen model sends the terminal,
// frame for frame, the bytes the same line written whole sends, with the
// clock looked at as often: every frame that falls due while lines are
// kept back draws them, whatever the clock does and whatever the run
// shows around them.
TEST(TerminalRendererKeptLineTest, SendsWhatAWholeLineSends) {
  struct Case {
    const char* what;
    TerminalSize size;
    int millisecondsPerLine;
    // What is shown after line `line` besides the status line.
    std::function<void(Console&, int line)> between;
  };
  const auto nothing = [](Console&, int) {};
  const Case cases[] = {
      {"a frame now and then", {}, 1, nothing},
      {"a frame at every look", {}, 40, nothing},
      {"warnings and writes between",
       {},
       3,
       [](Console& console, int line) {
         if (line % 7 == 0) {
           // Rows 5 to 14, so a warning does not overwrite the status line on row 2.
           console.writeLine(5 + line % 10,
                             "Warning No match: " + std::to_string(line));
         }
         if (line % 13 == 0) console.writeItem("item");
       }},
      {"clears, beeps, flushes and moves between",
       {},
       2,
       [](Console& console, int line) {
         if (line % 50 == 0) console.clear();
         if (line % 31 == 0) console.beep();
         if (line % 97 == 0) console.flush();
         if (line % 11 == 0) console.moveTo(20, 1 + line % 80);
       }},
      {"a small terminal following the cursor",
       {10, 40},
       5,
       [](Console& console, int line) {
         if (line % 9 == 0) console.writeLine(22, "Warning Mults");
       }},
  };
  constexpr int kLines = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawnConsole kept(c.size);
    DrawnConsole whole(c.size);
    // The kept bytes stay as they are until the line is on the model.
    std::deque<std::string> keptTexts(1);
    int framesWhileRunning = 0;
    for (int line = 1; line <= kLines; ++line) {
      // The line's bytes are turned in place into the next line's, as
      // the status line's are, except where its length changes.
      std::string text = "LINE: " + std::to_string(line * 7);
      // Makes the text longer for one line and shorter again on the next, so both changes of
      // length are covered.
      if (line % 100 == 0) text += " wider";
      if (text.size() == keptTexts.back().size()) {
        // Equal lengths let the copy fill the string without reallocating, so a view of these
        // bytes stays valid.
        std::copy(text.begin(), text.end(), keptTexts.back().begin());
      } else {
        // A deque leaves its elements where they are when it grows at the end, so views of earlier
        // texts stay valid; a vector could move them.
        keptTexts.push_back(text);
      }
      for (DrawnConsole* drawn : {&kept, &whole}) {
        drawn->now += milliseconds(c.millisecondsPerLine);
      }
      ASSERT_TRUE(kept.console.writeKeptLine(2, keptTexts.back()).ok());
      ASSERT_TRUE(whole.console.writeLine(2, text).ok());
      c.between(kept.console, line);
      c.between(whole.console, line);
      const std::string frame = whole.out.take();
      // Taking and comparing the output after each line shows a frame that comes a line early or
      // late, which a comparison of the totals would miss.
      ASSERT_EQ(kept.out.take(), frame) << "line " << line;
      if (!frame.empty()) ++framesWhileRunning;
      ASSERT_EQ(kept.clockLooks, whole.clockLooks) << "line " << line;
    }
    // Two silent renderers would also compare equal, so the case must have drawn several frames to
    // prove anything.
    EXPECT_GT(framesWhileRunning, 4);
    for (DrawnConsole* drawn : {&kept, &whole}) {
      // Brings out a last line that no frame has shown yet, before finish() works out the row
      // below those in use.
      drawn->console.flush();
      drawn->renderer.finish(drawn->console.screen());
    }
    EXPECT_EQ(kept.out.text(), whole.out.text());
  }
}

}  // namespace
}  // namespace decktag
