#include "run/conversion_run.h"
#include "run/native_platform.h"

int main(int argc, char** argv) {
  decktag::NativePlatform system(argc, argv);
  int status = decktag::ConversionRun(system.platform()).run();
  system.finish();
  return status;
}
