#include "platform/windows/windows_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "platform/windows/windows_file_replacer.h"
#include "platform/windows/windows_text.h"
#include "testing/scratch_directory.h"

namespace decktag {
namespace {

// A handle that is closed when the test is done with it.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (ok()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  PlatformError readFailure(const std::string& name, OpenRole role) {
    auto opened = files_.openForReading(dir_.pathOf(name), role);
    return opened.ok() ? PlatformError::none() : opened.error();
  }

  PlatformError writeFailure(const std::string& name,
                             std::optional<FileIdentity> alreadyOpen = {}) {
    auto opened = files_.openForWriting(dir_.pathOf(name), alreadyOpen);
    return opened.ok() ? PlatformError::none() : opened.error();
  }

  // Opens a file of the directory as another program would.
  HANDLE openOther(const std::string& name, DWORD access, DWORD sharing) {
    return ::CreateFileW(toWide(dir_.pathOf(name)).c_str(), access, sharing,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  }

  std::string readAll(InputFile& file) {
    std::string bytes;
    char block[7];
    while (true) {
      PlatformResult<std::size_t> got = file.read(block, sizeof block);
      EXPECT_TRUE(got.ok());
      if (!got.ok() || got.value() == 0) return bytes;
      bytes.append(block, got.value());
    }
  }

  ScratchDirectory dir_;
  WindowsFileSystem files_;
};

std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "\r\n\n\r\x1a" + "end";
}

TEST_F(WindowsFileSystemTest, BytesPassUnchangedBothWays) {
  dir_.write("DECK.DCK", everyByte());
  auto card =
      files_.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kCardDeck);
  ASSERT_TRUE(card.ok());
  EXPECT_EQ(readAll(*card.value()), everyByte());

  auto out = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(out.ok());
  const std::string bytes = everyByte();
  ASSERT_TRUE(out.value()->write(bytes.data(), bytes.size()).ok());
  ASSERT_TRUE(out.value()->close().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), everyByte());
}

TEST_F(WindowsFileSystemTest, ReadOnlyOpenFailures) {
  dir_.write("plain", "x");
  dir_.makeDirectory("folder");
  struct Case {
    std::string name;
    int card;  // also the trial open's verdict: every one of them fails
    int data;
  };
  const Case cases[] = {
      {"MISSING", 53, 75},
      {"NODIR/DECK", 76, 76},
      {"NODIR\\DECK", 76, 76},
      {"FOLDER", 75, 75},
      {"DE*CK", 64, 64},
      {"DE?K", 64, 64},
      {"DE<K", 64, 64},
      {"PLAIN:HIDDEN", 64, 64},
      {std::string("PLAIN\0X", 7), 64, 64},
  };
  for (const Case& c : cases) {
    PlatformError card = readFailure(c.name, OpenRole::kCardDeck);
    EXPECT_EQ(card.number(), c.card) << c.name;
    PlatformError data = readFailure(c.name, OpenRole::kDataFile);
    EXPECT_EQ(data.number(), c.data) << c.name;
    EXPECT_FALSE(readFailure(c.name, OpenRole::kTrialOpen).ok()) << c.name;
  }
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain", "folder"}));
}

TEST_F(WindowsFileSystemTest, OutputDeckOpenFailures) {
  dir_.write("plain", "x");
  dir_.makeDirectory("FOLDER.QEL");
  struct Case {
    std::string name;
    int expected;
  };
  const Case cases[] = {
      {"NODIR/OUT.QEL", 76}, {"NODIR\\OUT.QEL", 76},
      {"FOLDER.QEL", 75},    {"O*.QEL", 64},
      {"O?.QEL", 64},        {"O|.QEL", 64},
      {"PLAIN:OUT.QEL", 64}, {std::string("OUT.QEL\0X", 9), 64},
  };
  for (const Case& c : cases) {
    PlatformError e = writeFailure(c.name);
    EXPECT_EQ(e.number(), c.expected) << c.name;
  }
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain", "FOLDER.QEL"}));
}

TEST_F(WindowsFileSystemTest, DriveLettersAreNoStreamNames) {
  for (const char* name : {"C:DECK", "c:\\DECK", "Z:/DECK.QEL", "DECK"}) {
    EXPECT_TRUE(acceptableWindowsName(name)) << name;
  }
  for (const char* name : {"1:DECK", "C:DECK:S", "DECK:", ":DECK", "CC:X"}) {
    EXPECT_FALSE(acceptableWindowsName(name)) << name;
  }
}

TEST_F(WindowsFileSystemTest, FileInUseByAnotherProgramIsPermissionDenied) {
  dir_.write("DECK.DCK", "TITLE\r\n");
  dir_.write("OUT.QEL", "earlier");
  {
    Handle deck(openOther("DECK.DCK", GENERIC_READ, 0));
    Handle out(openOther("OUT.QEL", GENERIC_READ, 0));
    ASSERT_TRUE(deck.ok() && out.ok());
    EXPECT_EQ(readFailure("DECK.DCK", OpenRole::kCardDeck).number(), 70);
    EXPECT_EQ(readFailure("DECK.DCK", OpenRole::kDataFile).number(), 70);
    EXPECT_EQ(writeFailure("OUT.QEL").number(), 70);
  }
  EXPECT_EQ(dir_.read("OUT.QEL"), "earlier");
}

TEST_F(WindowsFileSystemTest, CardDeckOpenKeepsOthersFromWritingIt) {
  dir_.write("DECK.DCK", "TITLE\r\n");
  auto card =
      files_.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kCardDeck);
  ASSERT_TRUE(card.ok());
  Handle writer(
      openOther("DECK.DCK", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
  EXPECT_FALSE(writer.ok());
  Handle reader(
      openOther("DECK.DCK", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
  EXPECT_TRUE(reader.ok());
}

TEST_F(WindowsFileSystemTest, ReadOnlyOutputDeckIsAccessDenied) {
  dir_.write("RO.QEL", "kept");
  ASSERT_TRUE(::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                                   FILE_ATTRIBUTE_READONLY));
  Handle probe(openOther("RO.QEL", GENERIC_WRITE, FILE_SHARE_READ));
  const bool writable = probe.ok();
  ::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
  if (writable) {
    GTEST_SKIP() << "this file system lets the user write a read-only file "
                    "(Wine run by root ignores the read-only attribute)";
  }
  ASSERT_TRUE(::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                                   FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(writeFailure("RO.QEL").number(), 75);
  ::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir_.read("RO.QEL"), "kept");
}

TEST_F(WindowsFileSystemTest, LockedBytesOfTheCardDeckArePermissionDenied) {
  dir_.write("DECK.DCK", std::string(1024, 'c'));
  Handle locker(openOther("DECK.DCK", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE));
  ASSERT_TRUE(locker.ok());
  OVERLAPPED start{};
  ASSERT_TRUE(::LockFileEx(locker.get(),
                           LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                           0, 1024, 0, &start));
  HANDLE deck =
      ::CreateFileW(toWide(dir_.pathOf("DECK.DCK")).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(deck, INVALID_HANDLE_VALUE);
  char probe[16];
  DWORD got = 0;
  const bool enforced = !::ReadFile(deck, probe, sizeof probe, &got, nullptr);
  ::CloseHandle(deck);
  if (!enforced) {
    ::UnlockFileEx(locker.get(), 0, 1024, 0, &start);
    GTEST_SKIP() << "this system does not refuse reads of locked bytes "
                    "(Wine does not enforce byte-range locks on reads)";
  }
  // The card deck is opened with write sharing refused, so it is read
  // through a file opened as the data file is, after the locker.
  auto opened =
      files_.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kDataFile);
  if (opened.ok()) {
    char block[512];
    PlatformResult<std::size_t> read =
        opened.value()->read(block, sizeof block);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().number(), 70);
  } else {
    EXPECT_EQ(opened.error().number(), 70);
  }
  ::UnlockFileEx(locker.get(), 0, 1024, 0, &start);
}

TEST_F(WindowsFileSystemTest, ExistingOutputDeckKeepsItsContentsUntilCut) {
  dir_.write("OUT.QEL", "earlier contents of the output deck");
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  EXPECT_EQ(dir_.read("OUT.QEL"), "earlier contents of the output deck");
  ASSERT_TRUE(file.cut().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), "");
  ASSERT_TRUE(file.write("new", 3).ok());
  ASSERT_TRUE(file.cut().ok());
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(dir_.read("OUT.QEL"), "new");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"OUT.QEL"}));
}

TEST_F(WindowsFileSystemTest, OutputDeckThatIsTheCardDeckIsRefused) {
  const std::string deck = "BRDG      MAX\r\n";
  dir_.makeDirectory("sub");
  dir_.write("DECK.QEL", deck);
  ASSERT_TRUE(::CreateHardLinkW(toWide(dir_.pathOf("HARD.QEL")).c_str(),
                                toWide(dir_.pathOf("DECK.QEL")).c_str(),
                                nullptr));
  auto card =
      files_.openForReading(dir_.pathOf("DECK.QEL"), OpenRole::kCardDeck);
  ASSERT_TRUE(card.ok());
  const FileIdentity identity = card.value()->identity();
  EXPECT_NE(identity, FileIdentity{});
  const std::set<std::string> before = dir_.entries();

  const std::string names[] = {
      "DECK.QEL", "./DECK.QEL",  "SUB/../DECK.QEL",   "deck.qel",
      "HARD.QEL", ".\\DECK.QEL", "sub\\..\\Deck.Qel",
  };
  for (const std::string& name : names) {
    PlatformError e = writeFailure(name, identity);
    EXPECT_EQ(e.number(), 55) << name;
  }
  EXPECT_EQ(dir_.read("DECK.QEL"), deck);
  EXPECT_EQ(dir_.entries(), before);

  // Another file is not taken for the card deck.
  dir_.write("sub/DECK.QEL", "other");
  EXPECT_TRUE(writeFailure("SUB/DECK.QEL", identity).ok());
  EXPECT_TRUE(writeFailure("NEW.QEL", identity).ok());
}

TEST_F(WindowsFileSystemTest, TrialOpenFindsTheOutputDeckUnderAHardLink) {
  const std::string data = "the data file";
  dir_.write("VELTRA.FND", data);
  ASSERT_TRUE(::CreateHardLinkW(toWide(dir_.pathOf("OUT.QEL")).c_str(),
                                toWide(dir_.pathOf("VELTRA.FND")).c_str(),
                                nullptr));
  auto out = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(out.ok());
  // The probe opens beside the output deck's writer, and tells the run
  // it is the same file, before anything of it is cut.
  auto trial =
      files_.openForReading(dir_.pathOf("VELTRA.FND"), OpenRole::kTrialOpen);
  ASSERT_TRUE(trial.ok()) << trial.error().number();
  EXPECT_EQ(trial.value()->identity(), out.value()->identity());
  EXPECT_TRUE(trial.value()->close().ok());
  ASSERT_TRUE(out.value()->close().ok());
  EXPECT_EQ(dir_.read("VELTRA.FND"), data);
}

TEST_F(WindowsFileSystemTest, DataFileHeldWithoutSharingIsPermissionDenied) {
  dir_.write("VELTRA.FND", "the data file");
  Handle holder(openOther("VELTRA.FND", GENERIC_READ, 0));
  ASSERT_TRUE(holder.ok());
  for (OpenRole role : {OpenRole::kTrialOpen, OpenRole::kDataFile}) {
    EXPECT_EQ(readFailure("VELTRA.FND", role).number(), 70);
  }
}

TEST_F(WindowsFileSystemTest, CardDeckCanBeAPipe) {
  const std::string name =
      "\\\\.\\pipe\\decktag-" + std::to_string(::GetCurrentProcessId());
  HANDLE server =
      ::CreateNamedPipeW(toWide(name).c_str(), PIPE_ACCESS_OUTBOUND,
                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const std::string deck = std::string(5000, 'c') + "\r\nlast";
  std::thread writer([&] {
    if (::ConnectNamedPipe(server, nullptr) ||
        ::GetLastError() == ERROR_PIPE_CONNECTED) {
      DWORD written;
      ::WriteFile(server, deck.data(), static_cast<DWORD>(deck.size()),
                  &written, nullptr);
      ::FlushFileBuffers(server);
    }
    ::CloseHandle(server);
  });
  auto opened = files_.openForReading(name, OpenRole::kCardDeck);
  std::string got;
  if (opened.ok()) {
    EXPECT_EQ(opened.value()->identity(), FileIdentity{});
    got = readAll(*opened.value());
  }
  writer.join();
  ASSERT_TRUE(opened.ok()) << opened.error().number();
  EXPECT_EQ(got, deck);
}

TEST_F(WindowsFileSystemTest, ReplacerPutsTheNewFileInPlaceWhole) {
  dir_.write("VELTRA.FND", "old data file");
  dir_.makeDirectory("FOLDER");
  WindowsFileReplacer replacer;
  ASSERT_TRUE(
      replacer.replace(dir_.pathOf("VELTRA.FND"), everyByte(), std::nullopt)
          .ok());
  ASSERT_TRUE(
      replacer.replace(dir_.pathOf("NEW.FND"), "new", std::nullopt).ok());
  EXPECT_EQ(dir_.read("VELTRA.FND"), everyByte());
  EXPECT_EQ(dir_.read("NEW.FND"), "new");

  struct Case {
    std::string name;
    int expected;
  };
  const Case cases[] = {{"FOLDER", 75}, {"NODIR\\X.FND", 76}, {"X*.FND", 64}};
  for (const Case& c : cases) {
    EXPECT_EQ(replacer.replace(dir_.pathOf(c.name), "x", std::nullopt).number(),
              c.expected)
        << c.name;
  }
  // Nothing but the files themselves is left behind.
  EXPECT_EQ(dir_.entries(),
            (std::set<std::string>{"VELTRA.FND", "NEW.FND", "FOLDER"}));
}

TEST_F(WindowsFileSystemTest, ReplacerReplacesADataFileARunIsReading) {
  dir_.write("VELTRA.FND", "old data file");
  for (OpenRole role : {OpenRole::kTrialOpen, OpenRole::kDataFile}) {
    auto reading = files_.openForReading(dir_.pathOf("VELTRA.FND"), role);
    ASSERT_TRUE(reading.ok());
    const std::string bytes = everyByte() + std::to_string(int(role));
    WindowsFileReplacer replacer;
    EXPECT_TRUE(
        replacer.replace(dir_.pathOf("VELTRA.FND"), bytes, std::nullopt).ok());
    // The run reads on in the file it opened; the name gives the new one.
    EXPECT_EQ(readAll(*reading.value()).substr(0, 3), "old");
    EXPECT_TRUE(reading.value()->close().ok());
    EXPECT_EQ(dir_.read("VELTRA.FND"), bytes);
    dir_.write("VELTRA.FND", "old data file");
  }
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"VELTRA.FND"}));
}

TEST_F(WindowsFileSystemTest, ReplacerLeavesAFileHeldWithoutSharing) {
  dir_.write("VELTRA.FND", "old data file");
  {
    Handle holder(openOther("VELTRA.FND", GENERIC_READ, FILE_SHARE_READ));
    ASSERT_TRUE(holder.ok());
    WindowsFileReplacer replacer;
    EXPECT_EQ(replacer.replace(dir_.pathOf("VELTRA.FND"), "new", std::nullopt)
                  .number(),
              70);
  }
  EXPECT_EQ(dir_.read("VELTRA.FND"), "old data file");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"VELTRA.FND"}));
}

TEST_F(WindowsFileSystemTest, ReplacerRefusesTheFileThatMustNotBeReplaced) {
  dir_.write("NAMES.TXT", "the list");
  ASSERT_TRUE(::CreateHardLinkW(toWide(dir_.pathOf("LINK.FND")).c_str(),
                                toWide(dir_.pathOf("NAMES.TXT")).c_str(),
                                nullptr));
  auto list =
      files_.openForReading(dir_.pathOf("NAMES.TXT"), OpenRole::kDataFile);
  ASSERT_TRUE(list.ok());
  const FileIdentity identity = list.value()->identity();
  WindowsFileReplacer replacer;
  EXPECT_EQ(replacer.replace(dir_.pathOf("LINK.FND"), "x", identity).number(),
            55);
  EXPECT_EQ(
      replacer.replace(dir_.pathOf(".\\names.txt"), "x", identity).number(),
      55);
  list.value()->close();
  EXPECT_EQ(dir_.read("NAMES.TXT"), "the list");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"NAMES.TXT", "LINK.FND"}));
}

}  // namespace
}  // namespace decktag
