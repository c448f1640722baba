// Drives the console and the display with arbitrary operations, drawn
// on a terminal of arbitrary size: the cursor never leaves the 80x25
// screen, each operation leaves it where that operation puts it (a
// clear on row 1 column 1, a line end on the next row), row 25 never
// scrolls, and the terminal receives nothing but the renderer's
// own sequences and glyphs, whatever bytes were written. A console
// without a sink, which keeps the status line back from its screen
// model, is fed the same operations and shows the same screen whenever
// it is looked at; a terminal drawn from a console that never keeps a
// line back, on the same clock, receives the same bytes.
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
#include "testing/eager_console_sink.h"
#include "testing/string_byte_output.h"
#include "testing/terminal_bytes.h"

namespace {

using decktag::CardOutcome;
using decktag::CardRecord;
using decktag::Console;
using decktag::ConsoleDisplay;
using decktag::EagerConsoleSink;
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

// A console and its display, with the warning row the run keeps.
struct Screen {
  explicit Screen(Console& c) : console(c), display(c) {}
  Console& console;
  ConsoleDisplay display;
  int warningRow = 0;
};

// The consoles fed the same operations as the drawn one.
struct Twins {
  Screen& lagging;
  Screen& eager;

  template <typename Operation>
  void each(Operation operation) {
    operation(lagging);
    operation(eager);
  }
};

// The warning goes to the row the warning row moved to, within the
// warning area, and the cursor to the row below it.
void showWarning(FuzzedDataProvider& data, Screen& drawn, Twins& twins) {
  const CardOutcome::Kind kind = data.ConsumeBool()
                                     ? CardOutcome::Kind::kNoMatch
                                     : CardOutcome::Kind::kAmbiguous;
  const std::uint64_t line = data.ConsumeIntegral<std::uint64_t>();
  const CardRecord record =
      CardRecord::fromLine(data.ConsumeRandomLengthString(120));
  twins.each([&](Screen& twin) {
    twin.display.showWarning(kind, line, record, twin.warningRow);
  });
  drawn.display.showWarning(kind, line, record, drawn.warningRow);
  const int row = drawn.warningRow;
  check(row >= ConsoleDisplay::kFirstWarningRow &&
        row <= ConsoleDisplay::kLastWarningRow);
  check(drawn.console.screen().rowText(row).substr(0, 8) == "Warning ");
  check(cursorOf(drawn.console) == (Cursor{row + 1, 1, false}));
}

// Whatever the warning row held, the block begins on the screen and
// leaves the warning row three rows after its first row.
void showInternalError(FuzzedDataProvider& data, Screen& drawn, Twins& twins) {
  const std::string name = data.ConsumeRandomLengthString(200);
  twins.each([&](Screen& twin) {
    twin.display.showInternalError(name, twin.warningRow);
  });
  drawn.display.showInternalError(name, drawn.warningRow);
  check(drawn.warningRow >= 4 && drawn.warningRow <= ScreenModel::kRows + 3);
}

// The twin shows every cell and the cursor of the drawn console.
void checkSameScreen(const Console& drawn, const Console& twin) {
  check(cursorOf(twin) == cursorOf(drawn));
  for (int r = 1; r <= ScreenModel::kRows; ++r) {
    check(twin.screen().rowText(r) == drawn.screen().rowText(r));
  }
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
  decktag::StringByteOutput shownEagerly;
  TerminalRenderer eagerRenderer(
      shownEagerly, [terminal] { return terminal; }, [&now] { return now; });
  EagerConsoleSink eagerSink(eagerRenderer);
  Console console(&renderer);
  Console lagging;
  Console eager(&eagerSink);
  Screen drawn(console);
  Screen laggingScreen(lagging);
  Screen eagerScreen(eager);
  Twins twins{laggingScreen, eagerScreen};
  ConsoleDisplay& display = drawn.display;
  // Every byte the terminal received, taken from both outputs as it
  // comes.
  std::string received;
  const auto takeTheSameBytes = [&] {
    const std::string bytes = shown.take();
    check(bytes == shownEagerly.take());
    received += bytes;
  };
  while (data.remaining_bytes() > 0) {
    const Cursor before = cursorOf(console);
    const std::string row25(console.screen().rowText(ScreenModel::kRows));
    now += std::chrono::milliseconds(data.ConsumeIntegralInRange(0, 50));
    switch (data.ConsumeIntegralInRange(0, 10)) {
      case 0:
        twins.each([](Screen& twin) { twin.console.clear(); });
        console.clear();
        checkCleared(console, row25);
        break;
      case 1: {
        const int row = data.ConsumeIntegral<int>();
        const int column = data.ConsumeIntegral<int>();
        const bool inside = row >= 1 && row <= ScreenModel::kRows &&
                            column >= 1 && column <= ScreenModel::kColumns;
        twins.each([&](Screen& twin) {
          check(twin.console.moveTo(row, column).ok() == inside);
        });
        check(console.moveTo(row, column).ok() == inside);
        check(cursorOf(console) ==
              (inside ? Cursor{row, column, false} : before));
        break;
      }
      case 2: {
        const std::string bytes = data.ConsumeRandomLengthString(300);
        twins.each([&](Screen& twin) { twin.console.write(bytes); });
        console.write(bytes);
        break;
      }
      case 3:
        twins.each([](Screen& twin) { twin.console.endLine(); });
        console.endLine();
        checkLineEnded(console, before, row25);
        break;
      case 4: {
        const std::string bytes = data.ConsumeRandomLengthString(300);
        twins.each([&](Screen& twin) { twin.console.writeItem(bytes); });
        console.writeItem(bytes);
        break;
      }
      case 5: {
        const auto number = data.ConsumeIntegral<std::int64_t>();
        twins.each([&](Screen& twin) { twin.console.writeNumberItem(number); });
        console.writeNumberItem(number);
        break;
      }
      case 6: {
        const std::uint64_t line = data.ConsumeIntegral<std::uint64_t>();
        const CardRecord record =
            CardRecord::fromLine(data.ConsumeRandomLengthString(120));
        const std::uint64_t errors = data.ConsumeIntegral<std::uint64_t>();
        twins.each([&](Screen& twin) {
          twin.display.showStatus(line, record, errors);
        });
        display.showStatus(line, record, errors);
        check(
            console.screen().rowText(ConsoleDisplay::kStatusRow).substr(0, 6) ==
            "LINE: ");
        break;
      }
      case 7:
        showWarning(data, drawn, twins);
        break;
      case 8:
        showInternalError(data, drawn, twins);
        break;
      case 9:
        drawn.warningRow = data.ConsumeIntegral<int>();
        twins.each([&](Screen& twin) { twin.warningRow = drawn.warningRow; });
        break;
      default:
        twins.each([](Screen& twin) { twin.console.beep(); });
        console.beep();
        check(cursorOf(console) == before);
        break;
    }
    checkCursor(console);
    takeTheSameBytes();
    // Looked at now and then, so that kept lines also wait a while.
    if (data.ConsumeBool()) checkSameScreen(console, lagging);
  }
  checkSameScreen(console, lagging);
  checkSameScreen(console, eager);
  for (Console* each : {&console, &eager}) each->flush();
  renderer.finish(console.screen());
  eagerRenderer.finish(eager.screen());
  takeTheSameBytes();
  check(!decktag::firstForeignByte(received));
  return 0;
}
