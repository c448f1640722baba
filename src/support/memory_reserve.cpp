#include "support/memory_reserve.h"

#include <cstdlib>
#include <new>

namespace decktag::memory_reserve {

namespace {

void* reserve = nullptr;

void onFailedAllocation() {
  std::free(reserve);
  reserve = nullptr;
  // What is left of the run ends in the trap; a second failure there has
  // nothing more to give up.
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

bool install() {
  // Not through operator new: even its non-throwing form throws and
  // catches inside, which without memory for the exception aborts.
  if (reserve == nullptr) reserve = std::malloc(kSize);
  if (reserve == nullptr) return false;
  std::set_new_handler(onFailedAllocation);
  return true;
}

bool held() { return reserve != nullptr; }

}  // namespace decktag::memory_reserve
