#ifndef DECKTAG_TESTING_FAKE_REPORT_STREAM_H_
#define DECKTAG_TESTING_FAKE_REPORT_STREAM_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/report_stream.h"
#include "testing/transcript.h"

namespace decktag {

// Standard output as the report sees it: like the program's report
// stream, it writes through the console, so that the report lands on
// the screen model at the cursor, and it records besides. `text` holds
// every byte written, line ends as carriage return and line feed.
class FakeReportStream : public ReportStream {
 public:
  FakeReportStream(Transcript& transcript, Console& console)
      : transcript_(transcript), console_(console) {}

  void write(std::string_view bytes) override {
    text += bytes;
    transcript_.push_back("report " + std::string(bytes));
    console_.write(bytes);
  }
  void endLine() override {
    text += "\r\n";
    transcript_.push_back("report endLine");
    console_.endLine();
  }
  bool flush() override {
    flushedSize = text.size();
    transcript_.push_back("report flush");
    console_.flush();
    return !lost;
  }

  std::string text;
  // Standard output has lost bytes: every flush tells so.
  bool lost = false;
  // How much of `text` had been flushed at the last flush.
  std::size_t flushedSize = 0;

 private:
  Transcript& transcript_;
  Console& console_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_REPORT_STREAM_H_
