#ifndef DECKTAG_PLATFORM_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_BREAK_REQUEST_H_

namespace decktag {

// The user's request to stop the run (Ctrl-C), noted at any time and
// acted on by the run at its next step.
class BreakRequest {
 public:
  virtual ~BreakRequest() = default;
  virtual bool requested() const = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BREAK_REQUEST_H_
