// The floor of a decktag run: the system calls the deck rules fix, and
// nothing else. It reads the card deck in decktag's blocks, writes as
// many bytes as decktag's output deck holds in its 512-byte write-outs
// and as many as decktag's plain stream holds in the stream's writes,
// all from fixed buffers, with no work per card. The writes keep pace
// with the reads, as decktag's do. No program that writes the same
// output deck and plain stream can make fewer or cheaper calls.
//
//   decktag_floor DECK OUTPUT DECK_BYTES STREAM_BYTES
//
// OUTPUT is created as decktag creates its output deck; the stream's
// bytes go to standard output.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/terminal/buffered_output.h"
#include "support/deck_line_reader.h"
#include "support/deck_line_writer.h"

namespace {

constexpr std::size_t kReadBlock = decktag::DeckLineReader::kBlockSize;
constexpr std::size_t kDeckWriteOut = decktag::DeckLineWriter::kBlockSize;
constexpr std::size_t kStreamWrite = decktag::BufferedOutput::kDefaultCapacity;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "decktag_floor: %s: %s\n", what, std::strerror(errno));
  std::exit(1);
}

void writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail("write");
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// Writes a byte count in pieces of `piece` bytes, the last one shorter.
class PacedWrites {
 public:
  PacedWrites(int fd, std::uint64_t total, std::size_t piece)
      : fd_(fd), total_(total), piece_(piece), buffer_(piece, 'X') {}

  // Writes the whole pieces due once `read` of `deckBytes` are read.
  void keepPace(std::uint64_t read, std::uint64_t deckBytes) {
    const std::uint64_t due = total_ * read / deckBytes;
    while (written_ + piece_ <= due) {
      writeAll(fd_, buffer_.data(), piece_);
      written_ += piece_;
    }
  }
  // Writes what is left, at most a piece at a time.
  void finish() {
    while (written_ < total_) {
      const std::uint64_t left = total_ - written_;
      const std::size_t count = left < piece_ ? left : piece_;
      writeAll(fd_, buffer_.data(), count);
      written_ += count;
    }
  }

 private:
  int fd_;
  std::uint64_t total_;
  std::size_t piece_;
  std::vector<char> buffer_;
  std::uint64_t written_ = 0;
};

std::uint64_t countArgument(const char* text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0) {
    std::fprintf(stderr, "decktag_floor: not a byte count: %s\n", text);
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: decktag_floor DECK OUTPUT DECK_BYTES "
                 "STREAM_BYTES\n");
    return 2;
  }
  const std::uint64_t deckBytes = countArgument(argv[3]);
  const std::uint64_t streamBytes = countArgument(argv[4]);
  const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(argv[1]);
  struct stat info;
  if (::fstat(in, &info) != 0) fail(argv[1]);
  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (out < 0) fail(argv[2]);

  PacedWrites deck(out, deckBytes, kDeckWriteOut);
  PacedWrites stream(STDOUT_FILENO, streamBytes, kStreamWrite);
  const std::uint64_t size = info.st_size > 0 ? info.st_size : 1;
  std::vector<char> block(kReadBlock);
  std::uint64_t read = 0;
  for (;;) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("read");
    if (got == 0) break;
    read += static_cast<std::uint64_t>(got);
    const std::uint64_t paced = read < size ? read : size;
    deck.keepPace(paced, size);
    stream.keepPace(paced, size);
  }
  deck.finish();
  stream.finish();
  ::close(in);
  if (::close(out) != 0) fail(argv[2]);
  return 0;
}
