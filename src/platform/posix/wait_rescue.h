#ifndef DECKTAG_PLATFORM_POSIX_WAIT_RESCUE_H_
#define DECKTAG_PLATFORM_POSIX_WAIT_RESCUE_H_

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace decktag {

// For the tests of this folder. Ends a wait that a signal should have
// interrupted but did not within five seconds, so that the test fails instead
// of hanging: `rescue` then serves whatever the waiting call is blocked on. The
// rescuing thread never takes the break's wake-up signal (SIGALRM), which must
// come to the thread that waits. Gone without its five seconds once the
// test is done.
class WaitRescue {
 public:
  explicit WaitRescue(std::function<void()> rescue) {
    sigset_t alarm, old;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &old);
    thread_ = std::thread([this, rescue = std::move(rescue)] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::seconds(5),
                           [this] { return done_; })) {
        lock.unlock();
        rescue();
      }
    });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  ~WaitRescue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  WaitRescue(const WaitRescue&) = delete;
  WaitRescue& operator=(const WaitRescue&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_WAIT_RESCUE_H_
