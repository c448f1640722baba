// Drives the console and the display with arbitrary operations, drawn
// on a terminal of arbitrary size: the cursor never leaves the 80x25
// screen, each operation leaves it where that operation puts it (a
// clear on row 1 column 1, a line end on the next row), row 25 never
// scrolls, and the terminal receives nothing but the renderer's
// own sequences and glyphs, whatever bytes were written.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classify/card_outcome.h"
#include "output/console_display.h"
#include "platform/console.h"
#include "platform/terminal/terminal_renderer.h"
#include "support/card_record.h"
#include "testing/string_byte_output.h"
#include "testing/terminal_bytes.h"

namespace {

using decktag::CardOutcome;
using decktag::CardRecord;
using decktag::Console;
using decktag::ConsoleDisplay;
using decktag::ScreenModel;
using decktag::TerminalRenderer;
using decktag::TerminalSize;

void checkCursor(const Console& console) {
  const ScreenModel& screen = console.screen();
  if (screen.row() < 1 || screen.row() > ScreenModel::kRows ||
      screen.column() < 1 || screen.column() > ScreenModel::kColumns) {
    std::abort();
  }
}

void check(bool condition) {
  if (!condition) std::abort();
}

struct Cursor {
  int row;
  int column;
  bool pendingWrap;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

Cursor cursorOf(const Console& console) {
  const ScreenModel& screen = console.screen();
  return {screen.row(), screen.column(), screen.pendingWrap()};
}

// The warning goes to the row the warning row moved to, within the
// warning area, and the cursor to the row below it.
void showWarning(FuzzedDataProvider& data, ConsoleDisplay& display,
                 const Console& console, int& warningRow) {
  const CardOutcome::Kind kind = data.ConsumeBool()
                                     ? CardOutcome::Kind::kNoMatch
                                     : CardOutcome::Kind::kAmbiguous;
  const std::uint64_t line = data.ConsumeIntegral<std::uint64_t>();
  const CardRecord record =
      CardRecord::fromLine(data.ConsumeRandomLengthString(120));
  display.showWarning(kind, line, record, warningRow);
  check(warningRow >= ConsoleDisplay::kFirstWarningRow &&
        warningRow <= ConsoleDisplay::kLastWarningRow);
  check(console.screen().rowText(warningRow).substr(0, 8) == "Warning ");
  check(cursorOf(console) == (Cursor{warningRow + 1, 1, false}));
}

// Whatever the warning row held, the block begins on the screen and
// leaves the warning row three rows after its first row.
void showInternalError(FuzzedDataProvider& data, ConsoleDisplay& display,
                       int& warningRow) {
  const std::string name = data.ConsumeRandomLengthString(200);
  display.showInternalError(name, warningRow);
  check(warningRow >= 4 && warningRow <= ScreenModel::kRows + 3);
}

void checkCleared(const Console& console, std::string_view row25) {
  const ScreenModel& screen = console.screen();
  check(cursorOf(console) == (Cursor{1, 1, false}));
  for (int r = 1; r <= ScreenModel::kScrollRows; ++r) {
    check(screen.rowText(r) == std::string(ScreenModel::kColumns, ' '));
  }
  check(screen.rowText(ScreenModel::kRows) == row25);
}

// A line end goes to column 1 of the next row; from row 24 and row 25
// the scrolled rows leave the cursor on row 24.
void checkLineEnded(const Console& console, Cursor before,
                    std::string_view row25) {
  int row = before.row < ScreenModel::kScrollRows ? before.row + 1
                                                  : ScreenModel::kScrollRows;
  check(cursorOf(console) == (Cursor{row, 1, false}));
  check(console.screen().rowText(ScreenModel::kRows) == row25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes,
                                      std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const TerminalSize terminal{data.ConsumeIntegralInRange(0, 40),
                              data.ConsumeIntegralInRange(0, 120)};
  std::chrono::milliseconds now{0};
  decktag::StringByteOutput shown;
  TerminalRenderer renderer(
      shown, [terminal] { return terminal; }, [&now] { return now; });
  Console console(&renderer);
  ConsoleDisplay display(console);
  int warningRow = 0;
  while (data.remaining_bytes() > 0) {
    const Cursor before = cursorOf(console);
    const std::string row25(console.screen().rowText(ScreenModel::kRows));
    now += std::chrono::milliseconds(data.ConsumeIntegralInRange(0, 50));
    switch (data.ConsumeIntegralInRange(0, 10)) {
      case 0:
        console.clear();
        checkCleared(console, row25);
        break;
      case 1: {
        const int row = data.ConsumeIntegral<int>();
        const int column = data.ConsumeIntegral<int>();
        const bool inside = row >= 1 && row <= ScreenModel::kRows &&
                            column >= 1 && column <= ScreenModel::kColumns;
        check(console.moveTo(row, column).ok() == inside);
        check(cursorOf(console) ==
              (inside ? Cursor{row, column, false} : before));
        break;
      }
      case 2:
        console.write(data.ConsumeRandomLengthString(300));
        break;
      case 3:
        console.endLine();
        checkLineEnded(console, before, row25);
        break;
      case 4:
        console.writeItem(data.ConsumeRandomLengthString(300));
        break;
      case 5:
        console.writeNumberItem(data.ConsumeIntegral<std::int64_t>());
        break;
      case 6: {
        const std::uint64_t line = data.ConsumeIntegral<std::uint64_t>();
        const CardRecord record =
            CardRecord::fromLine(data.ConsumeRandomLengthString(120));
        const std::uint64_t errors = data.ConsumeIntegral<std::uint64_t>();
        display.showStatus(line, record, errors);
        check(
            console.screen().rowText(ConsoleDisplay::kStatusRow).substr(0, 6) ==
            "LINE: ");
        break;
      }
      case 7:
        showWarning(data, display, console, warningRow);
        break;
      case 8:
        showInternalError(data, display, warningRow);
        break;
      case 9:
        warningRow = data.ConsumeIntegral<int>();
        break;
      default:
        console.beep();
        check(cursorOf(console) == before);
        break;
    }
    checkCursor(console);
  }
  console.flush();
  renderer.finish(console.screen());
  check(!decktag::firstForeignByte(shown.text()));
  return 0;
}
