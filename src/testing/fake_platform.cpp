/*
 * Seeds the memory file system so that runs find their data file.
 */
#include "testing/fake_platform.h"

#include "dictionary/data_file_builder.h"

namespace decktag {

FakePlatform::FakePlatform() {
  files.addFile("VELTRA.FND", data_file_builder::dataFileBytes({""}));
}

}  // namespace decktag
