/*
 * Pins the mapping from system codes to error numbers with tables of cases, one for opening and
 * one for reading and writing, plus two checks for closing. The expected numbers are written out
 * as literals, so a change to a named constant shows up here as well.
 */
#include "platform/windows/windows_error_mapping.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace decktag {
namespace {

TEST(WindowsErrorMappingTest, OpenFailuresByCauseAndRole) {
  struct Case {
    DWORD code;
    int card;
    int output;
    int data;
  };
  // The three numbers differ only where the role decides: a file not found, too many open files
  // and a full disk give 53, 67 or 75. Every other cause gives the same number for all roles.
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, 53, 67, 75},
      {ERROR_PATH_NOT_FOUND, 76, 76, 76},
      {ERROR_INVALID_DRIVE, 76, 76, 76},
      {ERROR_BAD_NETPATH, 76, 76, 76},
      {ERROR_ACCESS_DENIED, 75, 75, 75},
      {ERROR_SHARING_VIOLATION, 70, 70, 70},
      {ERROR_LOCK_VIOLATION, 70, 70, 70},
      {ERROR_WRITE_PROTECT, 70, 70, 70},
      {ERROR_INVALID_NAME, 64, 64, 64},
      {ERROR_FILENAME_EXCED_RANGE, 64, 64, 64},
      {ERROR_BAD_UNIT, 68, 68, 68},
      {ERROR_OUT_OF_PAPER, 27, 27, 27},
      {ERROR_WRITE_FAULT, 25, 25, 25},
      {ERROR_NOT_READY, 71, 71, 71},
      {ERROR_UNRECOGNIZED_MEDIA, 72, 72, 72},
      {ERROR_SEM_TIMEOUT, 24, 24, 24},
      {ERROR_CRC, 57, 57, 57},
      {ERROR_GEN_FAILURE, 57, 57, 57},
      {ERROR_NOT_ENOUGH_MEMORY, 7, 7, 7},
      {ERROR_TOO_MANY_OPEN_FILES, 53, 67, 75},
      {ERROR_DISK_FULL, 53, 67, 75},
  };
  for (const Case& c : cases) {
    // The code is added to each message because all rows share these lines, and a failure would
    // not otherwise tell which row it came from.
    EXPECT_EQ(windowsOpenFailureNumber(OpenRole::kCardDeck, c.code), c.card)
        << c.code;
    EXPECT_EQ(windowsOpenFailureNumber(OpenRole::kOutputDeck, c.code), c.output)
        << c.code;
    EXPECT_EQ(windowsOpenFailureNumber(OpenRole::kDataFile, c.code), c.data)
        << c.code;
  }
}

TEST(WindowsErrorMappingTest, ReadAndWriteFailuresOnDisksAndDevices) {
  struct Case {
    DWORD code;
    int diskRead;
    int diskWrite;
  };
  // Reading and writing part ways only in the first three rows, where a write finds the disk full
  // (61) and a read has a plain I/O error (57). Code 0 is the write that stored nothing.
  const Case cases[] = {
      {0, 57, 61},
      {ERROR_DISK_FULL, 57, 61},
      {ERROR_HANDLE_DISK_FULL, 57, 61},
      {ERROR_LOCK_VIOLATION, 70, 70},
      {ERROR_SHARING_VIOLATION, 70, 70},
      {ERROR_ACCESS_DENIED, 75, 75},
      {ERROR_WRITE_PROTECT, 70, 70},
      {ERROR_NOT_READY, 71, 71},
      {ERROR_CRC, 57, 57},
      {ERROR_INVALID_HANDLE, 57, 57},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowsReadFailureNumber(c.code, FileKind::kDisk), c.diskRead)
        << c.code;
    EXPECT_EQ(windowsWriteFailureNumber(c.code, FileKind::kDisk), c.diskWrite)
        << c.code;
    // A pipe or a character device fails as a device, whatever the cause.
    EXPECT_EQ(windowsReadFailureNumber(c.code, FileKind::kDevice), 57)
        << c.code;
    EXPECT_EQ(windowsWriteFailureNumber(c.code, FileKind::kDevice), 57)
        << c.code;
  }
  // A close takes no file kind; a full disk keeps its number 61 here and an unrelated code falls
  // to 57.
  EXPECT_EQ(windowsCloseFailureNumber(ERROR_DISK_FULL), 61);
  EXPECT_EQ(windowsCloseFailureNumber(ERROR_INVALID_HANDLE), 57);
}

}  // namespace
}  // namespace decktag
