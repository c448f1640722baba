#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_INPUT_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_INPUT_H_

#include "platform/byte_input.h"

namespace decktag {

// Reads an open handle, standard input in the program, byte for byte: a
// carriage return before a line feed is kept. A pipe whose writer has
// gone, and any other failure, ends the stream.
class WindowsByteInput : public ByteInput {
 public:
  explicit WindowsByteInput(void* handle) : handle_(handle) {}

  std::size_t read(char* buffer, std::size_t size) override;
  // Told for a pipe, as editors start the server; false for anything
  // else, which is read as it comes.
  bool waiting() override;

  // The handles of the process's standard input and output, or null
  // where it has none.
  static void* standardInput();
  static void* standardOutput();

 private:
  void* handle_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_BYTE_INPUT_H_
