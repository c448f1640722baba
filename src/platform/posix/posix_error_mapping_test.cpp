/*
 * Tables pair errno values with the numbers expected from the open, read, write and close
 * mappings. The expected values are written as plain numbers, not taken from the error constants,
 * so a changed constant fails here as well as a changed rule.
 */
#include "platform/posix/posix_error_mapping.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace decktag {
namespace {

constexpr OpenRole kCard = OpenRole::kCardDeck;
constexpr OpenRole kOutput = OpenRole::kOutputDeck;
constexpr OpenRole kData = OpenRole::kDataFile;
constexpr OpenRole kTrial = OpenRole::kTrialOpen;

TEST(ErrnoMappingTest, OpenFailures) {
  struct Case {
    OpenRole role;
    int errorCode;
    bool directoryExists;
    int expected;
  };
  // The order of the checks in posixOpenFailureNumber shows in these rows. ENOTDIR gives 76 even
  // with the directory present, because it is decided before that flag is looked at, while ENOENT
  // depends on the flag: for the card deck 53 with the directory, 76 without. Causes with no rule
  // of their own, such as EIO, fall to the role's number: 53, 67 or 75. EMFILE does so too except
  // for a trial open, where it gives 67 instead of the 75 that ENOENT gives.
  const Case cases[] = {
      // The card deck.
      {kCard, ENOENT, true, 53},
      {kCard, ENOENT, false, 76},
      {kCard, ENOTDIR, true, 76},
      {kCard, EACCES, true, 75},
      {kCard, EPERM, true, 75},
      {kCard, EISDIR, true, 75},
      {kCard, EBUSY, true, 70},
      {kCard, ETXTBSY, true, 70},
      {kCard, EWOULDBLOCK, true, 70},  // locked by another decktag
      {kCard, EROFS, true, 70},
      {kCard, ENAMETOOLONG, true, 64},
      {kCard, EMFILE, true, 53},
      {kCard, ENFILE, true, 53},
      {kCard, ELOOP, true, 53},
      {kCard, EIO, true, 53},
      // The output deck.
      {kOutput, ENOENT, false, 76},
      {kOutput, ENOTDIR, true, 76},
      {kOutput, ENOENT, true, 67},
      {kOutput, EACCES, true, 75},
      {kOutput, EPERM, true, 75},
      {kOutput, EROFS, true, 70},  // a write-protected medium
      {kOutput, EWOULDBLOCK, true, 70},
      {kOutput, EISDIR, true, 75},
      {kOutput, EBUSY, true, 70},
      {kOutput, ETXTBSY, true, 70},
      {kOutput, ENAMETOOLONG, true, 64},
      {kOutput, EMFILE, true, 67},
      {kOutput, ENFILE, true, 67},
      {kOutput, ENOSPC, true, 67},
      {kOutput, EDQUOT, true, 67},
      {kOutput, EIO, true, 67},
      // The data file, opened again read-only.
      {kData, ENOENT, true, 75},
      {kData, ENOENT, false, 76},
      {kData, ENOTDIR, true, 76},
      {kData, EACCES, true, 75},
      {kData, EBUSY, true, 70},
      {kData, EWOULDBLOCK, true, 70},
      {kData, ENAMETOOLONG, true, 64},
      {kData, EMFILE, true, 75},
      {kData, EIO, true, 75},
      // The data file search's trials: only no free file handle is told
      // apart from the causes that move the search on.
      {kTrial, EMFILE, true, 67},
      {kTrial, ENFILE, true, 67},
      {kTrial, ENOENT, true, 75},
      {kTrial, EACCES, true, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(posixOpenFailureNumber(c.role, c.errorCode, c.directoryExists),
              c.expected)
        << "role " << static_cast<int>(c.role) << ", errno " << c.errorCode
        << ", directory " << c.directoryExists;
  }
}

TEST(ErrnoMappingTest, ReadAndWriteFailures) {
  struct Case {
    int errorCode;
    FileKind kind;
    int read;
    int write;
  };
  constexpr FileKind kDisk = FileKind::kDisk;
  constexpr FileKind kDevice = FileKind::kDevice;
  // On a disk the two columns differ only where a write counts as disk full: ENOSPC is 57 for a
  // read and 61 for a write. Other write errors are handed to the read mapping, so EACCES is 75 in
  // both. A device gives 57 throughout, even for 0 and ENOSPC, since its kind is tested before the
  // error code.
  const Case cases[] = {
      {0, kDisk, 57, 61},  // for a write: stored nothing more
      {ENOSPC, kDisk, 57, 61},   {EDQUOT, kDisk, 57, 61},
      {EFBIG, kDisk, 57, 61},    {EACCES, kDisk, 75, 75},
      {EPERM, kDisk, 75, 75},    {EBUSY, kDisk, 70, 70},
      {EIO, kDisk, 57, 57},      {EINVAL, kDisk, 57, 57},
      {EROFS, kDisk, 70, 70},    {EWOULDBLOCK, kDisk, 70, 70},
      {0, kDevice, 57, 57},      {ENOSPC, kDevice, 57, 57},
      {EACCES, kDevice, 57, 57}, {EBUSY, kDevice, 57, 57},
      {EIO, kDevice, 57, 57},    {EPIPE, kDevice, 57, 57},
  };
  for (const Case& c : cases) {
    // Code 0 has a meaning only for writes, so the read column of a row with 0 is not checked.
    if (c.errorCode != 0) {
      EXPECT_EQ(posixReadFailureNumber(c.errorCode, c.kind), c.read)
          << "errno " << c.errorCode << ", kind " << static_cast<int>(c.kind);
    }
    EXPECT_EQ(posixWriteFailureNumber(c.errorCode, c.kind), c.write)
        << "errno " << c.errorCode << ", kind " << static_cast<int>(c.kind);
  }
}

// A close takes no file kind, and only ENOSPC and EDQUOT count as disk full. EINTR gets 57 like
// any other cause.
TEST(ErrnoMappingTest, CloseFailures) {
  EXPECT_EQ(posixCloseFailureNumber(ENOSPC), 61);
  EXPECT_EQ(posixCloseFailureNumber(EDQUOT), 61);
  EXPECT_EQ(posixCloseFailureNumber(EIO), 57);
  EXPECT_EQ(posixCloseFailureNumber(EINTR), 57);
}

}  // namespace
}  // namespace decktag
