#ifndef DECKTAG_TESTING_REFUSING_BYTE_OUTPUT_H_
#define DECKTAG_TESTING_REFUSING_BYTE_OUTPUT_H_

#include <string>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Standard output that takes every byte until it is told to refuse,
// as a terminal does that hangs up or a disk that fills: from then on
// each write is given up, and the output has failed for good.
class RefusingByteOutput : public ByteOutput {
 public:
  void write(std::string_view bytes) override {
    if (refusing) {
      failed_ = true;
      return;
    }
    text.append(bytes);
  }
  bool failed() const override { return failed_; }

  bool refusing = false;
  std::string text;

 private:
  bool failed_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_REFUSING_BYTE_OUTPUT_H_
