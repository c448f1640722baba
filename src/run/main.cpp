#include "platform/posix/system_platform.h"
#include "run/conversion_run.h"

int main(int argc, char** argv) {
  decktag::SystemPlatform system(argc, argv);
  int status = decktag::ConversionRun(system.platform()).run();
  system.finish();
  return status;
}
