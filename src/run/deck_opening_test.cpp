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
  EXPECT_EQ(state_.currentFileName(), "OUT.QEL");
  EXPECT_EQ(fake_.files.openFiles(), 2);
  EXPECT_EQ(fake_.files.contents("OUT.QEL"), "");
}

// A deck that cannot be opened is the current file when the error is
// handed on, and no output deck is left open: the card deck that is not
// there, and an output deck the system refuses.
TEST(OpenDecksFailureTest, FailedOpenNamesItsDeckAndLeavesNoOutputDeck) {
  struct Case {
    bool cardDeckThere;
    bool outputRefused;
    RunError error;
    std::string named;
    int openFiles;  // the card deck stays open until the run closes it
  };
  const Case cases[] = {
      {false, false, RunError(error::kFileNotFound, location::kOpenCardDeck),
       "IN", 0},
      {true, true,
       RunError(error::kPathFileAccessError, location::kOpenOutputDeck),
       "OUT.QEL", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    FakePlatform fake;
    if (c.cardDeckThere) fake.files.addFile("IN", "A\r\n");
    if (c.outputRefused) {
      fake.files.failOpen("OUT.QEL", error::kPathFileAccessError);
    }
    RunState state;
    state.inputDeckName = "IN";
    state.outputDeckName = "OUT.QEL";
    EXPECT_EQ(openDecks(fake.platform(), state), c.error);
    EXPECT_EQ(state.currentFileName(), c.named);
    EXPECT_FALSE(state.outputDeck);
    EXPECT_FALSE(fake.files.exists("OUT.QEL"));
    EXPECT_EQ(fake.files.openFiles(), c.openFiles);
  }
}

TEST_F(OpenDecks, CardDeckUnderAnotherNameIsNeverEmptied) {
  fake_.files.addFile("DECK.QEL", "A\r\n");
  fake_.files.addLink(".\\DECK.QEL", "DECK.QEL");
  RunError e = open("DECK.QEL", ".\\DECK.QEL");
  EXPECT_EQ(e.number(), error::kFileAlreadyOpen);
  EXPECT_EQ(state_.currentFileName(), ".\\DECK.QEL");
  EXPECT_EQ(fake_.files.contents("DECK.QEL"), "A\r\n");
  // The card deck stays open until the end of the run closes it.
  EXPECT_EQ(fake_.files.openFiles(), 1);
  EXPECT_TRUE(state_.closeAll().ok());
  EXPECT_EQ(fake_.files.openFiles(), 0);
  EXPECT_EQ(fake_.files.contents("DECK.QEL"), "A\r\n");
}

}  // namespace
}  // namespace decktag
