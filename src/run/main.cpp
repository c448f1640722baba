#include <cstdio>
#include <new>

#include "platform/posix/system_platform.h"
#include "run/conversion_run.h"
#include "support/exit_status.h"
#include "support/memory_reserve.h"

namespace {

// Before the screen exists, running out of memory can only be said on
// standard error.
int outOfMemory() {
  std::fputs("decktag: Out of memory\n", stderr);
  return decktag::exit_status::kErrorEnd;
}

}  // namespace

int main(int argc, char** argv) {
  if (!decktag::memory_reserve::install()) return outOfMemory();
  // The run ends every failed allocation of its own in the trap.
  try {
    decktag::SystemPlatform system(argc, argv);
    int status = decktag::ConversionRun(system.platform()).run();
    system.finish();
    return status;
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}
