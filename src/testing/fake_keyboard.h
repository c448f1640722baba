#ifndef DECKTAG_TESTING_FAKE_KEYBOARD_H_
#define DECKTAG_TESTING_FAKE_KEYBOARD_H_

#include "platform/keyboard.h"
#include "testing/transcript.h"

namespace decktag {

// A keyboard whose key is always there at once; it counts what it was
// asked for.
class FakeKeyboard : public Keyboard {
 public:
  explicit FakeKeyboard(Transcript& transcript) : transcript_(transcript) {}

  bool interactive() const override { return isInteractive; }
  void discardWaiting() override {
    ++discards;
    transcript_.push_back("key discard");
  }
  void waitForKey() override {
    ++waits;
    transcript_.push_back("key wait");
  }

  bool isInteractive = false;
  int discards = 0;
  int waits = 0;

 private:
  Transcript& transcript_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_KEYBOARD_H_
