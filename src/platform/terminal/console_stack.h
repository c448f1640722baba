#ifndef DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_
#define DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_

#include <memory>
#include <string_view>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/terminal/buffered_output.h"

namespace decktag {

class ByteOutput;
class ConsoleSink;
class ScreenRenderer;

// The console of a program on its standard output, from the bytes up:
// the sink (the renderer that draws the screen where the user watches
// it, or the plain stream through a buffer), the console on it and the
// report stream on the console.
class ConsoleStack {
 public:
  // The console drawn by `renderer`, or without one written to
  // `standardOutput` as a plain stream. `watched` tells that standard
  // output is a terminal or a console window the user looks at: a plain
  // stream there never hands it a card's bytes raw, even where nothing
  // can be drawn.
  ConsoleStack(ByteOutput& standardOutput, ByteOutput& standardError,
               bool watched, std::unique_ptr<ScreenRenderer> renderer);
  ~ConsoleStack();
  ConsoleStack(const ConsoleStack&) = delete;
  ConsoleStack& operator=(const ConsoleStack&) = delete;

  Console& console() { return console_; }
  ReportStream& report() { return report_; }

  // Brings everything shown to the user, just before the process exits;
  // only the first call does anything. The renderer's last screen stays
  // visible with the cursor left below it.
  void finish();

  // Writes `line` and a line feed to standard error, unless standard
  // output is watched: there the screen says what the line would.
  // Nothing for an empty line. Its control bytes are written as \xHH
  // (quoteControlBytes), so that the line feed at its end is the only
  // one. The bytes are the same on every system, so that a script reads
  // the same line everywhere.
  void tellOnStandardError(std::string_view line) const;

 private:
  ByteOutput& standardError_;
  bool watched_;
  BufferedOutput plainOutput_;
  ScreenRenderer* renderer_;
  std::unique_ptr<ConsoleSink> sink_;
  Console console_;
  ConsoleReportStream report_;
  bool finished_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_
