// decktag-dict: lists, checks and builds the data files of decktag.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "native/native_platform.h"
#include "tools/dictionary_tool.h"

namespace {

// Whether everything written to standard output reached it: a listing
// lost on a full disk or a closed pipe must not end as a success. The
// close is where a file tells of a write it could not keep.
// errno tells the first cause it saw, or is 0.
bool standardOutputWritten() {
  errno = 0;
  std::cout.flush();
  bool written = std::cout.good();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) written = false;
  const int cause = errno;
  if (std::fclose(stdout) != 0) written = false;
  if (cause != 0) errno = cause;
  return written;
}

// The cause is known when the last write failed; one that failed in
// the middle of a long output has been written over by then.
int tellUnwrittenOutput() {
  std::cerr << "decktag-dict: cannot write standard output";
  if (errno != 0) std::cerr << ": " << std::strerror(errno);
  std::cerr << '\n';
  return decktag::dictionary_tool::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  decktag::NativeFileSystem files = decktag::toolFileSystem();
  decktag::NativeFileReplacer replacer;
  int status = decktag::dictionary_tool::kFailed;
  try {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    status = decktag::dictionary_tool::run(arguments, files, replacer,
                                           std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Nothing has been replaced: a data file is only renamed into place
    // once it is whole on the disk.
    std::cerr << "decktag-dict: out of memory; no file was changed\n";
    return decktag::dictionary_tool::kFailed;
  }
  if (!standardOutputWritten()) return tellUnwrittenOutput();
  return status;
}
