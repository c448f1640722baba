#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Writes to an open handle, standard output in the program, byte for
// byte: no carriage return is ever added before a line feed. Partial
// writes are carried on; any failure (a closed pipe, a full disk, no
// standard output at all) drops the rest of the bytes, since the
// conversion must go on without its screen, and is kept count of.
class WindowsByteOutput : public ByteOutput {
 public:
  explicit WindowsByteOutput(void* handle) : handle_(handle) {}

  void write(std::string_view bytes) override;
  bool failed() const override { return loss_.bytes > 0; }
  OutputLoss loss() const override { return loss_; }
  // Nothing for a console, a pipe or NUL.
  std::optional<FileIdentity> identity() const override;
  // Writes every byte or tells how many were given up; GetLastError
  // says why.
  std::size_t writeAll(std::string_view bytes);

 private:
  void* handle_;
  OutputLoss loss_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_OUTPUT_H_
