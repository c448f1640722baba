#include "support/deck_line_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "support/error_locations.h"

namespace decktag {

DeckLineWriter::DeckLineWriter(std::unique_ptr<OutputFile> file)
    : file_(std::move(file)) {}

RunError DeckLineWriter::writeLineFilling(std::string_view bytes) {
  // Whole runs of bytes are copied into the buffer; a write-out happens
  // exactly when a byte finds the buffer full, as byte by byte would.
  while (!bytes.empty()) {
    if (fill_ == kBlockSize) {
      if (RunError e = writeOut(); !e.ok()) return e;
    }
    std::size_t n = std::min(bytes.size(), kBlockSize - fill_);
    std::copy_n(bytes.data(), n, buffer_.begin() + fill_);
    fill_ += n;
    bytes.remove_prefix(n);
  }
  if (RunError e = put('\r'); !e.ok()) return e;
  if (RunError e = put('\n'); !e.ok()) return e;
  noteLineEnd();
  return RunError::none();
}

RunError DeckLineWriter::writeRecordAcrossBlockEnd() {
  // The block is written out as a byte past its end would find it full,
  // so the file sees the write-outs that writeLine would make.
  const std::size_t past = fill_ - kBlockSize;
  fill_ = kBlockSize;
  if (RunError e = writeOut(); !e.ok()) return e;
  // All the room past the block's end is moved, a size the compiler
  // knows: the bytes after the record's end are given as room again.
  std::memcpy(buffer_.data(), buffer_.data() + kBlockSize, kPastBlock);
  fill_ = past;
  noteLineEnd();
  return RunError::none();
}

RunError DeckLineWriter::put(char byte) {
  if (fill_ == kBlockSize) {
    if (RunError e = writeOut(); !e.ok()) return e;
  }
  buffer_[fill_++] = byte;
  return RunError::none();
}

RunError DeckLineWriter::writeOut() {
  if (!failure_.ok()) return fail(failure_);
  if (pendingCut_) {
    pendingCut_ = false;
    // The file keeps its earlier contents, which the block must not be
    // written over.
    RunError cut = RunError::from(file_->cut(), location::kCutOutputDeck);
    if (!cut.ok()) return fail(cut);
  }
  std::size_t count = fill_;
  // The fill count is given up before the write, so a failed write-out
  // is not tried again at the close.
  fill_ = 0;
  if (count == 0) return RunError::none();
  RunError written = RunError::from(file_->write(buffer_.data(), count),
                                    location::kWriteBlock);
  if (written.ok()) {
    if (lineEnds_.count > 0) {
      lineEnds_.writtenOut = lineEnds_.inBuffer[lineEnds_.count - 1];
    }
    bufferStart_ += count;
  } else {
    cutBackToWholeLine(lineEnds_);
  }
  lineEnds_.count = 0;
  return written.ok() ? written : fail(written);
}

RunError DeckLineWriter::fail(RunError failure) {
  failure_ = failure;
  // The buffer counts as full, so that every later line comes to a
  // write-out, which reports the failure again.
  fill_ = kBlockSize;
  lineEnds_.count = 0;
  return failure;
}

void DeckLineWriter::cutBackToWholeLine(const LineEnds& ends) {
  std::optional<std::uint64_t> stored = file_->size();
  // A device or a pipe keeps nothing to cut; and where the file holds
  // less than the lines written out before, where its lines end is not
  // known here.
  if (!stored || *stored < ends.writtenOut) return;
  std::uint64_t wholeEnd = ends.writtenOut;
  for (std::size_t i = 0; i < ends.count && ends.inBuffer[i] <= *stored; ++i) {
    wholeEnd = ends.inBuffer[i];
  }
  if (wholeEnd == *stored) return;
  // Should the cut fail too, the failure that led here is the one told.
  if (file_->cutBack(wholeEnd).ok()) {
    bufferStart_ = wholeEnd;
    lineEnds_.writtenOut = wholeEnd;
  }
}

RunError DeckLineWriter::closeUntouched() {
  if (!pendingCut_) return close();
  if (!file_) return RunError::none();
  PlatformError closed = file_->close();
  file_.reset();
  return RunError::from(closed, location::kCloseFile);
}

RunError DeckLineWriter::close() {
  if (!file_) return RunError::none();
  // The lines the close writes out, should the close itself find that
  // the file system could not keep them all.
  const LineEnds atRisk = lineEnds_;
  const bool failedBefore = !failure_.ok();
  RunError written = failedBefore ? RunError::none() : writeOut();
  PlatformError closed = file_->close();
  if (!closed.ok()) {
    if (!failedBefore) cutBackToWholeLine(atRisk);
    file_->close();
  }
  file_.reset();
  return written.ok() ? RunError::from(closed, location::kCloseFile) : written;
}

}  // namespace decktag
