#ifndef DECKTAG_PLATFORM_FILE_WAITS_H_
#define DECKTAG_PLATFORM_FILE_WAITS_H_

#include <functional>
#include <utility>

#include "platform/break_request.h"

namespace decktag {

// What a file system does about an open or a read that waits (for a
// FIFO's writer, for the next bytes of a pipe or a terminal): a break
// that has been requested gives the wait up, so that the run can act on
// it, and the screen is brought up to date before the run waits, so
// that the user sees what it waits with.
class FileWaits {
 public:
  FileWaits() = default;
  explicit FileWaits(const BreakRequest* breakRequest,
                     std::function<void()> redraw = nullptr)
      : breakRequest_(breakRequest), redraw_(std::move(redraw)) {}

  bool breakRequested() const {
    return breakRequest_ && breakRequest_->requested();
  }

  // Just before the run waits, and again when a wait was interrupted by
  // anything but a break.
  void waiting() const {
    if (redraw_) redraw_();
  }

 private:
  const BreakRequest* breakRequest_ = nullptr;
  std::function<void()> redraw_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_WAITS_H_
