#include "run/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/error_numbers.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

TEST(RunStateTest, CloseAllWritesOutTheOutputDeckAndClosesEverything) {
  MemoryFileSystem files;
  files.addFile("IN", "A\r\n");
  files.addFile("VELTRA.FND", "data");
  RunState state;
  state.cardDeck.emplace(
      std::move(files.openForReading("IN", OpenRole::kCardDeck).value()));
  state.outputDeck.emplace(
      std::move(files.openForWriting("OUT.QEL", std::nullopt).value()));
  state.dataFile = std::move(
      files.openForReading("VELTRA.FND", OpenRole::kDataFile).value());
  ASSERT_TRUE(state.outputDeck->writeLine("REC").ok());
  ASSERT_EQ(files.openFiles(), 3);

  EXPECT_TRUE(state.closeAll().ok());
  EXPECT_EQ(state.closeFailedFor, "");
  EXPECT_EQ(files.contents("OUT.QEL"), "REC\r\n");
  EXPECT_EQ(files.openFiles(), 0);
  EXPECT_FALSE(state.cardDeck);
  EXPECT_FALSE(state.outputDeck);
  EXPECT_FALSE(state.dataFile);
}

TEST(RunStateTest, FailedWriteOutStillClosesEverythingOnce) {
  MemoryFileSystem files;
  files.addFile("IN", "A\r\n");
  // "REC" with its line end takes 5 bytes, so a limit of 2 cannot hold it. writeLine still
  // succeeds below, and the failure comes out only when closeAll writes the line out.
  files.limitSize("OUT.QEL", 2);
  RunState state;
  state.cardDeck.emplace(
      std::move(files.openForReading("IN", OpenRole::kCardDeck).value()));
  state.outputDeck.emplace(
      std::move(files.openForWriting("OUT.QEL", std::nullopt).value()));
  ASSERT_TRUE(state.outputDeck->writeLine("REC").ok());

  // closeAll takes the name it keeps from this field, not from the open file, so the check of
  // closeFailedFor depends on it.
  state.outputDeckName = "OUT.QEL";
  EXPECT_EQ(state.closeAll().number(), error::kDiskFull);
  EXPECT_EQ(state.closeFailedFor, "OUT.QEL");
  EXPECT_EQ(files.openFiles(), 0);
  // The part of the one line that was stored is cut off again.
  EXPECT_EQ(files.contents("OUT.QEL"), "");
  // Nothing is left to write or close.
  EXPECT_TRUE(state.closeAll().ok());
  EXPECT_EQ(files.contents("OUT.QEL"), "");
}

// Each file's name is kept once: the current file is the name of the
// file being opened, the data file by the path it was found at.
TEST(RunStateTest, CurrentFileIsTheOneBeingOpened) {
  using Opening = RunState::Opening;
  RunState state;
  state.inputDeckName = "IN";
  state.outputDeckName = "OUT.QEL";
  state.dataFileName = "/usr/share/VELTRA.FND";
  const std::pair<Opening, std::string> cases[] = {
      {Opening::kNone, ""},
      {Opening::kCardDeck, "IN"},
      {Opening::kOutputDeck, "OUT.QEL"},
      {Opening::kDataFile, "/usr/share/VELTRA.FND"},
  };
  for (const auto& [opening, name] : cases) {
    state.opening = opening;
    EXPECT_EQ(state.currentFileName(), name);
  }
}

}  // namespace
}  // namespace decktag
