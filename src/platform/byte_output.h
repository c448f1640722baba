#ifndef DECKTAG_PLATFORM_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_BYTE_OUTPUT_H_

#include <string_view>

namespace decktag {

// Where the console's bytes finally go: standard output in the program,
// a string in tests. A write that fails is given up silently: nothing
// shown on the screen may stop the conversion.
class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Whether a write has failed, so that bytes were lost: where the
  // output is the only way to the other side (the language server's
  // client), there is no point in going on.
  virtual bool failed() const { return false; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BYTE_OUTPUT_H_
