#ifndef DECKTAG_OUTPUT_CONSOLE_DISPLAY_H_
#define DECKTAG_OUTPUT_CONSOLE_DISPLAY_H_

#include <cstdint>
#include <string_view>

#include "classify/card_outcome.h"
#include "output/picture.h"
#include "output/status_line.h"
#include "output/warning_line.h"
#include "platform/console.h"
#include "support/card_record.h"

namespace decktag {

// What the run shows while it converts: the status line on row 2, the
// warnings for untagged lines cycling through rows 5 to 20, and the
// internal-error block for an assigned name the dictionary lacks. The
// warning row belongs to the run; the two warning operations move it.
// Every row drawn lies on the screen, so drawing cannot fail.
class ConsoleDisplay {
 public:
  static constexpr int kStatusRow = 2;
  static constexpr int kFirstWarningRow = 5;
  static constexpr int kLastWarningRow = 20;

  explicit ConsoleDisplay(Console& console);

  // Line counter, the record's first two bytes and error counter on
  // row 2, drawn over the previous status line without erasing it.
  void showStatus(std::uint64_t lineCounter, CardRecordView record,
                  std::uint64_t errorCounter);

  // Moves the warning row on to the next row of the warning area,
  // erases that row and draws the warning for `kind`. Requires kNoMatch
  // or kAmbiguous: no other outcome has a warning.
  void showWarning(CardOutcome::Kind kind, std::uint64_t lineCounter,
                   CardRecordView record, int& warningRow);

  // Draws the internal-error block from the row after the warning row,
  // between two beeps, and leaves the warning row three rows further on.
  // A block that would begin off the screen begins at the top of the
  // warning area instead.
  void showInternalError(std::string_view assignedName, int& warningRow);

 private:
  // Moves to the first column of `row`, which lies on the screen.
  void moveTo(int row);

  Console& console_;
  StatusLine statusLine_;
  WarningLine noMatchLine_;
  WarningLine multsLine_;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_CONSOLE_DISPLAY_H_
