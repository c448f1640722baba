#ifndef DECKTAG_PLATFORM_POSIX_POSIX_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_BYTE_OUTPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_output.h"
#include "platform/posix/wait_after_break.h"

namespace decktag {

class BreakRequest;

// Writes to an open file descriptor, standard output in the program.
// Partial writes are carried on, and a descriptor that takes nothing
// now (one set non-blocking by whoever shares it) is waited for, so no
// byte is lost while the run goes on; any other failure (a closed pipe,
// a vanished terminal, a full disk) drops the rest of the bytes, since
// the conversion must go on without its screen, and is kept count of.
//
// A wait for the descriptor ends when `breakRequest` is requested, and
// from then on the descriptor is waited for half a second in all:
// what it has not taken by then is given up, so that an output nobody
// reads cannot hold the end of the run.
class PosixByteOutput : public ByteOutput {
 public:
  explicit PosixByteOutput(int fd, const BreakRequest* breakRequest = nullptr)
      : fd_(fd), breakRequest_(breakRequest) {}

  void write(std::string_view bytes) override;
  bool failed() const override { return loss_.bytes > 0; }
  OutputLoss loss() const override { return loss_; }
  // Nothing for a character device: a terminal or /dev/null keeps
  // nothing of what is written to it.
  std::optional<FileIdentity> identity() const override;

 private:
  // How many bytes were given up, with the reason in `lossReason_`.
  std::size_t writeAll(std::string_view bytes);
  bool broken() const;
  // Whether the descriptor takes bytes, waiting until it does; after a
  // break only until the short time left for the screen's end is over.
  bool writable();
  // The longest wait now allowed in milliseconds, -1 for no limit.
  int waitLimit();

  int fd_;
  const BreakRequest* breakRequest_;
  WaitAfterBreak afterBreak_;
  OutputLoss loss_;
  // Why the last write gave up its bytes.
  std::string lossReason_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_BYTE_OUTPUT_H_
