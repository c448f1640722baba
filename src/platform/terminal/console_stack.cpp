/*
 * Wires the console through a sink to the counted standard output: a renderer is handed that
 * output directly, a plain stream writes through the buffer. Ending empties these layers from the
 * console down to the buffer, and only then is the loss count complete. Lines for standard error
 * pass by the console and the buffer.
 */
#include "platform/terminal/console_stack.h"

#include <string>
#include <utility>

#include "platform/byte_output.h"
#include "platform/control_bytes.h"
#include "platform/terminal/plain_stream_sink.h"
#include "platform/terminal/screen_renderer.h"

namespace decktag {

ConsoleStack::ConsoleStack(ByteOutput& standardOutput,
                           ByteOutput& standardError, bool watched,
                           const RendererMaker& makeRenderer)
    : standardOutput_(standardOutput),
      standardError_(standardError),
      watched_(watched),
      plainOutput_(standardOutput_),
      sink_(makeSink(makeRenderer)),
      console_(sink_.get()),
      report_(console_) {}

ConsoleStack::~ConsoleStack() { finish(); }

std::unique_ptr<ConsoleSink> ConsoleStack::makeSink(
    const RendererMaker& makeRenderer) {
  std::unique_ptr<ScreenRenderer> renderer =
      makeRenderer ? makeRenderer(standardOutput_) : nullptr;
  // The sink takes over ownership; this pointer only lets finish() reach the renderer. It is
  // declared before sink_, so its null initializer cannot overwrite the value set here.
  renderer_ = renderer.get();
  if (renderer) return renderer;
  return std::make_unique<PlainStreamSink>(
      plainOutput_, watched_ ? PlainStreamSink::Bytes::kAsGlyphs
                             : PlainStreamSink::Bytes::kUnchanged);
}

void ConsoleStack::finish() {
  if (finished_) return;
  finished_ = true;
  console_.flush();
  if (renderer_) renderer_->finish(console_.screen());
  plainOutput_.flush();
}

void ConsoleStack::tellOnStandardError(std::string_view line) {
  if (watched_) return;
  tellAlwaysOnStandardError(line);
}

std::string ConsoleStack::screenLossLine() const {
  // Ten lines of 11 bytes into room for 30: the third write loses 3, the seven held back after it
  // add 77, so the line says 80 of 110.
  const OutputLoss loss = standardOutput_.loss();
  if (loss.bytes == 0) return {};
  return "decktag: cannot write standard output: " + loss.reason + " (" +
         std::to_string(loss.bytes) + " of " +
         std::to_string(standardOutput_.offered()) +
         " bytes of screen text lost)";
}

bool ConsoleStack::tellScreenLoss() {
  const std::string line = screenLossLine();
  tellAlwaysOnStandardError(line);
  return !line.empty();
}

void ConsoleStack::tellAlwaysOnStandardError(std::string_view line) {
  // No loss gives an empty line, which must not leave a bare line feed on standard error.
  if (line.empty()) return;
  // The line names files as the user gave them: a name may hold bytes
  // that standard error's terminal would act on.
  standardError_.write(quoteControlBytes(line) + "\n");
}

std::optional<FileIdentity> ConsoleStack::identity(
    StandardStream stream) const {
  return stream == StandardStream::kOutput ? standardOutput_.identity()
                                           : standardError_.identity();
}

void ConsoleStack::shut(StandardStream stream) {
  if (stream == StandardStream::kOutput) {
    standardOutput_.shut();
  } else {
    standardError_.shut();
  }
}

}  // namespace decktag
