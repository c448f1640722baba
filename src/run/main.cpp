#include "platform/native_platform.h"
#include "run/conversion_run.h"

int main(int argc, char** argv) {
  decktag::NativePlatform system(argc, argv);
  int status = decktag::ConversionRun(system.platform()).run();
  system.finish();
  return status;
}
