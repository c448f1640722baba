#ifndef DECKTAG_PLATFORM_TERMINAL_ACCOUNTED_OUTPUT_H_
#define DECKTAG_PLATFORM_TERMINAL_ACCOUNTED_OUTPUT_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Standard output or standard error as the console stack writes it.
// Every byte offered is counted, and what the system's output gave up
// of it, so that the end of the run can tell how much of the screen's
// text was lost and why. From the first loss on nothing more is handed
// on: a screen log on a disk that filled up holds the text whole up to
// where it ends, with no hole where space came free again.
//
// A stream found to be one of the run's files is shut: it takes nothing
// more, and what is offered to it then is neither written nor lost.
class AccountedOutput final : public ByteOutput {
 public:
  explicit AccountedOutput(ByteOutput& target) : target_(target) {}

  void write(std::string_view bytes) override;
  bool failed() const override { return target_.failed(); }
  // The target's loss and its reason, with everything offered since.
  OutputLoss loss() const override;
  std::optional<FileIdentity> identity() const override {
    return target_.identity();
  }

  void shut() { shut_ = true; }
  bool isShut() const { return shut_; }
  // Every byte offered while the stream was open.
  std::uint64_t offered() const { return offered_; }

 private:
  ByteOutput& target_;
  std::uint64_t offered_ = 0;
  // Offered after the target had lost bytes, and never handed to it.
  std::uint64_t held_ = 0;
  bool shut_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_ACCOUNTED_OUTPUT_H_
