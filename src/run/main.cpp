#include "run/conventional_option.h"
#include "run/conversion_run.h"
#include "run/native_platform.h"
#include "support/exit_status.h"

int main(int argc, char** argv) {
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
