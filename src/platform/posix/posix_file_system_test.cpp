#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/error_numbers.h"
#include "platform/posix/posix_break_request.h"
#include "platform/posix/wait_rescue.h"
#include "testing/scratch_file_system_test.h"

namespace decktag {
namespace {

class PosixFileSystemTest : public ScratchFileSystemTest<PosixFileSystem> {};

// A name in another case finds the file, and the file is known by its
// device and inode.
TEST_F(PosixFileSystemTest, ReadsTheCardDeckNamedInAnotherCase) {
  dir_.write("deck.in", "BRDG  MAX\r\nDA 1\r\n");
  auto opened =
      files_.openForReading(dir_.pathOf("DECK.IN"), OpenRole::kCardDeck);
  ASSERT_TRUE(opened.ok());
  InputFile& file = *opened.value();
  EXPECT_EQ(readAll(file), "BRDG  MAX\r\nDA 1\r\n");

  struct stat info;
  ASSERT_EQ(::stat(dir_.pathOf("deck.in").c_str(), &info), 0);
  EXPECT_EQ(file.identity(),
            (FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino)}));
  EXPECT_TRUE(file.close().ok());
}

// The failures both systems share are in the file system contract.
TEST_F(PosixFileSystemTest, ReadOnlyOpenFailures) {
  dir_.write("plain", "x");
  expectReadFailures({
      {"PLAIN/DECK", 76, 76},
      {std::string(300, 'A'), 64, 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain"}));
}

TEST_F(PosixFileSystemTest, OutputDeckOpenFailures) {
  dir_.write("plain", "x");
  expectWriteFailures({
      {"PLAIN/OUT.QEL", 76},
      {std::string(300, 'A'), 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain"}));
}

TEST_F(PosixFileSystemTest, NewOutputDeckIsCreatedAsNamed) {
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  EXPECT_TRUE(opened.value()->close().ok());
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"OUT.QEL"}));
  EXPECT_EQ(dir_.read("OUT.QEL"), "");
}

// The cut discards whatever the file holds at that moment, also bytes
// that reached it after it was opened; a file that ends where it is cut
// stays as it is.
TEST_F(PosixFileSystemTest, CutDiscardsWhatTheFileHoldsWhenItIsCut) {
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  dir_.write("OUT.QEL", "written by another hand after the open");
  ASSERT_TRUE(file.cut().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), "");
  ASSERT_TRUE(file.cut().ok());
  ASSERT_TRUE(file.write("new", 3).ok());
  ASSERT_TRUE(file.cut().ok());
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), "new");
}

// Through a symbolic link, and under a name with empty and dot parts,
// the output deck is still the card deck; the other spellings both
// systems share are in the file system contract.
TEST_F(PosixFileSystemTest, OutputDeckThatIsTheCardDeckIsRefused) {
  ASSERT_EQ(::symlink("deck.qel", dir_.pathOf("LINK.QEL").c_str()), 0);
  expectCardDeckRefusedAsTheOutputDeck({"LINK.QEL", ".//SUB/./../deck.qel"});
}

TEST_F(PosixFileSystemTest, WriteToACharacterDeviceThatFailsIs57) {
  ASSERT_EQ(::symlink("/dev/full", dir_.pathOf("OUT.QEL").c_str()), 0);
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  EXPECT_TRUE(file.cut().ok());
  PlatformError e = file.write("line\r\n", 6);
  EXPECT_EQ(e.number(), 57);
  EXPECT_TRUE(file.close().ok());
}

TEST_F(PosixFileSystemTest, DiskFileThatStoresFewerBytesIsDiskFull) {
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();

  // A file size limit makes the disk refuse bytes like a full one.
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string block(512, 'x');
  PlatformError e = file.write(block.data(), block.size());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  EXPECT_EQ(e.number(), 61);
  EXPECT_TRUE(file.close().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), std::string(100, 'x'));
}

TEST_F(PosixFileSystemTest, CardDeckCanBeAPipe) {
  const std::string fifo = dir_.pathOf("deck.in");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string deck = std::string(5000, 'c') + "\r\nlast";
  std::thread writer([&] {
    FILE* out = std::fopen(fifo.c_str(), "wb");
    if (!out) return;
    std::fwrite(deck.data(), 1, deck.size(), out);
    std::fclose(out);
  });
  auto opened =
      files_.openForReading(dir_.pathOf("DECK.IN"), OpenRole::kCardDeck);
  std::string got;
  if (opened.ok()) {
    got = readAll(*opened.value());
  } else {
    // Lets the writer's open go through, so the test ends.
    ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  }
  writer.join();
  ASSERT_TRUE(opened.ok());
  EXPECT_EQ(got, deck);
}

// Waits that begin well after a break (the process held up between its
// look at the break and the call) are given up all the same: a read of a
// FIFO whose writer is idle, and a write-out to a FIFO whose reader has
// stopped. Should either wait on, the FIFO is served after five seconds
// and the call succeeds, failing the test instead of hanging it.
TEST_F(PosixFileSystemTest, WaitsBegunLongAfterABreakAreGivenUp) {
  PosixBreakRequest breakRequest;
  PosixFileSystem files(PosixFileSystem::Names::kExact,
                        FileWaits(&breakRequest));
  const std::string deck = dir_.pathOf("deck.in");
  const std::string outputDeck = dir_.pathOf("OUT.QEL");
  ASSERT_EQ(::mkfifo(deck.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(outputDeck.c_str(), 0600), 0);
  const int deckWriter = ::open(deck.c_str(), O_RDWR);
  const int outputReader = ::open(outputDeck.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(deckWriter, 0);
  ASSERT_GE(outputReader, 0);
  auto input = files.openForReading(deck, OpenRole::kCardDeck);
  auto output = files.openForWriting(outputDeck, std::nullopt);
  ASSERT_TRUE(input.ok());
  ASSERT_TRUE(output.ok());
  WaitRescue rescue([deckWriter, outputReader] {
    (void)!::write(deckWriter, "x", 1);
    std::string drained(1 << 16, '\0');
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      if (::read(outputReader, drained.data(), drained.size()) <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  });
  ASSERT_EQ(::raise(SIGTERM), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));

  char byte;
  EXPECT_FALSE(input.value()->read(&byte, 1).ok());
  const std::string block(1 << 20, 'x');
  EXPECT_FALSE(output.value()->write(block.data(), block.size()).ok());
  ::close(deckWriter);
  ::close(outputReader);
}

}  // namespace
}  // namespace decktag

namespace decktag {
namespace {

// The data file search's trial opens never wait and take a regular file
// only: a FIFO without a writer, a directory and a device all fail.
TEST_F(PosixFileSystemTest, TrialOpenTakesRegularFilesOnlyAndNeverWaits) {
  ASSERT_EQ(::mkfifo(dir_.pathOf("FIFO").c_str(), 0600), 0);
  dir_.makeDirectory("DIR");
  dir_.write("FILE", "data");
  struct Case {
    std::string path;
    bool opens;
  };
  const Case cases[] = {
      {dir_.pathOf("FIFO"), false},
      {dir_.pathOf("DIR"), false},
      {"/dev/null", false},
      {dir_.pathOf("FILE"), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_.openForReading(c.path, OpenRole::kTrialOpen).ok(), c.opens)
        << c.path;
  }
}

// The output deck is held exclusively while it is open, the files read
// are held shared: a second open that would write a file held, or read
// the output deck, is error 70 and leaves the file as it was.
TEST_F(PosixFileSystemTest, OpenFilesAreHeldAgainstOtherRuns) {
  dir_.write("DECK.DCK", "card");
  dir_.write("OUT.QEL", "earlier");
  PosixFileSystem other;
  auto deck =
      files_.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kCardDeck);
  auto output = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(deck.ok() && output.ok());

  EXPECT_TRUE(
      other.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kDataFile).ok());
  EXPECT_EQ(other.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt).error(),
            PlatformError(error::kPermissionDenied));
  EXPECT_EQ(
      other.openForReading(dir_.pathOf("OUT.QEL"), OpenRole::kCardDeck).error(),
      PlatformError(error::kPermissionDenied));
  EXPECT_EQ(other.openForWriting(dir_.pathOf("DECK.DCK"), std::nullopt).error(),
            PlatformError(error::kPermissionDenied));
  EXPECT_EQ(dir_.read("OUT.QEL"), "earlier");
  EXPECT_EQ(dir_.read("DECK.DCK"), "card");

  // Closed, the files are free again.
  EXPECT_TRUE(output.value()->close().ok());
  EXPECT_TRUE(other.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt).ok());
}

// Another process that holds a record lock on a file until it is let
// go. Record locks belong to a process, and any close of the file by
// that process drops them: the holder must be a process of its own.
class RecordLockHolder {
 public:
  enum class Way { kWriteLock, kReadLock, kLockf };

  RecordLockHolder(const std::string& path, Way way) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      char held = holdLock(path, way) ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      (void)!::read(release_[0], &held, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char held = 'n';
    held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~RecordLockHolder() {
    if (pid_ <= 0) return;
    ::close(release_[1]);
    ::waitpid(pid_, nullptr, 0);
  }
  RecordLockHolder(const RecordLockHolder&) = delete;
  RecordLockHolder& operator=(const RecordLockHolder&) = delete;

  bool held() const { return held_; }

 private:
  static bool holdLock(const std::string& path, Way way) {
    int fd = ::open(path.c_str(), way == Way::kReadLock ? O_RDONLY : O_RDWR);
    if (fd < 0) return false;
    if (way == Way::kLockf) return ::lockf(fd, F_TLOCK, 0) == 0;
    struct flock whole {};
    whole.l_type = way == Way::kReadLock ? F_RDLCK : F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0;
  }

  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool held_ = false;
};

// Record locks, as lockf and fcntl take them, are seen as well as
// whole-file locks: a write lock keeps every open out, a read lock keeps
// the output deck's open out and lets readers in.
TEST_F(PosixFileSystemTest, RecordLockHoldersAreSeen) {
  using Way = RecordLockHolder::Way;
  struct Case {
    const char* what;
    Way way;
    bool readerOpens;
  };
  const Case cases[] = {
      {"fcntl write lock", Way::kWriteLock, false},
      {"lockf", Way::kLockf, false},
      {"fcntl read lock", Way::kReadLock, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("HELD.QEL", "earlier");
    {
      RecordLockHolder holder(dir_.pathOf("HELD.QEL"), c.way);
      ASSERT_TRUE(holder.held());
      EXPECT_EQ(writeFailure("HELD.QEL"),
                PlatformError(error::kPermissionDenied));
      for (OpenRole role : {OpenRole::kCardDeck, OpenRole::kDataFile}) {
        EXPECT_EQ(readFailure("HELD.QEL", role),
                  c.readerOpens ? PlatformError::none()
                                : PlatformError(error::kPermissionDenied));
      }
      EXPECT_EQ(dir_.read("HELD.QEL"), "earlier");
    }
    // Let go, the file is free again.
    EXPECT_TRUE(writeFailure("HELD.QEL").ok());
  }
}

}  // namespace
}  // namespace decktag
