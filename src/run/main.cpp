#include <cstdio>
#include <new>
#include <string>

#include "native/native_platform.h"
#include "native/native_system.h"
#include "platform/control_bytes.h"
#include "run/conversion_run.h"
#include "run/help_or_version.h"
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
  const std::string commandTail = nativeCommandTail(argc, argv);
  const HelpOrVersion option = helpOrVersionOf(commandTail);
  if (option == HelpOrVersion::kFollowedByWords) {
    std::fputs(followedByWordsMessage(commandTail).c_str(), stderr);
    return exit_status::kStartupMessage;
  }
  if (option != HelpOrVersion::kNone) {
    // Usage or version lost on a full disk or a closed pipe is no
    // answer: it is said where the user still sees it.
    const std::string failure = NativePlatform::writeStandardOutput(
        helpOrVersionText(option, kNativeSystem));
    if (failure.empty()) return exit_status::kNormalEnd;
    std::fputs(("decktag: cannot write standard output: " +
                quoteControlBytes(failure) + "\n")
                   .c_str(),
               stderr);
    return exit_status::kErrorEnd;
  }

  NativePlatform system(argc, argv);
  ConversionRun run(system.platform());
  const int status = run.run();
  ConsoleStack& console = system.consoleStack();
  console.finish();
  console.tellOnStandardError(run.endNotice());
  console.tellAlwaysOnStandardError(run.promptNotice());
  // A screen log that lost lines is no success, but the output deck is
  // the product: a run that ended otherwise says so with its own status.
  if (console.tellScreenLoss() && status == exit_status::kNormalEnd) {
    return exit_status::kScreenLost;
  }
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
