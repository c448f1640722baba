// The console's flush tells whether what it showed can have reached the
// user, whichever sink draws it: once standard output lost bytes, a
// question on the screen may never have been seen.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/terminal/buffered_output.h"
#include "platform/terminal/plain_stream_sink.h"
#include "platform/terminal/terminal_renderer.h"
#include "testing/refusing_byte_output.h"

namespace decktag {
namespace {

std::unique_ptr<ConsoleSink> terminalRendererOn(ByteOutput& out) {
  return std::make_unique<TerminalRenderer>(
      out, [] { return TerminalSize{}; },
      [] { return std::chrono::milliseconds(0); });
}

TEST(LostOutputTest, FlushTellsOutputLostOnTheWayAndGoesOnTellingIt) {
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "terminal renderer" : "plain stream");
    RefusingByteOutput out;
    BufferedOutput buffered(out);
    std::unique_ptr<ConsoleSink> sink =
        drawn ? terminalRendererOn(out)
              : std::make_unique<PlainStreamSink>(buffered);
    Console console(sink.get());
    ConsoleReportStream report(console);

    report.write("Critical Error Occured:  62");
    EXPECT_TRUE(report.flush());
    EXPECT_FALSE(out.text.empty());

    out.refusing = true;
    report.endLine();
    report.write("Hit any key to return to system");
    EXPECT_FALSE(report.flush());

    // A standard output that takes bytes again has still lost these.
    out.refusing = false;
    report.endLine();
    EXPECT_FALSE(report.flush());
  }
}

}  // namespace
}  // namespace decktag
