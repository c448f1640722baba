/*
 * Checks ConsoleDisplay by drawing on a Console and reading the rows back from its screen model:
 * the status line, the warnings and the internal-error block. The warning row is a variable of the
 * test and passes from call to call, so where a warning or a block lands depends on what was drawn
 * before it. Rows and columns count from 1. Tests about text that must stay put marker bytes on
 * the screen first, and those about beeps attach a recording sink.
 */
#include "output/console_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_model.h"
#include "testing/recording_console_sink.h"

namespace decktag {
namespace {

constexpr std::string_view kTitle =
    "*** Internal Program Error: Contact Corvane ***";

// Column 1 is offset 0 of the row text. The result is a copy, so later drawing does not change it.
std::string cells(const Console& console, int row, int column, int count) {
  return std::string(console.screen().rowText(row).substr(column - 1, count));
}

// Covers the full row, so that a cell left alone later shows `byte` and an erased one shows a
// blank. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void fillRow(Console& console, int row, char byte) {
  ASSERT_TRUE(console.moveTo(row, 1).ok());
  console.write(std::string(ScreenModel::kColumns, byte));
}

TEST(ConsoleDisplayTest, StatusLineFillsItsColumnsOnRow2) {
  struct Case {
    std::uint64_t line;
    std::string cardLine;
    std::uint64_t errors;
    std::string expected;
  };
  // 999999 is the largest counter that fits six positions. 1234567 comes out as %1234567, eight
  // columns for six, and moves the rest two to the right. The card shows the record's first two
  // bytes as they are: "  DA" and an empty line both give two blanks, and a tab takes one cell.
  const Case cases[] = {
      {1, "BRDG      MAX", 0, "LINE:      1  CARD: BR   ERRS:      0"},
      {17, "  DA", 3, "LINE:     17  CARD:      ERRS:      3"},
      {5, "\tX", 2, "LINE:      5  CARD: \tX   ERRS:      2"},
      {999999, "", 999999, "LINE: 999999  CARD:      ERRS: 999999"},
      {1234567, "GRAPHS", 12, "LINE: %1234567  CARD: GR   ERRS:     12"},
  };
  for (const Case& c : cases) {
    Console console;
    // On an empty row, a status line that erased the rest of its row would look the same as one
    // that did not.
    fillRow(console, 2, 'x');
    ConsoleDisplay display(console);
    display.showStatus(c.line, CardRecord::fromLine(c.cardLine), c.errors);
    const int length = static_cast<int>(c.expected.size());
    EXPECT_EQ(cells(console, 2, 1, length), c.expected) << c.line;
    // Nothing is blanked beyond the line itself.
    EXPECT_EQ(cells(console, 2, length + 1, 80 - length),
              std::string(80 - length, 'x'));
    EXPECT_EQ(console.screen().row(), 3);
    EXPECT_EQ(console.screen().column(), 1);
  }
}

// Pins each part to its columns, so that a shift shows at the part where it begins: 6 + 6 + 8 + 2
// + 9 + 6 make 37. Rows 1 and 3 stay empty although the line end moves the cursor to row 3.
TEST(ConsoleDisplayTest, StatusLineColumnsForTheFirstLine) {
  Console console;
  ConsoleDisplay display(console);
  display.showStatus(1, CardRecord::fromLine("BR"), 0);
  EXPECT_EQ(cells(console, 2, 1, 6), "LINE: ");
  EXPECT_EQ(cells(console, 2, 7, 6), "     1");
  EXPECT_EQ(cells(console, 2, 13, 8), "  CARD: ");
  EXPECT_EQ(cells(console, 2, 21, 2), "BR");
  EXPECT_EQ(cells(console, 2, 23, 9), "   ERRS: ");
  EXPECT_EQ(cells(console, 2, 32, 6), "     0");
  EXPECT_EQ(console.screen().trimmedRow(1), "");
  EXPECT_EQ(console.screen().trimmedRow(3), "");
}

TEST(ConsoleDisplayTest, WarningShowsTheLineCounterAnd18BytesOfTheRecord) {
  struct Case {
    CardOutcome::Kind kind;
    std::uint64_t line;
    std::string cardLine;
    std::string expected;
  };
  // The second card has 21 bytes and loses its last three, DEF. The third keeps its leading
  // blanks, and its overflowing counter moves the card and the closing dots two columns right.
  const Case cases[] = {
      {CardOutcome::Kind::kNoMatch, 1, "XYZ",
       "Warning No match:      1  Card: XYZ                ..."},
      {CardOutcome::Kind::kAmbiguous, 314, "DA   1234567890ABCDEF",
       "Warning Mults   :    314  Card: DA   1234567890ABC ..."},
      {CardOutcome::Kind::kNoMatch, 1234567, "  Q",
       "Warning No match: %1234567  Card:   Q                ..."},
  };
  for (const Case& c : cases) {
    Console console;
    ConsoleDisplay display(console);
    int warningRow = 0;
    display.showWarning(c.kind, c.line, CardRecord::fromLine(c.cardLine),
                        warningRow);
    EXPECT_EQ(warningRow, 5);
    EXPECT_EQ(console.screen().trimmedRow(5), c.expected);
    EXPECT_EQ(console.screen().row(), 6);
    EXPECT_EQ(console.screen().column(), 1);
  }
}

// The row goes one up and becomes 5 whenever the result lies outside 5 to 20: 19 gives 20, 20
// would give 21 and so gives 5, and -7 would give -6 and so gives 5.
TEST(ConsoleDisplayTest, WarningRowCyclesThroughRows5To20) {
  struct Case {
    int before;
    int after;
  };
  // Values beyond 20 arise after an internal-error block.
  const Case cases[] = {{0, 5},  {3, 5},  {4, 5},  {5, 6},  {18, 19}, {19, 20},
                        {20, 5}, {21, 5}, {24, 5}, {28, 5}, {-7, 5}};
  for (const Case& c : cases) {
    Console console;
    ConsoleDisplay display(console);
    int warningRow = c.before;
    display.showWarning(CardOutcome::Kind::kNoMatch, 9,
                        CardRecord::fromLine("X"), warningRow);
    EXPECT_EQ(warningRow, c.after) << c.before;
    EXPECT_EQ(console.screen().trimmedRow(c.after).substr(0, 17),
              "Warning No match:")
        << c.before;
  }
}

TEST(ConsoleDisplayTest, SeventeenthWarningErasesTheFirst) {
  Console console;
  ConsoleDisplay display(console);
  fillRow(console, 5, 'x');
  fillRow(console, 6, 'y');
  int warningRow = 0;
  std::vector<int> rows;
  for (int i = 1; i <= 17; ++i) {
    const std::string card = "CARD" + std::to_string(i);
    display.showWarning(CardOutcome::Kind::kAmbiguous, i,
                        CardRecord::fromLine(card), warningRow);
    rows.push_back(warningRow);
    // The warning takes 18 + 6 + 8 + 18 + 4 = 54 columns, so the 26 cells from column 55 on are
    // blank only if the erase reached the end of the row.
    if (i == 1) {
      // The whole row is erased, and the row below it is left alone.
      EXPECT_EQ(cells(console, 5, 55, 26), std::string(26, ' '));
      EXPECT_EQ(console.screen().trimmedRow(6), std::string(80, 'y'));
    }
  }
  // Rows 5 to 20 hold sixteen warnings. The sixteenth, at index 15, takes the last row, and the
  // next one starts over at the top.
  EXPECT_EQ(rows[0], 5);
  EXPECT_EQ(rows[15], 20);
  EXPECT_EQ(rows[16], 5);
  EXPECT_EQ(console.screen().trimmedRow(5),
            "Warning Mults   :     17  Card: CARD17             ...");
  EXPECT_EQ(console.screen().trimmedRow(6),
            "Warning Mults   :      2  Card: CARD2              ...");
  EXPECT_EQ(console.screen().trimmedRow(20),
            "Warning Mults   :     16  Card: CARD16             ...");
}

TEST(ConsoleDisplayTest, InternalErrorAsTheFirstEvent) {
  // Declared in this order so that the transcript outlives the sink that records into it, and the
  // sink outlives the console that points to it.
  Transcript events;
  RecordingConsoleSink sink(events);
  Console console(&sink);
  ConsoleDisplay display(console);
  display.showStatus(1, CardRecord::fromLine("DA"), 0);
  // Drops what the status line recorded, so that the first event below belongs to the block.
  events.clear();
  int warningRow = 0;
  display.showInternalError("DA_1", warningRow);

  EXPECT_EQ(console.screen().trimmedRow(1), kTitle);
  EXPECT_EQ(console.screen().trimmedRow(2),
            "LINE:      1  CARD: DA   ERRS:      0");
  EXPECT_EQ(console.screen().trimmedRow(3), "Assigned Card not found: DA_1");
  // With the warning row at 0 the title lands on row 1 and the name on row 3. The block passes
  // over row 2 without erasing it, which is why the status line survives between them.
  EXPECT_EQ(console.screen().row(), 4);
  EXPECT_EQ(warningRow, 4);
  EXPECT_EQ(sink.beeps, 2);
  EXPECT_EQ(events.front(), "console beep");
  EXPECT_EQ(events.back(), "console beep");

  // The block left the warning row at 4, so the next warning goes to row 5 and clears none of the
  // block's lines.
  display.showWarning(CardOutcome::Kind::kNoMatch, 2,
                      CardRecord::fromLine("ZZ"), warningRow);
  EXPECT_EQ(warningRow, 5);
  EXPECT_EQ(console.screen().trimmedRow(3), "Assigned Card not found: DA_1");
}

TEST(ConsoleDisplayTest, InternalErrorBlockLandsAndScrollsByItsFirstRow) {
  struct Case {
    int warningRow;
    int titleRow;
    int nameRow;
    int scrolls;
  };
  // The title goes to the row after the warning row. The block steps down three lines: title,
  // skipped row, name. Each step taken from row 24 or 25 scrolls once. Title row 22 steps from 22,
  // 23 and 24, one scroll; 23 gives two, and 24 and 25 give three. Name rows are counted before
  // scrolling, two below the title, except that under a title on row 25 the name is given where it
  // ends up, on row 23.
  const Case cases[] = {
      {0, 1, 3, 0},
      {4, 5, 7, 0},
      // Blocks in a row after a warning on row 19 find the warning row
      // on 19, 23 and 27: the third goes back to the top.
      {19, 20, 22, 0},
      {20, 21, 23, 0},
      {21, 22, 24, 1},
      {22, 23, 25, 2},
      {23, 24, 26, 3},
      {24, 25, 23, 3},
      // Off the screen: back to the top of the warning area.
      {25, 5, 7, 0},
      {27, 5, 7, 0},
      {28, 5, 7, 0},
      {1000, 5, 7, 0},
      {-1, 5, 7, 0},
  };
  // No block in the table writes on this row, so the marker moves only by scrolling and shows how
  // often that happened.
  constexpr int kMarkerRow = 12;
  for (const Case& c : cases) {
    Transcript events;
    RecordingConsoleSink sink(events);
    Console console(&sink);
    ConsoleDisplay display(console);
    display.showStatus(1, CardRecord::fromLine("BR"), 0);
    ASSERT_TRUE(console.moveTo(kMarkerRow, 1).ok());
    console.write("marker");
    int warningRow = c.warningRow;
    display.showInternalError("BRDG_2", warningRow);

    const ScreenModel& screen = console.screen();
    // A title row of 25 stays below the scrolling region; every other
    // row of the block moves up with each scroll.
    const int title = c.titleRow == 25 ? 25 : c.titleRow - c.scrolls;
    const int name = c.titleRow == 25 ? 23 : c.nameRow - c.scrolls;
    EXPECT_EQ(screen.trimmedRow(title), kTitle) << c.warningRow;
    EXPECT_EQ(screen.trimmedRow(name), "Assigned Card not found: BRDG_2")
        << c.warningRow;
    EXPECT_EQ(screen.trimmedRow(kMarkerRow - c.scrolls), "marker")
        << c.warningRow;
    // The status line starts on row 2: one scroll takes it to row 1, a second one off the screen.
    if (c.scrolls < 2) {
      EXPECT_EQ(screen.trimmedRow(2 - c.scrolls).substr(0, 5), "LINE:")
          << c.warningRow;
    }
    // Scrolling does not lower the warning row. A title row of 25 leaves 28, although the name
    // then stands on row 23.
    EXPECT_EQ(warningRow, c.titleRow + 3) << c.warningRow;
    EXPECT_EQ(sink.beeps, 2);
    EXPECT_EQ(events.back(), "console beep");
  }
}

// The title rows go up by four: 1, 5, 9, 13, 17, 21, 25. The seventh block leaves the warning row
// at 28, so the eighth would begin on row 29 and begins on row 5 instead.
TEST(ConsoleDisplayTest, SevenBlocksInARowReachRow25AndTheEighthWraps) {
  Console console;
  ConsoleDisplay display(console);
  int warningRow = 0;
  for (int block = 1; block <= 7; ++block) {
    display.showStatus(static_cast<std::uint64_t>(block),
                       CardRecord::fromLine("RA"), 0);
    const std::string name = "NAME_" + std::to_string(block);
    display.showInternalError(name, warningRow);
  }
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(warningRow, 28);
  EXPECT_EQ(screen.trimmedRow(25), kTitle);
  EXPECT_EQ(screen.trimmedRow(23), "Assigned Card not found: NAME_7");
  EXPECT_EQ(screen.trimmedRow(21), "");
  // The sixth block, drawn on rows 21 and 23, moved up three rows with
  // the rest of the scrolling region; the status line left the screen.
  EXPECT_EQ(screen.trimmedRow(18), kTitle);
  EXPECT_EQ(screen.trimmedRow(20), "Assigned Card not found: NAME_6");
  EXPECT_EQ(screen.trimmedRow(2), kTitle);
  // Every status line so far was drawn on row 2, and the seventh block's three scrolls carried
  // that row off the screen.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_NE(screen.trimmedRow(row).substr(0, 5), "LINE:") << row;
  }

  display.showStatus(8, CardRecord::fromLine("RA"), 0);
  display.showInternalError("NAME_8", warningRow);
  EXPECT_EQ(warningRow, 8);
  EXPECT_EQ(screen.trimmedRow(5), kTitle);
  EXPECT_EQ(screen.trimmedRow(7), "Assigned Card not found: NAME_8");
  EXPECT_EQ(screen.trimmedRow(2).substr(0, 14), "LINE:      8  ");
  // The seventh title is still there: row 25 does not scroll, and nothing drawn since has reached
  // it.
  EXPECT_EQ(screen.trimmedRow(25), kTitle);

  display.showWarning(CardOutcome::Kind::kNoMatch, 9,
                      CardRecord::fromLine("??"), warningRow);
  EXPECT_EQ(warningRow, 9);
}

// Unlike a warning, the block erases no row before it draws. From warning row 7 it writes on rows
// 8 and 10 and leaves row 9 as it was.
TEST(ConsoleDisplayTest, InternalErrorKeepsEarlierTextRightOfItsLines) {
  Console console;
  ConsoleDisplay display(console);
  for (int row = 8; row <= 10; ++row) fillRow(console, row, 'x');
  int warningRow = 7;
  display.showInternalError("GRAPHS_1", warningRow);
  const std::string label = "Assigned Card not found: GRAPHS_1";
  EXPECT_EQ(console.screen().rowText(8),
            std::string(kTitle) + std::string(80 - kTitle.size(), 'x'));
  EXPECT_EQ(console.screen().rowText(9), std::string(80, 'x'));
  EXPECT_EQ(console.screen().rowText(10),
            label + std::string(80 - label.size(), 'x'));
}

}  // namespace
}  // namespace decktag
