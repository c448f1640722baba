#include "lsp/folder_file_system.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_numbers.h"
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

// Wildcards are refused in the names decktag would be given, before the
// system sees them, whatever the folder; in the folder's own name they
// are the characters they are.
TEST(FolderFileSystemTest, RefusesWildcardsOnlyInTheNamesGiven) {
  MemoryFileSystem files;
  files.addFile("/decks/q?dir/VELTRA.FND", "found");
  files.addFile("/decks/s*dir/V*.FND", "refused");
  files.addFile("/decks/s*dir/V?.FND", "refused");
  const struct {
    const char* folder;
    const char* name;
    int error;
  } cases[] = {
      {"/decks/q?dir", "VELTRA.FND", 0},
      {"/decks/s*dir", "V*.FND", error::kBadFileName},
      {"/decks/s*dir", "V?.FND", error::kBadFileName},
      {"/decks", "s*dir/V?.FND", error::kBadFileName},
  };
  for (const auto& c : cases) {
    FolderFileSystem inFolder(files, c.folder, kPosixPaths);
    PlatformResult<std::unique_ptr<InputFile>> read =
        inFolder.openForReading(c.name, OpenRole::kTrialOpen);
    PlatformResult<std::unique_ptr<OutputFile>> written =
        inFolder.openForWriting(c.name, std::nullopt);
    EXPECT_EQ(read.ok() ? 0 : read.error().number(), c.error) << c.name;
    EXPECT_EQ(written.ok() ? 0 : written.error().number(), c.error) << c.name;
  }
}

}  // namespace
}  // namespace decktag
