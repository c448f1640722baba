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
  explicit Console(ConsoleSink* sink = nullptr);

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
  // The same as writeLine, for a line drawn again and again on the same
  // row from bytes the caller keeps (the status line of every card).
  // The line reaches the model only when the model is next looked at
  // (screen(), also by the sink) or changed: until then the bytes must
  // stay as they are, except that the caller may turn them in place into
  // the next line of the same length and show that at once with this
  // call on the same row. A row that scrolls (24 and 25) or a line
  // longer than a row is put on the model at once.
  PlatformError writeKeptLine(int row, std::string_view text);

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

  const ScreenModel& screen() const {
    settle();
    return screen_;
  }

 private:
  // Puts a kept line not yet on the model there.
  void settle() const {
    if (keptRow_ != 0) putKeptLine();
  }
  void putKeptLine() const;

  // The model lags behind by the kept line while `keptRow_` is not 0:
  // looking at it brings it up to date, so it changes in const calls.
  mutable ScreenModel screen_;
  mutable int keptRow_ = 0;
  mutable std::string_view keptText_;
  ConsoleSink* sink_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONSOLE_H_
