#ifndef DECKTAG_TESTING_LOSSY_BYTE_OUTPUT_H_
#define DECKTAG_TESTING_LOSSY_BYTE_OUTPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_output.h"

namespace decktag {

// An output with room for so many bytes, like a file on a disk that
// fills up or a pipe whose reader goes away (room for none): a write
// that passes the room stores what fits and loses the rest, for
// `reason`. Room can be made again, as when the disk has space again.
class LossyByteOutput : public ByteOutput {
 public:
  LossyByteOutput(std::size_t room, std::string reason)
      : room_(room), reason_(std::move(reason)) {}

  void write(std::string_view bytes) override {
    ++writes_;
    const std::size_t fits = bytes.size() < room_ ? bytes.size() : room_;
    text_.append(bytes.substr(0, fits));
    room_ -= fits;
    if (fits == bytes.size()) return;
    if (loss_.bytes == 0) loss_.reason = reason_;
    loss_.bytes += bytes.size() - fits;
  }
  bool failed() const override { return loss_.bytes > 0; }
  OutputLoss loss() const override { return loss_; }
  std::optional<FileIdentity> identity() const override { return identity_; }

  void makeRoom(std::size_t room) { room_ += room; }
  void becomeFile(FileIdentity identity) { identity_ = identity; }
  // What was stored, and how many writes were asked for.
  const std::string& text() const { return text_; }
  int writes() const { return writes_; }

 private:
  std::size_t room_;
  std::string reason_;
  std::string text_;
  OutputLoss loss_;
  std::optional<FileIdentity> identity_;
  int writes_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_LOSSY_BYTE_OUTPUT_H_
