#include "lsp/folder_file_system.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_file_system.h"

namespace decktag {
namespace {

// A name is taken as decktag started in the folder takes it: relative
// names inside the folder, others as they are; on Windows a name from
// the root directory is on the folder's drive.
TEST(FolderFileSystemTest, TakesRelativeNamesInsideTheFolder) {
  MemoryFileSystem files;
  const struct {
    const char* folder;
    PathConventions conventions;
    const char* name;
    const char* opened;
  } cases[] = {
      {"/decks", kPosixPaths, "VELTRA.FND", "/decks/VELTRA.FND"},
      {"/decks", kPosixPaths, "bin/VELTRA.FND", "/decks/bin/VELTRA.FND"},
      {"/", kPosixPaths, "VELTRA.FND", "/VELTRA.FND"},
      {"/decks", kPosixPaths, "/tools/VELTRA.FND", "/tools/VELTRA.FND"},
      {".", kPosixPaths, "VELTRA.FND", "VELTRA.FND"},
      {"D:\\decks", kWindowsPaths, "VELTRA.FND", "D:\\decks\\VELTRA.FND"},
      {"D:\\", kWindowsPaths, "VELTRA.FND", "D:\\VELTRA.FND"},
      {"D:\\decks", kWindowsPaths, "\\VELTRA.FND", "D:\\VELTRA.FND"},
      {"D:\\decks", kWindowsPaths, "C:\\T\\VELTRA.FND", "C:\\T\\VELTRA.FND"},
      {"D:\\decks", kWindowsPaths, "\\\\srv\\s\\VELTRA.FND",
       "\\\\srv\\s\\VELTRA.FND"},
  };
  for (const auto& c : cases) {
    FolderFileSystem inFolder(files, c.folder, c.conventions);
    EXPECT_EQ(inFolder.nameInFolder(c.name), c.opened)
        << c.name << " in " << c.folder;
  }
}

}  // namespace
}  // namespace decktag
