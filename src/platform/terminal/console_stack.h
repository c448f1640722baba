#ifndef DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_
#define DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/standard_streams.h"
#include "platform/terminal/accounted_output.h"
#include "platform/terminal/buffered_output.h"

namespace decktag {

class ByteOutput;
class ConsoleSink;
class ScreenRenderer;

// The console of a program on its standard output, from the bytes up:
// the sink (the renderer that draws the screen where the user watches
// it, or the plain stream through a buffer), the console on it and the
// report stream on the console. It keeps count of what standard output
// could not take, and shuts a standard stream that is one of the run's
// files.
class ConsoleStack final : public StandardStreams {
 public:
  // Makes the renderer that draws the screen on `standardOutput`, or
  // nothing where the console is a plain stream.
  using RendererMaker =
      std::function<std::unique_ptr<ScreenRenderer>(ByteOutput&)>;

  // The console drawn by the renderer `makeRenderer` makes, or without
  // one written to `standardOutput` as a plain stream. `watched` tells
  // that standard output is a terminal or a console window the user
  // looks at: a plain stream there never hands it a card's bytes raw,
  // even where nothing can be drawn.
  ConsoleStack(ByteOutput& standardOutput, ByteOutput& standardError,
               bool watched, const RendererMaker& makeRenderer);
  ~ConsoleStack() override;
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
  void tellOnStandardError(std::string_view line);

  // After finish(): the line that tells that standard output lost bytes
  // of the screen's text, with the system's reason and how many of how
  // many, "decktag: cannot write standard output: REASON (N of M bytes
  // of screen text lost)"; empty when nothing was lost.
  std::string screenLossLine() const;
  // Writes screenLossLine() to standard error, watched or not, since the
  // screen never showed what it says, and tells whether there was one.
  bool tellScreenLoss();
  // Writes `line` as tellOnStandardError() does, watched or not: for
  // what the screen could not say.
  void tellAlwaysOnStandardError(std::string_view line);

  std::optional<FileIdentity> identity(StandardStream stream) const override;
  void shut(StandardStream stream) override;

 private:
  std::unique_ptr<ConsoleSink> makeSink(const RendererMaker& makeRenderer);

  AccountedOutput standardOutput_;
  AccountedOutput standardError_;
  bool watched_;
  BufferedOutput plainOutput_;
  ScreenRenderer* renderer_ = nullptr;
  std::unique_ptr<ConsoleSink> sink_;
  Console console_;
  ConsoleReportStream report_;
  bool finished_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_CONSOLE_STACK_H_
