#ifndef DECKTAG_PLATFORM_TERMINAL_FRAME_PACING_H_
#define DECKTAG_PLATFORM_TERMINAL_FRAME_PACING_H_

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace decktag {

// When a renderer draws while the run goes on: at most about 30 frames
// a second, and the clock is only looked at once in this many console
// operations, which keeps a fast run from paying for its screen.
class FramePacing {
 public:
  // A monotonic clock.
  using Clock = std::function<std::chrono::milliseconds()>;

  static constexpr int kOperationsPerClockLook = 32;
  static constexpr std::chrono::milliseconds kFrameInterval{33};

  explicit FramePacing(Clock clock) : clock_(std::move(clock)) {}

  // The machine's monotonic clock, the renderers' clock outside tests.
  static std::chrono::milliseconds monotonicNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }

  // Notes one console operation; true when a frame is due.
  bool frameDue() {
    if (++operationsSinceLook_ < kOperationsPerClockLook) return false;
    operationsSinceLook_ = 0;
    return !lastFrame_ || clock_() - *lastFrame_ >= kFrameInterval;
  }

  // Notes `count` console operations at once where none of them would
  // look at the clock, and tells whether it did; else notes none of
  // them, and frameDue() must be asked for each.
  bool notedWithoutLook(int count) {
    if (operationsSinceLook_ + count >= kOperationsPerClockLook) return false;
    operationsSinceLook_ += count;
    return true;
  }

  // Notes that a frame has just been drawn.
  void frameDrawn() {
    operationsSinceLook_ = 0;
    lastFrame_ = clock_();
  }

 private:
  Clock clock_;
  int operationsSinceLook_ = 0;
  std::optional<std::chrono::milliseconds> lastFrame_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_FRAME_PACING_H_
