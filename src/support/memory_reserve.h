#ifndef DECKTAG_SUPPORT_MEMORY_RESERVE_H_
#define DECKTAG_SUPPORT_MEMORY_RESERVE_H_

#include <cstddef>

// Memory kept back for the end of a run. When an allocation fails, the
// reserve is given up before std::bad_alloc is thrown: the exception
// itself, and the trap that reports it and closes the decks, need
// memory too, and without it the C++ runtime would abort.
namespace decktag::memory_reserve {

inline constexpr std::size_t kSize = std::size_t{64} * 1024;

// Sets the reserve aside and makes failed allocations draw on it. False
// when not even the reserve can be had.
bool install();

// Whether the reserve is still there, untouched by a failed allocation.
bool held();

}  // namespace decktag::memory_reserve

#endif  // DECKTAG_SUPPORT_MEMORY_RESERVE_H_
