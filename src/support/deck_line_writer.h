#ifndef DECKTAG_SUPPORT_DECK_LINE_WRITER_H_
#define DECKTAG_SUPPORT_DECK_LINE_WRITER_H_

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "support/card_record.h"
#include "support/run_error.h"

namespace decktag {

// Writes the output deck line by line through a 512-byte buffer. Every
// line ends with carriage return and line feed. The file keeps its
// earlier contents until the first write-out, which cuts it first.
//
// A write-out or a close that fails can leave a part of a line in the
// file, which the program reading the deck next would take for a
// record: the file is then cut back to the end of the last line it
// holds whole, and the failure reported as it is.
//
// Once a step of the file has failed (the cut, a write-out, a cut back,
// a close), nothing more is written to it: where the file stands then
// is unknown, and bytes written on could land over its earlier contents
// or after a torn line. Every later write-out reports that failure
// again; the close then only closes.
class DeckLineWriter {
 public:
  static constexpr std::size_t kBlockSize = 512;

  explicit DeckLineWriter(std::unique_ptr<OutputFile> file);

  // Requires isOpen(): a closed writer has no file to write out to.
  // A line that fits into the buffer with its line end, every record
  // but the one that fills the buffer, is kept here, where the compiler
  // sees the record's constant size.
  RunError writeLine(std::string_view bytes) {
    assert(isOpen());
    if (bytes.size() + 2 > kBlockSize - fill_) return writeLineFilling(bytes);
    // A line that fits never finds the buffer full, so nothing is
    // written out before its last byte is in. memcpy, not std::copy:
    // GCC makes the copy of a constant size a call of memmove.
    if (!bytes.empty()) {
      std::memcpy(buffer_.data() + fill_, bytes.data(), bytes.size());
    }
    fill_ += bytes.size();
    buffer_[fill_++] = '\r';
    buffer_[fill_++] = '\n';
    noteLineEnd();
    return RunError::none();
  }
  // The room for the next record, right after the lines buffered: the
  // run makes the record there in place, and writeRecord() writes it.
  // A record not written is given up, the room given again to the next.
  // Valid until the writer's next step.
  RecordRoom recordRoom() {
    return RecordRoom(buffer_.data() + fill_, RecordRoom::extent);
  }
  // Writes the record made in recordRoom() as a line, with the same
  // write-outs and failures as writeLine(record). Requires isOpen().
  RunError writeRecord() {
    assert(isOpen());
    // The line end in one store, kept apart from the fill count, which a
    // store of bytes would make the compiler read again.
    const std::size_t end = fill_ + RecordRoom::extent;
    std::memcpy(buffer_.data() + end, "\r\n", 2);
    fill_ = end + 2;
    if (fill_ > kBlockSize) return writeRecordAcrossBlockEnd();
    noteLineEnd();
    return RunError::none();
  }
  // Writes out the buffer, then closes the file; after a failed step
  // it only closes. A second close, also after a failed one, has
  // nothing left to do.
  RunError close();
  // Closes the file with nothing written out and nothing cut, for an
  // output deck that turns out to be another of the run's files before
  // its first write-out: it keeps its contents. Once a write-out has
  // cut the file, this is close().
  RunError closeUntouched();
  bool isOpen() const { return file_ != nullptr; }

 private:
  // Where the lines end that the file may not hold whole yet, as offsets
  // in the file: the end of the last line of the write-outs that
  // succeeded, and every line end in the buffer. Each line takes at
  // least its line end's two bytes.
  struct LineEnds {
    std::uint64_t writtenOut = 0;
    std::array<std::uint64_t, kBlockSize / 2> inBuffer;
    std::size_t count = 0;
  };

  // A line that fills the buffer or does not fit into it.
  RunError writeLineFilling(std::string_view bytes);
  // A record whose end lies past the block's: the block is written out,
  // then the rest of the record moved to its start.
  RunError writeRecordAcrossBlockEnd();
  RunError put(char byte);
  void noteLineEnd() {
    lineEnds_.inBuffer[lineEnds_.count++] = bufferStart_ + fill_;
  }
  RunError writeOut();
  RunError fail(RunError failure);
  void cutBackToWholeLine(const LineEnds& ends);

  std::unique_ptr<OutputFile> file_;
  // The block and, past its end, the room of a record with its line
  // end: a record whose room reaches past the block's end is made whole
  // all the same, as every record is made before it is written.
  static constexpr std::size_t kPastBlock = RecordRoom::extent + 2;
  std::array<char, kBlockSize + kPastBlock> buffer_;
  std::size_t fill_ = 0;
  bool pendingCut_ = true;
  // The first step of the file that failed, if any.
  RunError failure_;
  // The offset in the file of the buffer's first byte.
  std::uint64_t bufferStart_ = 0;
  LineEnds lineEnds_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_DECK_LINE_WRITER_H_
