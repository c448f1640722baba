/*
 * Runs the Windows file system, its name check and the file replacer against real files in a
 * scratch directory, with plain Win32 calls playing the part of other programs. A test lays out
 * its files through dir_, acts through files_ or a WindowsFileReplacer, and then compares error
 * numbers, contents and the directory's entries. The scope of a Handle decides how long the other
 * program holds a file. Where a system may not enforce an attribute or a lock, the test probes for
 * that first and skips itself.
 */
#include "platform/windows/windows_file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "platform/windows/windows_error_mapping.h"
#include "platform/windows/windows_file_replacer.h"
#include "platform/windows/windows_text.h"
#include "testing/scratch_file_system_test.h"

namespace decktag {
namespace {

// A handle that is closed when the test is done with it.
class Handle {
 public:
  // Takes ownership. A failed open may be wrapped too: ok() then tells of it, and nothing is
  // closed.
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (ok()) ::CloseHandle(handle_);
  }
  // Two copies would close the same handle twice.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null, so null would count as
  // open here.
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Adds to the shared scratch fixture a way to hold a file open with a chosen access and sharing,
// which is what most conflicts here are made of.
class WindowsFileSystemTest : public ScratchFileSystemTest<WindowsFileSystem> {
 protected:
  // Opens a file of the directory as another program would.
  HANDLE openOther(const std::string& name, DWORD access, DWORD sharing) {
    // OPEN_EXISTING creates nothing, so the file must have been written before. The caller owns
    // the handle; `sharing` is what later opens may still do while it is held.
    return ::CreateFileW(toWide(dir_.pathOf(name)).c_str(), access, sharing,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  }
};

// The directory's full name with "\\" between its folders, as a name
// after "\\?\" must be spelt: there "/" is no separator.
std::string backslashed(std::string path) {
  // The path was taken by value, so the caller's string stays as it is: "C:/T/A" gives "C:\T\A".
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// The 256 byte values in order, then the sequences that a text-mode stream would alter or stop at:
// CR LF, a lone LF, a lone CR and 0x1A. With "end" that makes 264 bytes, and the tail shows
// whether reading went on past 0x1A.
std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // "end" is a literal of its own because "e" is a hex digit and would otherwise be read as part
  // of the \x1a escape.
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

// The failures both systems share are in the file system contract.
TEST_F(WindowsFileSystemTest, ReadOnlyOpenFailures) {
  dir_.write("plain", "x");
  // NODIR is never made, which gives 76. The colon in the last name would ask for a stream of the
  // file written above, since Windows ignores case, so the name itself has to be refused with 64.
  expectReadFailures({
      {"NODIR\\DECK", 76, 76},
      {"DE<K", 64, 64},
      {"PLAIN:HIDDEN", 64, 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain"}));
}

TEST_F(WindowsFileSystemTest, OutputDeckOpenFailures) {
  dir_.write("plain", "x");
  // A stream opened under "PLAIN:OUT.QEL" would not show as an entry of the directory, so the
  // check of the entries could not catch it; the error number has to.
  expectWriteFailures({
      {"NODIR\\OUT.QEL", 76},
      {"O|.QEL", 64},
      {"PLAIN:OUT.QEL", 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain"}));
}

TEST_F(WindowsFileSystemTest, DriveLettersAreNoStreamNames) {
  // One letter and a colon may come first, with or without a separator of either kind after it.
  for (const char* name : {"C:DECK", "c:\\DECK", "Z:/DECK.QEL", "DECK"}) {
    EXPECT_TRUE(acceptableWindowsName(name)) << name;
  }
  // A digit is no drive, "CC:X" has its colon in third place, and "C:DECK:S" has a second colon
  // after a good drive.
  for (const char* name : {"1:DECK", "C:DECK:S", "DECK:", ":DECK", "CC:X"}) {
    EXPECT_FALSE(acceptableWindowsName(name)) << name;
  }
}

// After "\\?\" or "\\.\" the rest of the name is held to the same rules,
// so that a drive letter or a share may follow.
TEST_F(WindowsFileSystemTest, DevicePrefixesKeepTheRulesForTheRest) {
  // The prefix may be spelt with forward slashes, and a bare drive may follow it.
  for (const char* name :
       {"\\\\?\\C:\\DECK", "\\\\.\\c:\\DECK", "\\\\?\\UNC\\server\\share\\DECK",
        "//?/Z:/DECK", "\\\\.\\pipe\\DECK", "\\\\?\\C:"}) {
    EXPECT_TRUE(acceptableWindowsName(name)) << name;
  }
  for (const char* name :
       {"\\\\?\\C:\\DE*K", "\\\\?\\C:\\DECK:S", "\\\\.\\1:DECK", "\\\\?\\DE?K",
        "\\\\??\\C:\\DECK", "\\?\\C:\\DECK", "\\\\.\\C:DECK:"}) {
    EXPECT_FALSE(acceptableWindowsName(name)) << name;
  }
}

TEST_F(WindowsFileSystemTest, PrefixedNamesOpenTheFilesTheyName) {
  dir_.write("DECK.DCK", "TITLE\r\n");
  dir_.write("VELTRA.FND", "old");
  // File names are appended to this directly, so it has to end in its separator.
  const std::string folder = backslashed(dir_.pathOf(""));
  WindowsFileReplacer replacer;
  // The second round meets what the first left: OUT.QEL exists by then, and VELTRA.FND holds the
  // first prefix.
  for (const std::string prefix : {"\\\\?\\", "\\\\.\\"}) {
    SCOPED_TRACE(prefix);
    auto card = files_.openForReading(prefix + folder + "DECK.DCK",
                                      OpenRole::kCardDeck);
    ASSERT_TRUE(card.ok()) << card.error().number();
    EXPECT_EQ(readAll(*card.value()), "TITLE\r\n");
    auto trial = files_.openForReading(prefix + folder + "VELTRA.FND",
                                       OpenRole::kTrialOpen);
    EXPECT_TRUE(trial.ok());

    auto out = files_.openForWriting(prefix + folder + "OUT.QEL", std::nullopt);
    ASSERT_TRUE(out.ok()) << out.error().number();
    ASSERT_TRUE(out.value()->write("card", 4).ok());
    ASSERT_TRUE(out.value()->close().ok());
    EXPECT_EQ(dir_.read("OUT.QEL"), "card");
    // The card deck under its prefixed name is still the card deck.
    EXPECT_EQ(files_
                  .openForWriting(prefix + folder + "DECK.DCK",
                                  card.value()->identity())
                  .error()
                  .number(),
              55);

    // `trial` still has VELTRA.FND open here, so the replacement must also work beside a reader.
    // The prefix serves as the new contents because it differs in each round, and a replacement
    // that did nothing in the second round would show.
    EXPECT_TRUE(replacer.mayReplace(prefix + folder + "VELTRA.FND"));
    EXPECT_TRUE(
        replacer.replace(prefix + folder + "VELTRA.FND", prefix, std::nullopt)
            .ok());
    EXPECT_EQ(dir_.read("VELTRA.FND"), prefix);
  }
  // Neither the refused output deck nor the replacements leave a further file.
  EXPECT_EQ(dir_.entries(),
            (std::set<std::string>{"DECK.DCK", "VELTRA.FND", "OUT.QEL"}));
}

TEST_F(WindowsFileSystemTest, FileInUseByAnotherProgramIsPermissionDenied) {
  dir_.write("DECK.DCK", "TITLE\r\n");
  dir_.write("OUT.QEL", "earlier");
  {
    // Sharing 0 shuts out every other reader and writer, although this program itself only reads.
    // The block closes both handles before OUT.QEL is read back below, which they would hinder as
    // well.
    Handle deck(openOther("DECK.DCK", GENERIC_READ, 0));
    Handle out(openOther("OUT.QEL", GENERIC_READ, 0));
    // Without both holders in place, the failures below would prove nothing about sharing.
    ASSERT_TRUE(deck.ok() && out.ok());
    EXPECT_EQ(readFailure("DECK.DCK", OpenRole::kCardDeck).number(), 70);
    EXPECT_EQ(readFailure("DECK.DCK", OpenRole::kDataFile).number(), 70);
    EXPECT_EQ(writeFailure("OUT.QEL").number(), 70);
  }
  // The refused open must not have emptied the file.
  EXPECT_EQ(dir_.read("OUT.QEL"), "earlier");
}

TEST_F(WindowsFileSystemTest, CardDeckOpenKeepsOthersFromWritingIt) {
  dir_.write("DECK.DCK", "TITLE\r\n");
  auto card =
      files_.openForReading(dir_.pathOf("DECK.DCK"), OpenRole::kCardDeck);
  ASSERT_TRUE(card.ok());
  // Both opens below share reading, which the card deck's own read access demands. The writer can
  // therefore fail only over its write access, and the reader shows that reading is still shared.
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
  // Tries the write directly, to learn whether the attribute is enforced at all.
  Handle probe(openOther("RO.QEL", GENERIC_WRITE, FILE_SHARE_READ));
  // The answer is kept before the attribute is cleared. Clearing comes before the skip, since
  // Windows refuses to delete a read-only file and the scratch directory could not be emptied.
  const bool writable = probe.ok();
  ::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
  if (writable) {
    GTEST_SKIP() << "this file system lets the user write a read-only file "
                    "(Wine run by root ignores the read-only attribute)";
  }
  // Past the skip the probe holds no handle, so the failure below comes from the attribute and not
  // from a sharing conflict.
  ASSERT_TRUE(::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                                   FILE_ATTRIBUTE_READONLY));
  // A refusal by the file's attribute is 75; 70 is for files that are in use or locked.
  EXPECT_EQ(writeFailure("RO.QEL").number(), 75);
  ::SetFileAttributesW(toWide(dir_.pathOf("RO.QEL")).c_str(),
                       FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir_.read("RO.QEL"), "kept");
}

TEST_F(WindowsFileSystemTest, LockedBytesOfTheCardDeckArePermissionDenied) {
  // The lock covers all 1024 bytes, so the 512 bytes read further down lie inside it.
  dir_.write("DECK.DCK", std::string(1024, 'c'));
  Handle locker(openOther("DECK.DCK", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE));
  ASSERT_TRUE(locker.ok());
  // The zeroed structure gives the offset at which the lock starts, byte 0; the length is passed
  // apart from it.
  OVERLAPPED start{};
  // With LOCKFILE_FAIL_IMMEDIATELY a lock that cannot be had fails the test instead of blocking
  // it.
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
  // Windows binds a byte-range lock to the handle that took it, so a second handle is refused even
  // in the same process.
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
  // The lock may be met by the open or by the first read; either way the number must be 70.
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

// Under a name with backslashes, in mixed case, the output deck is
// still the card deck, which a disk file makes known by more than the
// empty identity of a pipe; the other spellings both systems share are
// in the file system contract.
TEST_F(WindowsFileSystemTest, OutputDeckThatIsTheCardDeckIsRefused) {
  // Win32 folds ".\" and "sub\.." away before the file is opened, so both names lead to the same
  // file as the plain one.
  std::unique_ptr<InputFile> card = expectCardDeckRefusedAsTheOutputDeck(
      {".\\DECK.QEL", "sub\\..\\Deck.Qel"});
  // The identity is read through this pointer next, so a missing card must end the test here.
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->identity(), FileIdentity{});
}

TEST_F(WindowsFileSystemTest, TrialOpenFindsTheOutputDeckUnderAHardLink) {
  const std::string data = "the data file";
  dir_.write("VELTRA.FND", data);
  // A hard link is a second directory entry for one file. The two names have nothing in common, so
  // only the identity can tell that they meet.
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
  // Nothing was written to the output deck, so opening and closing it must leave the old contents
  // whole.
  EXPECT_EQ(dir_.read("VELTRA.FND"), data);
}

TEST_F(WindowsFileSystemTest, DataFileHeldWithoutSharingIsPermissionDenied) {
  dir_.write("VELTRA.FND", "the data file");
  // The holder only reads, but with sharing 0 it keeps even other readers out.
  Handle holder(openOther("VELTRA.FND", GENERIC_READ, 0));
  ASSERT_TRUE(holder.ok());
  for (OpenRole role : {OpenRole::kTrialOpen, OpenRole::kDataFile}) {
    EXPECT_EQ(readFailure("VELTRA.FND", role).number(), 70);
  }
}

// The search's probe fails as in use (70) wherever the run's second
// open of the data file would, so that the search passes the file over;
// only readers that let the run read beside them are no hindrance.
TEST_F(WindowsFileSystemTest, ProbeRefusesADataFileHeldFromTheRun) {
  dir_.write("VELTRA.FND", "the data file");
  struct Case {
    DWORD access;
    DWORD sharing;
    // The number expected of both opens, the probe's and the run's; 0 stands for an open that
    // succeeds.
    int trial;
  };
  const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // A holder with write access is refused even when it shares everything. Of the pure readers, the
  // one that shares writing but not reading is refused as well: what counts is whether reading is
  // shared.
  const Case cases[] = {
      {GENERIC_WRITE, everyone, 70},
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, 70},
      {GENERIC_READ, FILE_SHARE_WRITE, 70},
      {GENERIC_READ, FILE_SHARE_READ, 0},
      {GENERIC_READ, everyone, 0},
  };
  for (const Case& c : cases) {
    // Closed at the end of each round, so no two holders ever meet.
    Handle holder(openOther("VELTRA.FND", c.access, c.sharing));
    ASSERT_TRUE(holder.ok());
    EXPECT_EQ(readFailure("VELTRA.FND", OpenRole::kTrialOpen).number(), c.trial)
        << c.access << " " << c.sharing;
    EXPECT_EQ(readFailure("VELTRA.FND", OpenRole::kDataFile).number(), c.trial)
        << c.access << " " << c.sharing;
  }
  // The run's own output deck is no other program: the probe gives it,
  // and the run refuses it as the output deck. Once closed it is no
  // writer any more.
  ASSERT_TRUE(::CreateHardLinkW(toWide(dir_.pathOf("OUT.QEL")).c_str(),
                                toWide(dir_.pathOf("VELTRA.FND")).c_str(),
                                nullptr));
  // This writer is opened through files_, unlike the holders above, and stays open during the
  // probe that follows.
  auto out = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(out.ok());
  EXPECT_TRUE(readFailure("VELTRA.FND", OpenRole::kTrialOpen).ok());
  ASSERT_TRUE(out.value()->close().ok());
  // Another writer on the same file, but one that files_ did not open, so the probe must refuse
  // it. FILE_SHARE_READ is needed for the last check, which reads the file while this handle is
  // still open.
  Handle writer(openOther("OUT.QEL", GENERIC_WRITE, FILE_SHARE_READ));
  ASSERT_TRUE(writer.ok());
  EXPECT_EQ(readFailure("VELTRA.FND", OpenRole::kTrialOpen).number(), 70);
  EXPECT_EQ(dir_.read("VELTRA.FND"), "the data file");
}

TEST_F(WindowsFileSystemTest, CardDeckCanBeAPipe) {
  // The process id keeps test programs that run at the same time from sharing a pipe.
  const std::string name =
      "\\\\.\\pipe\\decktag-" + std::to_string(::GetCurrentProcessId());
  // One instance, through which the server only sends, with buffers of 4096 bytes.
  HANDLE server =
      ::CreateNamedPipeW(toWide(name).c_str(), PIPE_ACCESS_OUTBOUND,
                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // 5006 bytes, more than the pipe's buffer holds, so the deck cannot be had in one full buffer
  // and the reader has to go on. The last line has no line end.
  const std::string deck = std::string(5000, 'c') + "\r\nlast";
  // The server needs a thread of its own, since connecting and writing may block until the file
  // system opens the pipe and reads from it. The flush waits until the reader has taken
  // everything; closing the handle then ends the deck.
  std::thread writer([&] {
    // When the client opens the pipe before this call, it returns zero with ERROR_PIPE_CONNECTED,
    // which is a good connection too.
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
  // A failed open is only noted until the thread is joined: an ASSERT that returned earlier would
  // destroy a joinable std::thread, which terminates the program.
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
  // The first call replaces a file that exists, the second one creates a file under a new name.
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
  // An existing directory, a missing folder and a wildcard each have a number of their own.
  const Case cases[] = {{"FOLDER", 75}, {"NODIR\\X.FND", 76}, {"X*.FND", 64}};
  for (const Case& c : cases) {
    EXPECT_EQ(
        replacer.replace(dir_.pathOf(c.name), "x", std::nullopt).error.number(),
        c.expected)
        << c.name;
  }
  // Nothing but the files themselves is left behind.
  EXPECT_EQ(dir_.entries(),
            (std::set<std::string>{"VELTRA.FND", "NEW.FND", "FOLDER"}));
}

// A failure comes with the system's own words for its cause, without
// the full stop and line end of its messages.
TEST_F(WindowsFileSystemTest, ReplacerNamesTheSystemsCause) {
  WindowsFileReplacer replacer;
  const ReplaceResult result =
      replacer.replace(dir_.pathOf("NODIR\\X.FND"), "x", std::nullopt);
  EXPECT_EQ(result.error.number(), 76);
  // Compared with the system's text for the same code, since the wording depends on the language
  // of the system.
  EXPECT_EQ(result.systemCause, windowsErrorText(ERROR_PATH_NOT_FOUND));
  const std::string words = windowsErrorText(ERROR_DISK_FULL);
  // An empty text would make the call of back() below undefined.
  ASSERT_FALSE(words.empty());
  // Searching backwards from position 0 can match at the very start only, so this rules out a text
  // that begins with these words.
  EXPECT_EQ(words.rfind("Windows error", 0), std::string::npos) << words;
  EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << words;
  EXPECT_NE(words.back(), '.') << words;
  EXPECT_EQ(dir_.entries(), std::set<std::string>{});
}

TEST_F(WindowsFileSystemTest, ReplacerReplacesADataFileARunIsReading) {
  dir_.write("VELTRA.FND", "old data file");
  // Both ways in which a run opens the data file must leave room for a replacement.
  for (OpenRole role : {OpenRole::kTrialOpen, OpenRole::kDataFile}) {
    auto reading = files_.openForReading(dir_.pathOf("VELTRA.FND"), role);
    ASSERT_TRUE(reading.ok());
    // The role's number makes the contents differ between the rounds.
    const std::string bytes = everyByte() + std::to_string(int(role));
    WindowsFileReplacer replacer;
    EXPECT_TRUE(
        replacer.replace(dir_.pathOf("VELTRA.FND"), bytes, std::nullopt).ok());
    // The run reads on in the file it opened; the name gives the new one.
    EXPECT_EQ(readAll(*reading.value()).substr(0, 3), "old");
    EXPECT_TRUE(reading.value()->close().ok());
    EXPECT_EQ(dir_.read("VELTRA.FND"), bytes);
    // Puts the old text back, so that the second role starts from the same contents.
    dir_.write("VELTRA.FND", "old data file");
  }
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"VELTRA.FND"}));
}

TEST_F(WindowsFileSystemTest, ReplacerLeavesAFileHeldWithoutSharing) {
  dir_.write("VELTRA.FND", "old data file");
  {
    // Reading is shared but deleting is not, and Windows does not let an open file give up its
    // name unless its holders share deletion.
    Handle holder(openOther("VELTRA.FND", GENERIC_READ, FILE_SHARE_READ));
    ASSERT_TRUE(holder.ok());
    WindowsFileReplacer replacer;
    EXPECT_EQ(replacer.replace(dir_.pathOf("VELTRA.FND"), "new", std::nullopt)
                  .error.number(),
              70);
  }
  // The old file must survive a failed replacement, and the new contents must not stay behind
  // under another name.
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
  // The identity is taken from the open file and compared by the replacer, so a protected file is
  // found under whatever name leads to it.
  const FileIdentity identity = list.value()->identity();
  WindowsFileReplacer replacer;
  // LINK.FND shares no part of its name with NAMES.TXT; the next call differs from it in case and
  // in the leading ".\".
  EXPECT_EQ(
      replacer.replace(dir_.pathOf("LINK.FND"), "x", identity).error.number(),
      55);
  EXPECT_EQ(replacer.replace(dir_.pathOf(".\\names.txt"), "x", identity)
                .error.number(),
            55);
  list.value()->close();
  EXPECT_EQ(dir_.read("NAMES.TXT"), "the list");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"NAMES.TXT", "LINK.FND"}));
}

// Only a file, or nothing yet, may be replaced: a directory, a device
// and a pipe would be lost to a file put in their place.
TEST_F(WindowsFileSystemTest, ReplacerTakesTheNameOfAFileOnly) {
  dir_.write("VELTRA.FND", "old");
  ASSERT_TRUE(
      ::CreateDirectoryW(toWide(dir_.pathOf("FOLDER")).c_str(), nullptr));
  WindowsFileReplacer replacer;
  EXPECT_TRUE(replacer.mayReplace(dir_.pathOf("VELTRA.FND")));
  // NEW.FND does not exist, and asking must not create it: the entries are checked at the end.
  EXPECT_TRUE(replacer.mayReplace(dir_.pathOf("NEW.FND")));
  // NUL is tried bare, behind a folder and with the device prefix. "\\?\C:" passes
  // acceptableWindowsName, so a well-formed name is not enough here.
  for (const std::string& name :
       {dir_.pathOf("FOLDER"), std::string("NUL"), dir_.pathOf("NUL"),
        std::string("\\\\.\\pipe\\decktag-none"), std::string("\\\\.\\NUL"),
        std::string("\\\\?\\C:")}) {
    EXPECT_FALSE(replacer.mayReplace(name)) << name;
    // replace() must refuse by itself, whether or not its caller asked mayReplace() first.
    EXPECT_EQ(replacer.replace(name, "new", std::nullopt).error.number(), 75)
        << name;
  }
  EXPECT_EQ(dir_.read("VELTRA.FND"), "old");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"VELTRA.FND", "FOLDER"}));
}

}  // namespace
}  // namespace decktag
