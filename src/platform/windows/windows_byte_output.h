#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_

#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Writes to an open handle, standard output in the program, byte for
// byte: no carriage return is ever added before a line feed. Partial
// writes are carried on; any failure (a closed pipe, no standard output
// at all) drops the rest of the bytes, since the conversion must go on
// without its screen.
class WindowsByteOutput : public ByteOutput {
 public:
  explicit WindowsByteOutput(void* handle) : handle_(handle) {}

  void write(std::string_view bytes) override;
  bool failed() const override { return failed_; }
  // The same, telling whether every byte was written; GetLastError says
  // why not.
  bool writeAll(std::string_view bytes);

 private:
  void* handle_;
  bool failed_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_
