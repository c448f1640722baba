#ifndef DECKTAG_SUPPORT_RUN_ERROR_H_
#define DECKTAG_SUPPORT_RUN_ERROR_H_

#include <cstdint>

#include "platform/platform_error.h"
#include "platform/value_or_error.h"

namespace decktag {

// Identifies the step that failed. The fatal report prints it as two
// halves of four hexadecimal digits; the same step always reports the
// same location.
struct ErrorLocation {
  std::uint16_t high = 0;
  std::uint16_t low = 0;
  friend bool operator==(ErrorLocation, ErrorLocation) = default;
};

// What a failing step reports: an error number (1 to 255) and where it
// arose. A default-constructed RunError means success.
class RunError {
 public:
  RunError() = default;
  RunError(int number, ErrorLocation where)
      : number_(static_cast<std::uint8_t>(number)), location_(where) {}

  static RunError none() { return RunError(); }
  // A failure the platform reported, at `where`: the step that met it.
  // No failure stays no failure, with no location.
  static RunError from(PlatformError failure, ErrorLocation where) {
    return failure.ok() ? none() : RunError(failure.number(), where);
  }

  bool ok() const { return number_ == 0; }
  int number() const { return number_; }
  ErrorLocation location() const { return location_; }

  friend bool operator==(const RunError&, const RunError&) = default;

 private:
  std::uint8_t number_ = 0;
  ErrorLocation location_;
};

// Either a value or the RunError that kept a step from producing one.
template <class T>
using Result = ValueOrError<T, RunError>;

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_RUN_ERROR_H_
