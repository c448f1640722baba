#include "platform/terminal/console_stack.h"

#include <string>
#include <utility>

#include "platform/byte_output.h"
#include "platform/control_bytes.h"
#include "platform/terminal/plain_stream_sink.h"
#include "platform/terminal/screen_renderer.h"

namespace decktag {

namespace {

std::unique_ptr<ConsoleSink> sinkOf(std::unique_ptr<ScreenRenderer> renderer,
                                    BufferedOutput& plainOutput, bool watched) {
  if (renderer) return renderer;
  return std::make_unique<PlainStreamSink>(
      plainOutput, watched ? PlainStreamSink::Bytes::kAsGlyphs
                           : PlainStreamSink::Bytes::kUnchanged);
}

}  // namespace

ConsoleStack::ConsoleStack(ByteOutput& standardOutput,
                           ByteOutput& standardError, bool watched,
                           std::unique_ptr<ScreenRenderer> renderer)
    : standardError_(standardError),
      watched_(watched),
      plainOutput_(standardOutput),
      renderer_(renderer.get()),
      sink_(sinkOf(std::move(renderer), plainOutput_, watched)),
      console_(sink_.get()),
      report_(console_) {}

ConsoleStack::~ConsoleStack() { finish(); }

void ConsoleStack::finish() {
  if (finished_) return;
  finished_ = true;
  console_.flush();
  if (renderer_) renderer_->finish(console_.screen());
  plainOutput_.flush();
}

void ConsoleStack::tellOnStandardError(std::string_view line) const {
  if (line.empty() || watched_) return;
  // The line names files as the user gave them: a name may hold bytes
  // that standard error's terminal would act on.
  standardError_.write(quoteControlBytes(line) + "\n");
}

}  // namespace decktag
