#ifndef DECKTAG_PLATFORM_PLATFORM_ERROR_H_
#define DECKTAG_PLATFORM_PLATFORM_ERROR_H_

#include "platform/value_or_error.h"

namespace decktag {

// What the platform reports when an operation fails: the error number
// the failure stands for (error_numbers.h). It tells what went wrong,
// not where in the run: the component that asked knows that, and turns
// the failure into a RunError with its own location.
class PlatformError {
 public:
  PlatformError() = default;
  explicit PlatformError(int number) : number_(number) {}

  static PlatformError none() { return PlatformError(); }

  bool ok() const { return number_ == 0; }
  int number() const { return number_; }

  friend bool operator==(PlatformError, PlatformError) = default;

 private:
  int number_ = 0;
};

// Either a value or the PlatformError that kept the platform from
// producing one.
template <class T>
using PlatformResult = ValueOrError<T, PlatformError>;

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_PLATFORM_ERROR_H_
