#ifndef DECKTAG_TESTING_STRING_BYTE_OUTPUT_H_
#define DECKTAG_TESTING_STRING_BYTE_OUTPUT_H_

#include <string>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Collects every byte written, so tests can read exactly what would
// have reached the user's screen.
class StringByteOutput : public ByteOutput {
 public:
  void write(std::string_view bytes) override { text_.append(bytes); }

  const std::string& text() const { return text_; }
  // Hands over what was collected so far and starts again empty.
  std::string take() {
    std::string taken;
    taken.swap(text_);
    return taken;
  }

 private:
  std::string text_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_STRING_BYTE_OUTPUT_H_
