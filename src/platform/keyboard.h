#ifndef DECKTAG_PLATFORM_KEYBOARD_H_
#define DECKTAG_PLATFORM_KEYBOARD_H_

namespace decktag {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Standard input and standard output are both the user's terminal.
  virtual bool interactive() const = 0;
  // Throws away every key press typed so far.
  virtual void discardWaiting() = 0;
  // Waits for one key press without showing it.
  virtual void waitForKey() = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_KEYBOARD_H_
