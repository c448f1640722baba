#ifndef DECKTAG_PLATFORM_CONSOLE_H_
#define DECKTAG_PLATFORM_CONSOLE_H_

#include <cstdint>
#include <string_view>

#include "platform/platform_error.h"
#include "platform/screen_model.h"

namespace decktag {

class ConsoleSink;

// The 80x25 text console the run reports on. It keeps the screen as a
// model that tests read cell by cell and passes every operation on to
// its sink (none in tests).
class Console {
 public:
  explicit Console(ConsoleSink* sink = nullptr) : sink_(sink) {}

  void clear();
  // Rows 1 to 25 and columns 1 to 80; anything else fails with error 5
  // and leaves the cursor where it was.
  PlatformError moveTo(int row, int column);
  void beep();
  void write(std::string_view bytes);
  void endLine();
  // Moves to column 1 of `row`, writes `text` and ends the line: the
  // three operations above as one, the row checked as moveTo checks it.
  PlatformError writeLine(int row, std::string_view text);

  // One item of a line written as several items: an item that does not
  // fit into the rest of the row, while the cursor is not in column 1,
  // begins on the next row.
  void writeItem(std::string_view bytes);
  // A number as such an item: its sign place (blank or "-"), its digits
  // and one trailing blank.
  void writeNumberItem(std::int64_t number);

  // Brings everything shown so far out to the user. False once output
  // meant for the user has been lost: the screen the user sees is not
  // the one shown, and a question on it may never have reached them.
  bool flush();

  const ScreenModel& screen() const { return screen_; }

 private:
  ScreenModel screen_;
  ConsoleSink* sink_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONSOLE_H_
