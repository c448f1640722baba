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

  int requestAtLook = 0;
  mutable int looks = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_BREAK_REQUEST_H_
