/*
 * Turns console events into buffered output in call order, with nothing sent for clears or cursor
 * moves.
 */
#include "platform/glyph_stream_sink.h"

#include "platform/cp437.h"

namespace decktag {

void GlyphStreamSink::cleared(const ScreenModel&) {}

void GlyphStreamSink::moved(const ScreenModel&) {}

void GlyphStreamSink::written(const ScreenModel&, std::string_view bytes) {
  for (char byte : bytes) {
    // Without the cast, bytes from 128 up could be passed as negative numbers.
    out_.write(cp437Glyph(static_cast<unsigned char>(byte)));
  }
}

void GlyphStreamSink::lineEnded(const ScreenModel&) { out_.write("\r\n"); }

void GlyphStreamSink::beeped(const ScreenModel&) { out_.write("\a"); }

void GlyphStreamSink::flush(const ScreenModel&) { out_.flush(); }

}  // namespace decktag
