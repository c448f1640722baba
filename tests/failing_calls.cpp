// A library that the black-box tests preload into a program
// (LD_PRELOAD) to make calls fail that no real machine fails on demand.
// Its environment tells it what to do:
//
//   DECKTAG_FAIL_NEW_AT=N       the Nth call of operator new (counted
//                               from 1) throws std::bad_alloc; the
//                               others are served as usual
//   DECKTAG_NEW_COUNT_FILE=PATH at the end of the process, the number of
//                               calls of operator new is written to PATH
//   DECKTAG_FAIL_RENAME=NAME    every rename fails with the error code
//                               NAME: EIO, ENOSPC or EXDEV
//
// A program whose own operator new comes with it (the sanitizers'
// runtime) keeps that one: the count file then says 0.

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

long callsOfNew = 0;

long newToFail() {
  static const long at = [] {
    const char* value = std::getenv("DECKTAG_FAIL_NEW_AT");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  return at;
}

// The error code every rename fails with, or 0.
int renameFailure() {
  const char* name = std::getenv("DECKTAG_FAIL_RENAME");
  if (name == nullptr) return 0;
  struct Code {
    const char* name;
    int code;
  };
  const Code codes[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EXDEV", EXDEV}};
  for (const Code& code : codes) {
    if (std::strcmp(name, code.name) == 0) return code.code;
  }
  return EINVAL;
}

[[gnu::destructor]] void writeCount() {
  const char* path = std::getenv("DECKTAG_NEW_COUNT_FILE");
  if (path == nullptr) return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%ld\n", callsOfNew);
    std::fclose(file);
  }
}

}  // namespace

// Every other form of operator new but the aligned ones comes here.
void* operator new(std::size_t size) {
  ++callsOfNew;
  if (callsOfNew == newToFail()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

extern "C" int rename(const char* from, const char* to) {
  if (const int code = renameFailure(); code != 0) {
    errno = code;
    return -1;
  }
  using Rename = int (*)(const char*, const char*);
  static const auto real =
      reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}
