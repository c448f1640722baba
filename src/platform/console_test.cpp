#include "platform/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/console_sink.h"

namespace decktag {
namespace {

// A sink that knows only the single operations, as the terminal
// renderers do, noting each with the cursor it finds.
class StepSink : public ConsoleSink {
 public:
  void cleared(const ScreenModel&) override { events.push_back("clear"); }
  void moved(const ScreenModel& s) override {
    events.push_back("move" + at(s));
  }
  void written(const ScreenModel& s, std::string_view bytes) override {
    events.push_back("write " + std::string(bytes) + at(s));
  }
  void lineEnded(const ScreenModel& s) override {
    events.push_back("endLine" + at(s));
  }
  void beeped(const ScreenModel&) override { events.push_back("beep"); }
  void flush(const ScreenModel&) override { events.push_back("flush"); }

  std::vector<std::string> events;

 private:
  static std::string at(const ScreenModel& s) {
    return " " + std::to_string(s.row()) + "," + std::to_string(s.column());
  }
};

// A byte written in column 80 leaves the cursor there with a wrap
// pending: the next byte goes to column 1 of the next row, and a line
// end moves down one row only.
TEST(ConsoleTest, ColumnEightyLeavesAWrapPending) {
  struct Place {
    int row;
    int column;
  };
  struct Case {
    Place from;
    std::string bytes;
    bool endLine;  // after the bytes
    Place cursor;
    bool pendingWrap;
    std::vector<std::pair<int, std::string>> rows;  // row, trimmed text
  };
  const std::string x80(80, 'x');
  const std::string abInColumn79 = std::string(78, ' ') + "ab";
  const Case cases[] = {
      {{3, 1}, x80, false, {3, 80}, true, {{3, x80}, {4, ""}}},
      {{3, 1}, x80, true, {4, 1}, false, {{3, x80}, {4, ""}}},
      {{1, 79}, "abc", false, {2, 2}, false, {{1, abInColumn79}, {2, "c"}}},
      {{1, 1}, x80 + "y", false, {2, 2}, false, {{1, x80}, {2, "y"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes from " +
                 std::to_string(c.from.row) + "," +
                 std::to_string(c.from.column) +
                 (c.endLine ? " and a line end" : ""));
    Console console;
    ASSERT_TRUE(console.moveTo(c.from.row, c.from.column).ok());
    console.write(c.bytes);
    if (c.endLine) console.endLine();
    EXPECT_EQ(console.screen().row(), c.cursor.row);
    EXPECT_EQ(console.screen().column(), c.cursor.column);
    EXPECT_EQ(console.screen().pendingWrap(), c.pendingWrap);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(console.screen().trimmedRow(row), text) << "row " << row;
    }
  }
}

// A line end on row 24 or 25 scrolls rows 1 to 24 up by one and lands
// on row 24; row 25 stays where it is. Each case writes its texts from
// column 1 of their rows and ends the line of the last.
TEST(ConsoleTest, LineEndAtTheBottomScrollsRowsOneTo24Only) {
  struct Case {
    std::vector<std::pair<int, std::string>> writes;  // row, text
    std::vector<std::pair<int, std::string>> rows;    // row, trimmed text
  };
  const Case cases[] = {
      {{{1, "top"}, {25, "bottom"}, {24, "last"}},
       {{1, ""}, {23, "last"}, {24, ""}, {25, "bottom"}}},
      {{{24, "above"}, {25, "row25"}},
       {{23, "above"}, {24, ""}, {25, "row25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line end on row " + std::to_string(c.writes.back().first));
    Console console;
    for (const auto& [row, text] : c.writes) {
      ASSERT_TRUE(console.moveTo(row, 1).ok());
      console.write(text);
    }
    console.endLine();
    EXPECT_EQ(console.screen().row(), 24);
    EXPECT_EQ(console.screen().column(), 1);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(console.screen().trimmedRow(row), text) << "row " << row;
    }
  }
}

TEST(ConsoleTest, ClearKeepsRow25) {
  Console console;
  ASSERT_TRUE(console.moveTo(25, 1).ok());
  console.write("kept");
  ASSERT_TRUE(console.moveTo(5, 1).ok());
  console.write("gone");
  console.clear();
  EXPECT_EQ(console.screen().trimmedRow(5), "");
  EXPECT_EQ(console.screen().trimmedRow(25), "kept");
  EXPECT_EQ(console.screen().row(), 1);
  EXPECT_EQ(console.screen().column(), 1);
}

TEST(ConsoleTest, MoveOutsideTheScreenFailsWithError5) {
  const int cases[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}};
  for (const auto& c : cases) {
    Console console;
    ASSERT_TRUE(console.moveTo(7, 9).ok());
    PlatformError e = console.moveTo(c[0], c[1]);
    EXPECT_EQ(e.number(), 5) << c[0] << "," << c[1];
    EXPECT_EQ(console.screen().row(), 7);
    EXPECT_EQ(console.screen().column(), 9);
  }
  Console console;
  EXPECT_TRUE(console.moveTo(25, 80).ok());
}

// A whole line reaches a sink without its own line operation as the
// move, the write and the line end, each seeing the screen after the
// line; an empty line has no write.
TEST(ConsoleTest, WriteLineReachesASinkAsItsThreeSteps) {
  StepSink sink;
  Console console(&sink);
  ASSERT_TRUE(console.writeLine(2, "LINE: 1").ok());
  ASSERT_TRUE(console.writeLine(10, "").ok());
  EXPECT_EQ(console.screen().trimmedRow(2), "LINE: 1");
  const std::vector<std::string> expected = {"move 3,1", "write LINE: 1 3,1",
                                             "endLine 3,1", "move 11,1",
                                             "endLine 11,1"};
  EXPECT_EQ(sink.events, expected);
}

// Hears of every operation without looking at the screen; a kept line
// it may take as every sink does by default, with the screen brought up
// to date at once, or leave off the screen.
class NotingSink : public ConsoleSink {
 public:
  explicit NotingSink(bool readsScreen) : readsScreen_(readsScreen) {}

  void cleared(const ScreenModel&) override { events.push_back("clear"); }
  void moved(const ScreenModel&) override { events.push_back("move"); }
  void written(const ScreenModel&, std::string_view bytes) override {
    events.push_back("write " + std::string(bytes));
  }
  void lineEnded(const ScreenModel&) override { events.push_back("end"); }
  void lineWritten(const ScreenModel&, int row,
                   std::string_view text) override {
    events.push_back("line " + std::to_string(row) + " " + std::string(text));
  }
  void beeped(const ScreenModel&) override { events.push_back("beep"); }
  void flush(const ScreenModel&) override { events.push_back("flush"); }
  void keptLineWritten(const Console& console, int row,
                       std::string_view text) override {
    if (readsScreen_) {
      ConsoleSink::keptLineWritten(console, row, text);
    } else {
      lineWritten(ScreenModel(), row, text);
    }
  }

  std::vector<std::string> events;

 private:
  bool readsScreen_;
};

// What a kept line does: the screen that a console without a sink, or
// with one that does not read the screen, shows after its kept lines is
// cell for cell and in its cursor the screen that writeLine gives, the
// sink hears the same, whatever comes after the kept lines.
TEST(ConsoleTest, KeptLineShowsWhatWriteLineShows) {
  struct Op {
    enum Kind {
      kKept,
      kTurned,
      kLine,
      kMove,
      kWrite,
      kEnd,
      kItem,
      kClear,
      kBeep
    };
    Kind kind;
    int row;
    int column;
    std::string text;
  };
  using K = Op::Kind;
  const auto kept = [](int row, std::string text) {
    return Op{K::kKept, row, 1, std::move(text)};
  };
  // The bytes of the last kept line turned into these and shown again.
  const auto turned = [](int row, std::string text) {
    return Op{K::kTurned, row, 1, std::move(text)};
  };
  const auto line = [](int row, std::string text) {
    return Op{K::kLine, row, 1, std::move(text)};
  };
  const auto move = [](int row, int column) {
    return Op{K::kMove, row, column, ""};
  };
  const auto write = [](std::string text) {
    return Op{K::kWrite, 0, 0, std::move(text)};
  };
  const auto item = [](std::string text) {
    return Op{K::kItem, 0, 0, std::move(text)};
  };
  const Op end{K::kEnd, 0, 0, ""};
  const Op clear{K::kClear, 0, 0, ""};
  const Op beep{K::kBeep, 0, 0, ""};
  const std::vector<std::vector<Op>> cases = {
      {kept(2, "LINE: 1")},
      {kept(2, "LINE: 1 A"), turned(2, "LINE: 2 B"), turned(2, "LINE: 3 C")},
      // What follows starts where the kept line left the cursor.
      {kept(2, "LINE: 1"), write("after")},
      {kept(2, "LINE: 1"), end, write("two down")},
      {kept(2, std::string(80, 'r')), item("item")},
      {move(1, 70), kept(2, "x"), item("an item of 20 bytes.")},
      {kept(5, "AAAAAA"), move(5, 3), write("b")},
      {kept(5, "AAAAAA"), turned(5, "BBBBBB"), move(5, 3), write("c")},
      // A shorter line over a kept one leaves its tail.
      {kept(2, "LONG LINE"), line(2, "ab")},
      {kept(2, "LONG LINE"), kept(2, "ab")},
      {kept(2, "first"), kept(3, "second"), turned(3, "SECOND")},
      // Rows that scroll, and a line longer than a row.
      {kept(24, "bottom 1"), turned(24, "bottom 2")},
      {kept(25, "row 25 1"), turned(25, "row 25 2")},
      {kept(2, std::string(100, 'w')), write("next")},
      {kept(3, "gone"), clear, write("top")},
      {kept(2, "LINE: 1"), beep, turned(2, "LINE: 2")},
      // Outside the screen nothing is shown.
      {move(7, 9), kept(0, "none"), kept(26, "none")},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    NotingSink eagerSink(true);
    NotingSink laggingSink(false);
    Console expected(&eagerSink);
    Console lagging(&laggingSink);
    Console sinkless;
    Console* const consoles[] = {&expected, &lagging, &sinkless};
    // One kept text per console, each in its own bytes.
    std::vector<std::deque<std::string>> texts(3);
    for (const Op& op : cases[i]) {
      for (std::size_t c = 0; c < 3; ++c) {
        Console& console = *consoles[c];
        switch (op.kind) {
          case K::kKept:
            texts[c].push_back(op.text);
            console.writeKeptLine(op.row, texts[c].back());
            break;
          case K::kTurned:
            ASSERT_EQ(texts[c].back().size(), op.text.size());
            std::copy(op.text.begin(), op.text.end(), texts[c].back().begin());
            console.writeKeptLine(op.row, texts[c].back());
            break;
          case K::kLine:
            console.writeLine(op.row, op.text);
            break;
          case K::kMove:
            console.moveTo(op.row, op.column);
            break;
          case K::kWrite:
            console.write(op.text);
            break;
          case K::kEnd:
            console.endLine();
            break;
          case K::kItem:
            console.writeItem(op.text);
            break;
          case K::kClear:
            console.clear();
            break;
          case K::kBeep:
            console.beep();
            break;
        }
      }
    }
    EXPECT_EQ(laggingSink.events, eagerSink.events);
    for (const Console* console : {&lagging, &sinkless}) {
      const ScreenModel& screen = console->screen();
      for (int row = 1; row <= ScreenModel::kRows; ++row) {
        EXPECT_EQ(screen.rowText(row), expected.screen().rowText(row))
            << "row " << row;
      }
      EXPECT_EQ(screen.row(), expected.screen().row());
      EXPECT_EQ(screen.column(), expected.screen().column());
      EXPECT_EQ(screen.pendingWrap(), expected.screen().pendingWrap());
    }
  }
}

TEST(ConsoleTest, WriteLineOutsideTheScreenFailsWithError5) {
  for (int row : {0, 26, -1}) {
    StepSink sink;
    Console console(&sink);
    ASSERT_TRUE(console.moveTo(7, 9).ok());
    sink.events.clear();
    EXPECT_EQ(console.writeLine(row, "text").number(), 5) << row;
    EXPECT_EQ(console.screen().row(), 7);
    EXPECT_EQ(console.screen().column(), 9);
    EXPECT_EQ(console.screen().trimmedRow(7), "");
    EXPECT_TRUE(sink.events.empty());
  }
  // A kept line too, even the empty view of nothing that no line was
  // kept in before.
  for (int row : {0, 26, -1}) {
    NotingSink sink(false);
    Console console(&sink);
    EXPECT_EQ(console.writeKeptLine(row, std::string_view()).number(), 5)
        << row;
    EXPECT_EQ(console.writeKeptLine(row, "text").number(), 5) << row;
    EXPECT_TRUE(sink.events.empty());
  }
}

TEST(ConsoleTest, ItemThatDoesNotFitBeginsOnTheNextRow) {
  Console console;
  console.write(std::string(70, '.'));
  console.writeItem("0123456789");  // exactly fills columns 71 to 80
  EXPECT_EQ(console.screen().row(), 1);
  console.writeItem("x");  // no room while a wrap is pending
  EXPECT_EQ(console.screen().cell(2, 1), 'x');

  Console fresh;
  fresh.writeItem(std::string(85, 'y'));  // from column 1 it just wraps
  EXPECT_EQ(fresh.screen().cell(1, 1), 'y');
  EXPECT_EQ(fresh.screen().cell(2, 5), 'y');
}

TEST(ConsoleTest, NumberItemHasSignPlaceAndTrailingBlank) {
  Console console;
  console.write("N:");
  console.writeNumberItem(62);
  console.writeNumberItem(-5);
  console.write("|");
  EXPECT_EQ(console.screen().trimmedRow(1), "N: 62 -5 |");
}

}  // namespace
}  // namespace decktag
