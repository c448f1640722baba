#ifndef DECKTAG_TESTING_SANITIZED_BUILD_H_
#define DECKTAG_TESTING_SANITIZED_BUILD_H_

namespace decktag {

// Whether this build runs under the address sanitizer, and with it the
// programs it tests. Its runtime needs free descriptors and terabytes of
// address space for its own checks, and its allocator reports a request
// it cannot meet instead of failing it: tests of those limits cannot run.
inline constexpr bool kSanitizedBuild =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer);
#else
    false;
#endif

}  // namespace decktag

#endif  // DECKTAG_TESTING_SANITIZED_BUILD_H_
