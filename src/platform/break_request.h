#ifndef DECKTAG_PLATFORM_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_BREAK_REQUEST_H_

namespace decktag {

// A request to stop the run, noted at any time and acted on by the run
// at its next step: Ctrl-C at the keyboard, or an end asked for from
// outside (the process told to terminate, the terminal hung up, a time
// limit reached).
class BreakRequest {
 public:
  // The status of a process stopped by Ctrl-C.
  static constexpr int kKeyboardStatus = 130;

  virtual ~BreakRequest() = default;
  virtual bool requested() const = 0;
  // The exit status the process ends with after the break: 130 for
  // Ctrl-C, another number for each other kind of request.
  virtual int exitStatus() const = 0;
  // Whether the user asked at the keyboard, so that someone is there to
  // answer the key prompt that follows the break.
  virtual bool fromKeyboard() const = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BREAK_REQUEST_H_
