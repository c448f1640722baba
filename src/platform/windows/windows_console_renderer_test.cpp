/*
 * Checks the renderer against a console buffer held in memory. Text goes through Console into its
 * screen model, the renderer draws that model into FakeCells, and the tests compare the cells with
 * the glyphs expected. The renderer's clock stands at 0 throughout. FakeCells only notes stray
 * writes, so a test has to look at `faults` itself.
 */
#include "platform/windows/windows_console_renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/terminal/cp437.h"

namespace decktag {
namespace {

using std::chrono::milliseconds;

// A console screen buffer in memory. A write that would leave the
// buffer or the window in view, or wrap, is noted as a fault.
class FakeCells : public ConsoleCells {
 public:
  // Every cell starts as '#', so a cell the renderer left alone can be told from one it blanked.
  // Rows end at the window's right edge: left 0 and 40 columns make 40 cells.
  FakeCells(int bufferRows, ConsoleWindow window) : window_(window) {
    window_.bufferRows = bufferRows;
    cells_.assign(bufferRows, std::wstring(window.left + window.columns, L'#'));
  }

  ConsoleWindow window() override { return window_; }
  void write(int row, int column, std::wstring_view glyphs) override {
    const int end = column + static_cast<int>(glyphs.size());
    // A stray write changes no cell and is not counted. With 80 columns from 0, an `end` of 80
    // still fits.
    if (row < window_.top || row >= window_.top + window_.rows ||
        column < window_.left || end > window_.left + window_.columns) {
      faults.push_back("write outside the window at row " +
                       std::to_string(row));
      return;
    }
    cells_[row].replace(column, glyphs.size(), glyphs);
    writtenRows.insert(row);
    ++writes;
  }
  void moveCursor(int row, int column) override {
    // The cursor is held to the buffer and not to the window, because finish() may put it on the
    // row below the window.
    if (row < 0 || row >= window_.bufferRows || column < 0) {
      faults.push_back("cursor outside the buffer");
    }
    cursorRow = row;
    cursorColumn = column;
  }
  void scrollBelowLastRow() override {
    ++scrolls;
    cells_.erase(cells_.begin());
    cells_.push_back(std::wstring(cells_.front().size(), L' '));
    cursorRow = window_.bufferRows - 1;
    cursorColumn = 0;
  }
  void beep() override { ++beeps; }

  std::wstring row(int bufferRow) const { return cells_[bufferRow]; }

  int cursorRow = -1;
  int cursorColumn = -1;
  int beeps = 0;
  int scrolls = 0;
  int writes = 0;
  std::set<int> writtenRows;
  std::vector<std::string> faults;

 private:
  ConsoleWindow window_;
  std::vector<std::wstring> cells_;
};

// Uses the renderer's own cp437 mapping, so the tests check which byte lands where and not the
// glyph table itself. The cast keeps bytes from 128 on from turning negative.
std::wstring glyphsOf(std::string_view bytes) {
  std::wstring glyphs;
  for (char c : bytes) {
    glyphs +=
        static_cast<wchar_t>(cp437CodePoint(static_cast<unsigned char>(c)));
  }
  return glyphs;
}

// The screen's window starts at buffer row 100: text the command prompt
// showed before the run lies above it.
constexpr int kTop = 100;

class WindowsConsoleRendererTest : public ::testing::Test {
 protected:
  void expectCellsShowTheScreen() {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cells_.faults.empty()) << cells_.faults.front();
    // The model counts from 1 and the buffer from 0: screen row 1 is buffer row 100, row 25 is
    // 124.
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      EXPECT_EQ(cells_.row(kTop + row - 1),
                glyphsOf(console_.screen().rowText(row)))
          << "row " << row;
    }
    EXPECT_EQ(cells_.cursorRow, kTop + console_.screen().row() - 1);
    EXPECT_EQ(cells_.cursorColumn, console_.screen().column() - 1);
  }

  // The order of these members matters: `renderer_` keeps a reference to `cells_` and `console_`
  // is given the address of `renderer_`, so each is built after what it refers to and destroyed
  // before it.
  FakeCells cells_{300, ConsoleWindow{kTop, 0, 25, 80}};
  WindowsConsoleRenderer renderer_{cells_, [] { return milliseconds(0); }};
  Console console_{&renderer_};
};

TEST_F(WindowsConsoleRendererTest, EveryByteOfACardIsDrawnAsItsGlyph) {
  console_.clear();
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  console_.write(everyByte);
  ASSERT_TRUE(console_.moveTo(10, 1).ok());
  // A console acting on these bytes would clear, break the line, beep and turn off wrapping; here
  // they must become glyphs, hence no beep below.
  console_.write("\x1b[2J\r\n\a\x1b[?7l");
  console_.flush();
  expectCellsShowTheScreen();
  EXPECT_EQ(cells_.beeps, 0);
  EXPECT_EQ(cells_.row(kTop - 1), std::wstring(80, L'#'));
  EXPECT_EQ(cells_.row(kTop + 25), std::wstring(80, L'#'));
}

TEST_F(WindowsConsoleRendererTest, OnlyChangedRowsAreWrittenAgain) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(2, 1).ok());
  console_.write("LINE:      1  CARD: BR   ERRS:      0");
  console_.flush();
  // The first frame blanks the window and so writes all its rows; forgetting them leaves only what
  // the second frame writes, screen row 2 at buffer row 101.
  cells_.writtenRows.clear();

  ASSERT_TRUE(console_.moveTo(2, 1).ok());
  console_.write("LINE:      2  CARD: BR   ERRS:      1");
  console_.endLine();
  console_.flush();
  EXPECT_EQ(cells_.writtenRows, std::set<int>{kTop + 1});
  expectCellsShowTheScreen();

  cells_.writes = 0;
  console_.flush();
  EXPECT_EQ(cells_.writes, 0);
}

TEST_F(WindowsConsoleRendererTest, ClearWipesTheScreenAreaOnly) {
  ASSERT_TRUE(console_.moveTo(25, 1).ok());
  console_.write("row 25 is not cleared");
  console_.clear();
  // No flush comes before this check, so it holds only if clear() has got the frame drawn.
  expectCellsShowTheScreen();
  EXPECT_EQ(cells_.row(kTop + 24), glyphsOf(console_.screen().rowText(25)));
  EXPECT_EQ(cells_.row(kTop - 1), std::wstring(80, L'#'));
}

TEST_F(WindowsConsoleRendererTest, ReportStreamAndBeepReachTheConsole) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(12, 1).ok());
  console_.beep();
  console_.write("Critical Error Occured:  62 ");
  console_.endLine();
  ConsoleReportStream report(console_);
  report.endLine();
  report.write("Hit any key to return to system");
  report.flush();
  expectCellsShowTheScreen();
  EXPECT_EQ(cells_.beeps, 1);
  // Row 12 and two line ends give screen row 14, buffer row 100 + 14 - 1 = 113; the prompt's 31
  // characters leave the cursor at column 31.
  EXPECT_EQ(cells_.cursorRow, kTop + 13);
  EXPECT_EQ(cells_.cursorColumn, 31);
}

// A console window narrower or lower than the screen, as a user may
// leave it: the report and the key prompt stay in view, wrapped at the
// window's width, and nothing is written outside the window.
TEST(WindowsConsoleRendererWindowTest, SmallWindowKeepsTheReportInView) {
  FakeCells cells(300, ConsoleWindow{0, 0, 15, 40});
  WindowsConsoleRenderer renderer(cells, [] { return milliseconds(0); });
  Console console(&renderer);
  console.clear();
  ASSERT_TRUE(console.moveTo(2, 1).ok());
  console.write("LINE:      3  CARD: BR   ERRS:      0");
  ASSERT_TRUE(console.moveTo(20, 1).ok());
  const std::string report =
      "Critical Error Occured:  62 Input past end " + std::string(30, '.');
  console.write(report);
  console.endLine();
  ConsoleReportStream prompt(console);
  prompt.endLine();
  prompt.write("Hit any key to return to system");
  prompt.flush();
  EXPECT_TRUE(cells.faults.empty()) << cells.faults.front();

  // The prompt's row is the window's last, the report wrapped above it.
  EXPECT_EQ(cells.cursorRow, 14);
  EXPECT_EQ(cells.cursorColumn, 31);
  EXPECT_EQ(cells.row(14),
            glyphsOf("Hit any key to return to system" + std::string(9, ' ')));
  // The report has 73 characters: 40 fill row 11, the other 33 and 7 blanks fill row 12. Row 13 is
  // the empty line before the prompt.
  EXPECT_EQ(cells.row(11), glyphsOf(report.substr(0, 40)));
  EXPECT_EQ(cells.row(12),
            glyphsOf(report.substr(40) + std::string(80 - report.size(), ' ')));
}

TEST(WindowsConsoleRendererWindowTest, LargerWindowIsBlankedWhole) {
  constexpr int kWindowRows = 30;
  constexpr int kWindowColumns = 120;
  FakeCells cells(300, ConsoleWindow{kTop, 0, kWindowRows, kWindowColumns});
  WindowsConsoleRenderer renderer(cells, [] { return milliseconds(0); });
  Console console(&renderer);
  console.clear();
  ASSERT_TRUE(console.moveTo(2, 1).ok());
  console.write("LINE:      1  CARD: BR   ERRS:      0");
  console.flush();
  EXPECT_TRUE(cells.faults.empty()) << cells.faults.front();
  for (int row = 0; row < kWindowRows; ++row) {
    // The screen fills the first 80 columns of 25 rows; the 40 columns beside it and the five rows
    // below must be blank.
    std::string wanted(kWindowColumns, ' ');
    if (row < ScreenModel::kRows) {
      wanted.replace(0, ScreenModel::kColumns,
                     console.screen().rowText(row + 1));
    }
    EXPECT_EQ(cells.row(kTop + row), glyphsOf(wanted)) << "row " << row;
  }
  // Above and below the window the buffer keeps what it had.
  EXPECT_EQ(cells.row(kTop - 1), std::wstring(kWindowColumns, L'#'));
  EXPECT_EQ(cells.row(kTop + kWindowRows), std::wstring(kWindowColumns, L'#'));
}

TEST(WindowsConsoleRendererFinishTest, LeavesTheCursorBelowTheRowsInUse) {
  // Screen positions count from 1. With row 25 in use the next free row is buffer row 25, which a
  // buffer of 25 rows lacks, so it scrolls once and the cursor ends at 24.
  struct Case {
    const char* what;
    int bufferRows;
    std::vector<int> rowsWritten;
    int cursorRow;
    int cursorColumn;
    int expectedRow;  // in the buffer, from 0
    int expectedScrolls;
  };
  const Case cases[] = {
      {"status and warnings", 300, {2, 5, 12}, 3, 1, 12, 0},
      {"cursor inside the last row", 300, {2, 15}, 15, 8, 15, 0},
      {"cursor below the text", 300, {2}, 9, 1, 8, 0},
      {"empty screen", 300, {}, 1, 1, 0, 0},
      {"row 25 in a buffer of 25 rows", 25, {2, 25}, 24, 1, 24, 1},
      {"row 25 in a taller buffer", 300, {25}, 24, 1, 25, 0},
  };
  for (const Case& c : cases) {
    FakeCells cells(c.bufferRows, ConsoleWindow{0, 0, 25, 80});
    WindowsConsoleRenderer renderer(cells, [] { return milliseconds(0); });
    Console console(&renderer);
    console.clear();
    for (int row : c.rowsWritten) {
      ASSERT_TRUE(console.moveTo(row, 1).ok());
      console.write("text on row " + std::to_string(row));
    }
    // Writing moves the cursor, so it is placed last. No flush is needed, as finish() draws the
    // frame itself.
    ASSERT_TRUE(console.moveTo(c.cursorRow, c.cursorColumn).ok());
    renderer.finish(console.screen());
    EXPECT_TRUE(cells.faults.empty()) << c.what;
    EXPECT_EQ(cells.cursorRow, c.expectedRow) << c.what;
    EXPECT_EQ(cells.cursorColumn, 0) << c.what;
    EXPECT_EQ(cells.scrolls, c.expectedScrolls) << c.what;
  }
}

}  // namespace
}  // namespace decktag
