#ifndef DECKTAG_PLATFORM_POSIX_WAIT_AFTER_BREAK_H_
#define DECKTAG_PLATFORM_POSIX_WAIT_AFTER_BREAK_H_

#include <chrono>
#include <optional>

namespace decktag {

// How long, once a break has been requested, the run's output (the
// screen, the output deck's last write-outs) is waited for: half a
// second in all, counted from the first wait after the break, so that
// a reader that keeps reading gets the end and one that has stopped
// cannot hold it.
class WaitAfterBreak {
 public:
  // The milliseconds left of the half second, which starts at the first
  // call; 0 once it is over.
  int millisecondsLeft() {
    const auto now = std::chrono::steady_clock::now();
    if (!giveUpAt_) giveUpAt_ = now + kWait;
    if (now >= *giveUpAt_) return 0;
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(*giveUpAt_ - now).count());
  }
  bool over() { return millisecondsLeft() == 0; }

 private:
  static constexpr std::chrono::milliseconds kWait{500};

  std::optional<std::chrono::steady_clock::time_point> giveUpAt_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_WAIT_AFTER_BREAK_H_
