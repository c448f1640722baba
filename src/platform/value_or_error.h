#ifndef DECKTAG_PLATFORM_VALUE_OR_ERROR_H_
#define DECKTAG_PLATFORM_VALUE_OR_ERROR_H_

#include <cassert>
#include <optional>
#include <utility>

namespace decktag {

// Either a value or the error that kept a step from producing one. An
// `Error` tells success by ok(); a default-constructed one is success.
template <class T, class Error>
class ValueOrError {
 public:
  ValueOrError(T value) : value_(std::move(value)) {}  // NOLINT: implicit
  ValueOrError(Error error) : error_(error) {}         // NOLINT: implicit

  bool ok() const { return error_.ok(); }
  const Error& error() const { return error_; }

  // The value and its members require ok().
  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::optional<T> value_;
  Error error_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_VALUE_OR_ERROR_H_
