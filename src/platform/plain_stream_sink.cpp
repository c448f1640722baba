/*
 * Passes console events to a buffer it does not own, in call order and without consulting the
 * screen, so text written after a cursor move simply follows on.
 */
#include "platform/plain_stream_sink.h"

namespace decktag {

void PlainStreamSink::cleared(const ScreenModel&) {}

void PlainStreamSink::moved(const ScreenModel&) {}

void PlainStreamSink::written(const ScreenModel&, std::string_view bytes) {
  out_.write(bytes);
}

void PlainStreamSink::lineEnded(const ScreenModel&) { out_.write("\r\n"); }

void PlainStreamSink::beeped(const ScreenModel&) { out_.write("\a"); }

void PlainStreamSink::flush(const ScreenModel&) { out_.flush(); }

}  // namespace decktag
