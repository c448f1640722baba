/*
 * Turns console events into bytes for the buffer, raw or as glyphs, from the text passed in and
 * never from the screen model.
 */
#include "platform/terminal/plain_stream_sink.h"

#include "platform/terminal/cp437.h"

namespace decktag {

void PlainStreamSink::cleared(const ScreenModel&) {}

void PlainStreamSink::moved(const ScreenModel&) {}

void PlainStreamSink::written(const ScreenModel&, std::string_view bytes) {
  if (bytes_ == Bytes::kUnchanged) {
    out_.write(bytes);
    return;
  }
  writeGlyphs(bytes);
}

void PlainStreamSink::writeGlyphs(std::string_view bytes) {
  for (char byte : bytes) {
    // Byte 0x9b goes out as two, c2 a2, so the output can be longer than the text.
    out_.write(cp437Glyph(static_cast<unsigned char>(byte)));
  }
}

void PlainStreamSink::lineEnded(const ScreenModel&) { out_.write("\r\n"); }

void PlainStreamSink::lineWritten(const ScreenModel&, int,
                                  std::string_view text) {
  writeLineBytes(text);
}

void PlainStreamSink::keptLineWritten(const Console&, int,
                                      std::string_view text) {
  writeLineBytes(text);
}

void PlainStreamSink::writeGlyphLine(std::string_view text) {
  writeGlyphs(text);
  // Written past the glyph table: as glyphs, these two bytes would be drawn as symbols and end no
  // line.
  out_.write("\r\n");
}

void PlainStreamSink::beeped(const ScreenModel&) { out_.write("\a"); }

void PlainStreamSink::flush(const ScreenModel&) { out_.flush(); }

}  // namespace decktag
