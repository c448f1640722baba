#ifndef DECKTAG_ANALYSIS_DECK_WINDOW_H_
#define DECKTAG_ANALYSIS_DECK_WINDOW_H_

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/editor_lines.h"
#include "platform/file_system.h"

namespace decktag {

// The part of a deck, read from its file block by block, that the card
// being analysed still needs: its bytes and the starts of its editor
// lines, from the offset last released on. What lies before is counted,
// not kept, so that a deck of any length is analysed in the memory of
// its longest card and one block.
class DeckWindow {
 public:
  // The file must outlive the window; it is read from where it stands.
  explicit DeckWindow(InputFile& deck) : deck_(deck) {}

  // Reads the next block of the deck, keeping its bytes.
  PlatformResult<std::size_t> read(char* buffer, std::size_t size);
  // The deck's bytes [from, to), all read and none released.
  std::string_view bytes(std::size_t from, std::size_t to) const;
  // The editor's line and column of the byte at `offset`, at or after
  // the offset released and at most the end of what was read.
  TextPosition positionOf(std::size_t offset) const;
  // Nothing before `offset` is asked for again.
  void release(std::size_t offset);
  // Reads the rest of the deck, bytes counted and not kept, for the
  // end-of-file mark (Ctrl-Z) that may stand after where reading ended.
  // A read that fails ends the count there.
  void readRest();

  // The first end-of-file mark read, where it stands, and how many bytes
  // were read in all.
  std::optional<std::size_t> endMarkOffset() const { return endMark_; }
  TextPosition endMark() const { return endMarkPosition_; }
  std::size_t size() const { return end_; }

 private:
  // Notes the editor lines and the mark of `data`, which follows all
  // that was read.
  void track(const char* data, std::size_t size);

  InputFile& deck_;
  // The bytes kept, from keptStart_ to end_.
  std::string kept_;
  std::size_t keptStart_ = 0;
  std::size_t end_ = 0;
  std::size_t released_ = 0;
  // The starts of the editor lines from the one holding released_ on;
  // the first is line firstLine_.
  std::deque<std::size_t> starts_{0};
  std::size_t firstLine_ = 0;
  char previous_ = '\0';
  std::optional<std::size_t> endMark_;
  TextPosition endMarkPosition_;
};

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_DECK_WINDOW_H_
