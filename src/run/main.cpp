#include <cstdio>
#include <new>

#include "run/conventional_option.h"
#include "run/conversion_run.h"
#include "run/native_platform.h"
#include "support/exit_status.h"
#include "support/memory_reserve.h"

namespace {

// Before the screen exists, running out of memory can only be said on
// standard error.
int outOfMemory() {
  std::fputs("decktag: Out of memory\n", stderr);
  return decktag::exit_status::kErrorEnd;
}

int runProgram(int argc, char** argv) {
  using namespace decktag;
  // An option is answered before anything of the screen is touched.
  const ConventionalOption option =
      conventionalOptionOf(nativeCommandTail(argc, argv));
  if (option != ConventionalOption::kNone) {
    NativePlatform::writeStandardOutput(conventionalOptionText(option));
    return exit_status::kNormalEnd;
  }

  NativePlatform system(argc, argv);
  ConversionRun run(system.platform());
  const int status = run.run();
  system.finish();
  system.tellOnStandardError(run.endNotice());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (!decktag::memory_reserve::install()) return outOfMemory();
  // The run ends every failed allocation of its own in the trap.
  try {
    return runProgram(argc, argv);
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}
