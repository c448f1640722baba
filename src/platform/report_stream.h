#ifndef DECKTAG_PLATFORM_REPORT_STREAM_H_
#define DECKTAG_PLATFORM_REPORT_STREAM_H_

#include <string_view>

namespace decktag {

// Standard output as a plain stream of characters, for the fatal report,
// the key prompt and "*Break*". It goes on where the screen's cursor is;
// every line end is carriage return and line feed.
class ReportStream {
 public:
  virtual ~ReportStream() = default;
  virtual void write(std::string_view text) = 0;
  virtual void endLine() = 0;
  // Brings everything written so far out to the user. False once
  // standard output has lost anything meant for the user: what was
  // written may never have been seen.
  virtual bool flush() = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_REPORT_STREAM_H_
