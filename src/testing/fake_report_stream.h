#ifndef DECKTAG_TESTING_FAKE_REPORT_STREAM_H_
#define DECKTAG_TESTING_FAKE_REPORT_STREAM_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/report_stream.h"
#include "testing/transcript.h"

namespace decktag {

// Standard output as the report sees it. `text` holds every byte
// written, line ends as carriage return and line feed.
class FakeReportStream : public ReportStream {
 public:
  explicit FakeReportStream(Transcript& transcript) : transcript_(transcript) {}

  void write(std::string_view bytes) override {
    text += bytes;
    transcript_.push_back("report " + std::string(bytes));
  }
  void endLine() override {
    text += "\r\n";
    transcript_.push_back("report endLine");
  }
  void flush() override {
    flushedSize = text.size();
    transcript_.push_back("report flush");
  }

  std::string text;
  // How much of `text` had been flushed at the last flush.
  std::size_t flushedSize = 0;

 private:
  Transcript& transcript_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_REPORT_STREAM_H_
