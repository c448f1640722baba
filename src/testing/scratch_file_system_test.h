#ifndef DECKTAG_TESTING_SCRATCH_FILE_SYSTEM_TEST_H_
#define DECKTAG_TESTING_SCRATCH_FILE_SYSTEM_TEST_H_

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "platform/platform_error.h"
#include "testing/scratch_directory.h"

namespace decktag {

// A test of a system's file system on real files in a scratch
// directory.
template <class Files>
class ScratchFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // What opening `name` in the directory fails with; none when the file
  // opens, and it is closed again at once.
  PlatformError readFailure(const std::string& name, OpenRole role) {
    auto opened = files_.openForReading(dir_.pathOf(name), role);
    return opened.ok() ? PlatformError::none() : opened.error();
  }
  PlatformError writeFailure(const std::string& name,
                             std::optional<FileIdentity> alreadyOpen = {}) {
    auto opened = files_.openForWriting(dir_.pathOf(name), alreadyOpen);
    return opened.ok() ? PlatformError::none() : opened.error();
  }

  // A name that no file opens under, and what the card deck's and the
  // data file's opens fail with; the trial open fails for every one.
  struct ReadFailure {
    std::string name;
    int card;
    int data;
  };
  void expectReadFailures(const std::vector<ReadFailure>& cases) {
    for (const ReadFailure& c : cases) {
      EXPECT_EQ(readFailure(c.name, OpenRole::kCardDeck).number(), c.card)
          << c.name;
      EXPECT_EQ(readFailure(c.name, OpenRole::kDataFile).number(), c.data)
          << c.name;
      EXPECT_FALSE(readFailure(c.name, OpenRole::kTrialOpen).ok()) << c.name;
    }
  }

  // A name that the output deck cannot be opened under, and the error.
  struct WriteFailure {
    std::string name;
    int number;
  };
  void expectWriteFailures(const std::vector<WriteFailure>& cases) {
    for (const WriteFailure& c : cases) {
      EXPECT_EQ(writeFailure(c.name).number(), c.number) << c.name;
    }
  }

  // Puts a card deck into the directory as "deck.qel", beside the
  // folder "sub", opens it as "DECK.QEL" and expects the output deck to
  // be refused under each of `names`, with the directory left as it
  // was. Gives the card deck, still open, or null when it did not open.
  std::unique_ptr<InputFile> expectCardDeckRefusedAsTheOutputDeck(
      const std::vector<std::string>& names) {
    const std::string deck = "BRDG      MAX\r\n";
    dir_.makeDirectory("sub");
    dir_.write("deck.qel", deck);
    auto card =
        files_.openForReading(dir_.pathOf("DECK.QEL"), OpenRole::kCardDeck);
    EXPECT_TRUE(card.ok());
    if (!card.ok()) return nullptr;
    const std::set<std::string> before = dir_.entries();
    for (const std::string& name : names) {
      EXPECT_EQ(writeFailure(name, card.value()->identity()).number(),
                error::kFileAlreadyOpen)
          << name;
    }
    EXPECT_EQ(dir_.read("deck.qel"), deck);
    EXPECT_EQ(dir_.entries(), before);
    return std::move(card.value());
  }

  // Reads in blocks of 7 bytes, so that a file comes in many pieces.
  std::string readAll(InputFile& file) {
    std::string bytes;
    char block[7];
    while (true) {
      PlatformResult<std::size_t> got = file.read(block, sizeof block);
      EXPECT_TRUE(got.ok());
      if (!got.ok() || got.value() == 0) return bytes;
      bytes.append(block, got.value());
    }
  }

  ScratchDirectory dir_;
  Files files_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_SCRATCH_FILE_SYSTEM_TEST_H_
