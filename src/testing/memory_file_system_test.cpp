/*
 * Checks how failures planted by name and by number combine over a run of opens for reading and
 * writing, and that none of them leaves a file counted as open.
 */
#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_numbers.h"

namespace decktag {
namespace {

// Which of a run of opens fail, and with which number: the planted
// failures are what the in-memory run tests count on.
TEST(MemoryFileSystemTest, PlantedOpenFailures) {
  MemoryFileSystem files;
  files.addFile("IN", "A\r\n");
  files.addFile("LOCKED", "B\r\n");
  files.failOpen("LOCKED", error::kPermissionDenied);
  files.failNthOpen(2, error::kDeviceIoError);
  files.failNthOpen(4, error::kTooManyFiles);

  std::vector<int> numbers;
  auto open = [&](const std::string& name, bool forWriting) {
    // Stays at number 0 when the open succeeds.
    PlatformError failure;
    if (forWriting) {
      auto opened = files.openForWriting(name, std::nullopt);
      if (!opened.ok()) failure = opened.error();
    } else {
      auto opened = files.openForReading(name, OpenRole::kCardDeck);
      if (!opened.ok()) failure = opened.error();
    }
    numbers.push_back(failure.number());
  };
  // Opens 2 and 4 fail by number, 3 and 6 by name. The fourth fails before "OUT" is created, so
  // the fifth creates it and succeeds.
  open("IN", false);
  open("IN", false);
  open("LOCKED", false);
  open("OUT", true);
  open("OUT", true);
  open("LOCKED", true);
  EXPECT_EQ(numbers, (std::vector<int>{
                         0, error::kDeviceIoError, error::kPermissionDenied,
                         error::kTooManyFiles, 0, error::kPermissionDenied}));
  // Each opened file was destroyed at the end of its branch in the lambda, which counted it down
  // without a close.
  EXPECT_EQ(files.openFiles(), 0);
  EXPECT_EQ(files.contents("LOCKED"), "B\r\n");
}

}  // namespace
}  // namespace decktag
