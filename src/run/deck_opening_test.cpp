#include "run/deck_opening.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_numbers.h"
#include "run/run_state.h"
#include "support/error_locations.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

class OpenDecks : public ::testing::Test {
 protected:
  RunError open(const std::string& input, const std::string& output) {
    state_.inputDeckName = input;
    state_.outputDeckName = output;
    return openDecks(fake_.platform(), state_);
  }

  FakePlatform fake_;
  RunState state_;
};

TEST_F(OpenDecks, OpensCardDeckThenOutputDeck) {
  fake_.files.addFile("IN", "A\r\n");
  ASSERT_TRUE(open("IN", "OUT.QEL").ok());
  EXPECT_TRUE(state_.cardDeck && state_.cardDeck->isOpen());
  EXPECT_TRUE(state_.outputDeck && state_.outputDeck->isOpen());
  EXPECT_EQ(state_.currentFileName, "OUT.QEL");
  EXPECT_EQ(fake_.files.openFiles(), 2);
  EXPECT_EQ(fake_.files.contents("OUT.QEL"), "");
}

TEST_F(OpenDecks, MissingCardDeckIsNamedAndNoOutputDeckIsMade) {
  RunError e = open("IN", "OUT.QEL");
  EXPECT_EQ(e.number(), error::kFileNotFound);
  EXPECT_EQ(state_.currentFileName, "IN");
  EXPECT_FALSE(fake_.files.exists("OUT.QEL"));
  EXPECT_EQ(fake_.files.openFiles(), 0);
}

TEST_F(OpenDecks, CardDeckUnderAnotherNameIsNeverEmptied) {
  fake_.files.addFile("DECK.QEL", "A\r\n");
  fake_.files.addLink(".\\DECK.QEL", "DECK.QEL");
  RunError e = open("DECK.QEL", ".\\DECK.QEL");
  EXPECT_EQ(e.number(), error::kFileAlreadyOpen);
  EXPECT_EQ(state_.currentFileName, ".\\DECK.QEL");
  EXPECT_EQ(fake_.files.contents("DECK.QEL"), "A\r\n");
  // The card deck stays open until the end of the run closes it.
  EXPECT_EQ(fake_.files.openFiles(), 1);
  EXPECT_TRUE(state_.closeAll().ok());
  EXPECT_EQ(fake_.files.openFiles(), 0);
  EXPECT_EQ(fake_.files.contents("DECK.QEL"), "A\r\n");
}

TEST_F(OpenDecks, OutputDeckFailureNamesTheOutputDeck) {
  fake_.files.addFile("IN", "A\r\n");
  fake_.files.failOpen("OUT.QEL", error::kPathFileAccessError);
  EXPECT_EQ(open("IN", "OUT.QEL"),
            RunError(error::kPathFileAccessError, location::kOpenOutputDeck));
  EXPECT_EQ(state_.currentFileName, "OUT.QEL");
  EXPECT_FALSE(state_.outputDeck);
}

}  // namespace
}  // namespace decktag
