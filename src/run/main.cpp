#include "platform/posix/process_environment.h"
#include "platform/posix/system_platform.h"
#include "run/conventional_option.h"
#include "run/conversion_run.h"
#include "support/exit_status.h"

int main(int argc, char** argv) {
  using namespace decktag;
  // An option is answered before anything of the screen is touched.
  const ConventionalOption option = conventionalOptionOf(
      ProcessEnvironment(argc, argv, nullptr).commandTail());
  if (option != ConventionalOption::kNone) {
    SystemPlatform::writeStandardOutput(conventionalOptionText(option));
    return exit_status::kNormalEnd;
  }

  SystemPlatform system(argc, argv);
  ConversionRun run(system.platform());
  const int status = run.run();
  system.finish();
  system.tellOnStandardError(run.endNotice());
  return status;
}
