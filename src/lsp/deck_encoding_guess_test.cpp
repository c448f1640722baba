#include "lsp/deck_encoding_guess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_file_system.h"

namespace decktag {
namespace {

// Whatever the blocks the bytes come in, they are UTF-8 as a whole or
// not: a sequence cut between two blocks is whole again, one cut short
// at the end is none.
TEST(Utf8CheckTest, JudgesTheBytesAsAWholeWhateverTheBlocks) {
  const struct {
    std::vector<std::string> blocks;
    bool failed;
    bool utf8;
  } cases[] = {
      {{}, false, true},
      {{"BRDG      MAX\r\n"}, false, true},
      {{"BRDG\xc3\xa9 \xf0\x9d\x84\x9e"}, false, true},
      {{"BRDG\xc3", "\xa9"}, false, true},
      {{"\xf0", "\x9d", "\x84", "\x9e"}, false, true},
      {{"\xe2\x82", "\xac", "X"}, false, true},
      {{"BRDG\xe9     MAX"}, true, false},
      {{"BRDG\xc3"}, false, false},
      {{"BRDG\xc3", ""}, false, false},
      {{"BRDG\xc3", "X"}, true, false},
      {{"\xe0", "\x80\x80"}, true, false},
      {{"\xed\xa0", "\x80"}, true, false},
      {{"\xc0\x80"}, true, false},
      {{"\xe9", "BRDG"}, true, false},
  };
  for (const auto& c : cases) {
    Utf8Check check;
    std::string what;
    for (const std::string& block : c.blocks) {
      check.add(block);
      what += "[" + block + "]";
    }
    EXPECT_EQ(check.failed(), c.failed) << what;
    EXPECT_EQ(check.wholeIsUtf8(), c.utf8) << what;
  }
}

// The saved file tells the encoding: bytes that are no UTF-8 anywhere
// in it, past the first block read too, make it one byte a character;
// anything else, and a file that cannot be had, UTF-8.
TEST(DeckEncodingGuessTest, TheSavedFileTellsTheEncoding) {
  const std::string far(std::size_t{100} * 1024, 'A');
  const struct {
    const char* what;
    std::string bytes;
    DeckEncoding guessed;
  } cases[] = {
      {"empty", "", DeckEncoding::kUtf8},
      {"pure ASCII", "BRDG      MAX    1\r\n", DeckEncoding::kUtf8},
      {"UTF-8", "BRDG\xc3\xa9     MAX    1\r\n", DeckEncoding::kUtf8},
      {"latin-1", "BRDG\xe9     MAX    1\r\n", DeckEncoding::kLatin1},
      {"latin-1 far in", far + "\xe9\r\n", DeckEncoding::kLatin1},
      {"UTF-8 far in", far + "\xc3\xa9\r\n", DeckEncoding::kUtf8},
      {"cut short at its end", "BRDG\xc3", DeckEncoding::kLatin1},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.addFile("/decks/DECK.DCK", c.bytes);
    EXPECT_EQ(deck_encoding_guess::ofFile(files, "/decks/DECK.DCK"), c.guessed)
        << c.what;
    EXPECT_EQ(files.openFiles(), 0) << c.what;
  }
  MemoryFileSystem files;
  EXPECT_EQ(deck_encoding_guess::ofFile(files, "/decks/NEW.DCK"),
            DeckEncoding::kUtf8);
  files.addFile("/decks/LOCKED.DCK", "\xe9");
  files.failOpen("/decks/LOCKED.DCK", error::kPermissionDenied);
  EXPECT_EQ(deck_encoding_guess::ofFile(files, "/decks/LOCKED.DCK"),
            DeckEncoding::kUtf8);
}

// What no message can carry is not read: a byte past the first
// kMaxReadBytes decides nothing (0xFF begins no sequence of UTF-8).
TEST(DeckEncodingGuessTest, ReadsNoMoreThanADeckOfAMessageCanHold) {
  const struct {
    std::size_t before;
    DeckEncoding guessed;
  } cases[] = {
      {deck_encoding_guess::kMaxReadBytes - 1, DeckEncoding::kLatin1},
      {deck_encoding_guess::kMaxReadBytes, DeckEncoding::kUtf8},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.addFile("/decks/DECK.DCK", std::string(c.before, 'A') + "\xff");
    EXPECT_EQ(deck_encoding_guess::ofFile(files, "/decks/DECK.DCK"), c.guessed)
        << c.before;
  }
}

}  // namespace
}  // namespace decktag
