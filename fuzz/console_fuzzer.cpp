// Drives the console and the display with arbitrary operations and
// checks that the cursor never leaves the 80x25 screen.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "classify/card_outcome.h"
#include "output/console_display.h"
#include "platform/console.h"
#include "support/card_record.h"

namespace {

using decktag::CardOutcome;
using decktag::CardRecord;
using decktag::Console;
using decktag::ConsoleDisplay;
using decktag::ScreenModel;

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

CardOutcome::Kind pickKind(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return CardOutcome::Kind::kNoMatch;
    case 1:
      return CardOutcome::Kind::kAmbiguous;
    case 2:
      return CardOutcome::Kind::kTagged;
    default:
      return CardOutcome::Kind::kAssignedNameNotFound;
  }
}

void showWarning(FuzzedDataProvider& data, ConsoleDisplay& display,
                 int& warningRow) {
  const CardOutcome::Kind kind = pickKind(data);
  const std::uint64_t line = data.ConsumeIntegral<std::uint64_t>();
  const CardRecord record =
      CardRecord::fromLine(data.ConsumeRandomLengthString(120));
  const bool hasWarning = kind == CardOutcome::Kind::kNoMatch ||
                          kind == CardOutcome::Kind::kAmbiguous;
  const int before = warningRow;
  const bool ok = display.showWarning(kind, line, record, warningRow).ok();
  check(ok == hasWarning);
  if (ok) {
    check(warningRow >= ConsoleDisplay::kFirstWarningRow &&
          warningRow <= ConsoleDisplay::kLastWarningRow);
  } else {
    check(warningRow == before);
  }
}

void showInternalError(FuzzedDataProvider& data, ConsoleDisplay& display,
                       int& warningRow) {
  const std::string name = data.ConsumeRandomLengthString(200);
  const int before = warningRow;
  const bool ok = display.showInternalError(name, warningRow).ok();
  // Every warning row the run can hold, from 0 up, draws a block.
  if (before >= 0) {
    check(ok);
    check(warningRow >= 4 && warningRow <= ScreenModel::kRows + 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes,
                                      std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  Console console;
  ConsoleDisplay display(console);
  int warningRow = 0;
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 10)) {
      case 0:
        console.clear();
        break;
      case 1: {
        const int row = data.ConsumeIntegral<int>();
        const int column = data.ConsumeIntegral<int>();
        const bool inside = row >= 1 && row <= ScreenModel::kRows &&
                            column >= 1 && column <= ScreenModel::kColumns;
        check(console.moveTo(row, column).ok() == inside);
        break;
      }
      case 2:
        console.write(data.ConsumeRandomLengthString(300));
        break;
      case 3:
        console.endLine();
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
        check(display.showStatus(line, record, errors).ok());
        break;
      }
      case 7:
        showWarning(data, display, warningRow);
        break;
      case 8:
        showInternalError(data, display, warningRow);
        break;
      case 9:
        warningRow = data.ConsumeIntegral<int>();
        break;
      default:
        console.beep();
        break;
    }
    checkCursor(console);
  }
  return 0;
}
