#ifndef DECKTAG_PLATFORM_CONSOLE_REPORT_STREAM_H_
#define DECKTAG_PLATFORM_CONSOLE_REPORT_STREAM_H_

#include <string_view>

#include "platform/report_stream.h"

namespace decktag {

class Console;

// The report stream on top of the console: its text goes on at the
// screen's cursor and each line end is the console's own, which the
// redirected console writes as carriage return and line feed. Passing
// through the console keeps the report in order with everything else
// on standard output and keeps the screen model the one picture of
// what the user sees.
class ConsoleReportStream : public ReportStream {
 public:
  explicit ConsoleReportStream(Console& console) : console_(console) {}

  void write(std::string_view text) override;
  void endLine() override;
  bool flush() override;

 private:
  Console& console_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONSOLE_REPORT_STREAM_H_
