#ifndef DECKTAG_PLATFORM_PLATFORM_ERROR_H_
#define DECKTAG_PLATFORM_PLATFORM_ERROR_H_

#include <cassert>
#include <optional>
#include <utility>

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
class PlatformResult {
 public:
  PlatformResult(T value) : value_(std::move(value)) {}   // NOLINT: implicit
  PlatformResult(PlatformError error) : error_(error) {}  // NOLINT: implicit

  bool ok() const { return error_.ok(); }
  PlatformError error() const { return error_; }

  // requires: ok()
  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }

 private:
  std::optional<T> value_;
  PlatformError error_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_PLATFORM_ERROR_H_
