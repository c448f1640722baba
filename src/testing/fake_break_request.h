#ifndef DECKTAG_TESTING_FAKE_BREAK_REQUEST_H_
#define DECKTAG_TESTING_FAKE_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// Requested from its `requestAtLook`-th look on; never when that is 0.
class FakeBreakRequest : public BreakRequest {
 public:
  bool requested() const override {
    ++looks;
    return requestAtLook > 0 && looks >= requestAtLook;
  }
  int exitStatus() const override { return status; }
  bool fromKeyboard() const override { return status == kKeyboardStatus; }

  int requestAtLook = 0;
  // 130 for Ctrl-C; any other status stands for an end asked for from
  // outside.
  int status = kKeyboardStatus;
  mutable int looks = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_BREAK_REQUEST_H_
