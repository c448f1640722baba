#ifndef DECKTAG_TESTING_RECORDING_CONSOLE_SINK_H_
#define DECKTAG_TESTING_RECORDING_CONSOLE_SINK_H_

#include <new>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_sink.h"
#include "platform/screen_model.h"
#include "testing/transcript.h"

namespace decktag {

// Notes every operation that reaches the console besides its screen
// model: "console clear", "console move ROW,COLUMN", "console write
// BYTES", "console endLine", "console beep" and "console flush".
class RecordingConsoleSink : public ConsoleSink {
 public:
  explicit RecordingConsoleSink(Transcript& transcript)
      : transcript_(transcript) {}

  void cleared(const ScreenModel&) override { note("clear"); }
  void moved(const ScreenModel& screen) override {
    note("move " + std::to_string(screen.row()) + "," +
         std::to_string(screen.column()));
  }
  void written(const ScreenModel&, std::string_view bytes) override {
    noteWrite(bytes);
  }
  void lineEnded(const ScreenModel&) override { note("endLine"); }
  // A whole line is noted as the move, the write and the line end it
  // stands for, so a transcript reads the same either way.
  void lineWritten(const ScreenModel&, int row,
                   std::string_view text) override {
    noteLine(row, text);
  }
  // Only the cursor of a move is noted, and the model is up to date
  // before every move: a kept line need not reach it.
  void keptLineWritten(const Console&, int row,
                       std::string_view text) override {
    noteLine(row, text);
  }
  void beeped(const ScreenModel&) override {
    ++beeps;
    note("beep");
  }
  void flush(const ScreenModel&) override { note("flush"); }

  int beeps = 0;
  // The first write that holds this text finds no memory.
  std::string outOfMemoryAt;

 private:
  void noteLine(int row, std::string_view text) {
    note("move " + std::to_string(row) + ",1");
    if (!text.empty()) noteWrite(text);
    note("endLine");
  }
  void noteWrite(std::string_view bytes) {
    if (!outOfMemoryAt.empty() &&
        bytes.find(outOfMemoryAt) != std::string_view::npos) {
      outOfMemoryAt.clear();
      throw std::bad_alloc();
    }
    note("write " + std::string(bytes));
  }
  void note(std::string event) { transcript_.push_back("console " + event); }
  Transcript& transcript_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_RECORDING_CONSOLE_SINK_H_
