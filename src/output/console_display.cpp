#include "output/console_display.h"

#include <array>
#include <cassert>

namespace decktag {

namespace {

constexpr Picture kNoMatchPicture(
    "Warning No match: ######  Card: \\                \\ ...");
constexpr Picture kMultsPicture(
    "Warning Mults   : ######  Card: \\                \\ ...");

// Both warnings take the line counter and the record's first bytes, of
// which the field shows 18.
constexpr bool takesCounterAndCard(const Picture& picture) {
  return picture.fieldCount() == 2 &&
         picture.field(0).kind == Picture::FieldKind::kNumber &&
         picture.field(1).kind == Picture::FieldKind::kFixedString &&
         picture.field(1).length == 18;
}
static_assert(takesCounterAndCard(kNoMatchPicture));
static_assert(takesCounterAndCard(kMultsPicture));

// How much of the card record each line is handed.
constexpr std::size_t kStatusCardBytes = 2;
constexpr std::size_t kWarningCardBytes = 20;

constexpr auto kBlankRow = [] {
  std::array<char, ScreenModel::kColumns> row{};
  row.fill(' ');
  return row;
}();

constexpr std::string_view kInternalErrorTitle =
    "*** Internal Program Error: Contact Corvane ***";
constexpr std::string_view kAssignedNameLabel = "Assigned Card not found: ";

// The row after `warningRow` within the warning area, wrapping from its
// last row (or from anywhere outside it) to its first.
int nextWarningRow(int warningRow) {
  if (warningRow < ConsoleDisplay::kFirstWarningRow - 1 ||
      warningRow >= ConsoleDisplay::kLastWarningRow) {
    return ConsoleDisplay::kFirstWarningRow;
  }
  return warningRow + 1;
}

// The first row of an internal-error block: the row after the warning
// row. Blocks in a row move down four rows each; one that would begin
// off the screen (below it, or above it for a warning row below 0,
// which the run never holds) goes back to the top of the warning area,
// so a screen position never ends the conversion.
int internalErrorRow(int warningRow) {
  if (warningRow < 0 || warningRow >= ScreenModel::kRows) {
    return ConsoleDisplay::kFirstWarningRow;
  }
  return warningRow + 1;
}

}  // namespace

ConsoleDisplay::ConsoleDisplay(Console& console)
    : console_(console),
      noMatchLine_(kNoMatchPicture),
      multsLine_(kMultsPicture) {}

void ConsoleDisplay::showStatus(std::uint64_t lineCounter,
                                CardRecordView record,
                                std::uint64_t errorCounter) {
  // Every record is wider than the card item, so its first bytes need
  // no bounds check.
  static_assert(CardRecord::kWidth >= kStatusCardBytes);
  static_assert(kStatusRow >= 1 && kStatusRow <= ScreenModel::kRows);
  const std::string_view card(record.text().data(), kStatusCardBytes);
  const std::string_view text =
      statusLine_.fill(lineCounter, card, errorCounter);
  // The common layout keeps its bytes from card to card: the console
  // need not copy them onto its screen model until someone looks.
  if (statusLine_.inCommonLayout()) {
    console_.writeKeptLine(kStatusRow, text);
  } else {
    console_.writeLine(kStatusRow, text);
  }
}

void ConsoleDisplay::showWarning(CardOutcome::Kind kind,
                                 std::uint64_t lineCounter,
                                 CardRecordView record, int& warningRow) {
  assert(kind == CardOutcome::Kind::kNoMatch ||
         kind == CardOutcome::Kind::kAmbiguous);
  WarningLine& line =
      kind == CardOutcome::Kind::kAmbiguous ? multsLine_ : noMatchLine_;

  warningRow = nextWarningRow(warningRow);
  assert(warningRow >= 1 && warningRow <= ScreenModel::kRows);
  // The row is blanked whole first; the 80th blank leaves a wrap
  // pending, so the line end moves down exactly one row.
  console_.writeLine(warningRow,
                     std::string_view(kBlankRow.data(), kBlankRow.size()));

  // Even the largest counter leaves the line far below its capacity and
  // within the row, so nothing of it is cut or wrapped.
  console_.writeLine(
      warningRow,
      line.fill(lineCounter, record.text().substr(0, kWarningCardBytes)));
}

void ConsoleDisplay::showInternalError(std::string_view assignedName,
                                       int& warningRow) {
  console_.beep();
  const int firstRow = internalErrorRow(warningRow);
  warningRow = firstRow;
  moveTo(firstRow);
  // No row is erased first: earlier text to the right of the block's
  // lines stays visible, and the empty middle line keeps its row.
  console_.write(kInternalErrorTitle);
  console_.endLine();
  console_.endLine();
  console_.write(kAssignedNameLabel);
  console_.write(assignedName);
  console_.endLine();
  warningRow = firstRow + 3;
  console_.beep();
}

void ConsoleDisplay::moveTo(int row) {
  assert(row >= 1 && row <= ScreenModel::kRows);
  console_.moveTo(row, 1);
}

}  // namespace decktag
