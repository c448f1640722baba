// What every file system promises the run, held against the system's
// own file system (POSIX or Windows) and the memory file system alike,
// so that the runs played in memory can trust the fake. Then what both
// systems' file systems promise beyond the fake, which takes names
// exactly as given and knows no folders: the spellings of a name, and
// the names no file can have. Devices, full disks, locks and the names
// only one system knows are each system's own tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "native/native_platform.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "support/deck_line_writer.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"
#include "testing/scratch_file_system_test.h"

namespace decktag {
namespace {

// Files in memory, by exact name.
class MemoryPlace {
 public:
  FileSystem& files() { return files_; }
  std::string name(std::string_view file) const { return std::string(file); }
  void put(std::string_view file, std::string_view bytes) {
    files_.addFile(name(file), std::string(bytes));
  }
  void link(std::string_view file, std::string_view existing) {
    files_.addLink(name(file), name(existing));
  }
  std::optional<std::string> contents(std::string_view file) const {
    return files_.contents(name(file));
  }

 private:
  MemoryFileSystem files_;
};

// Files on the disk, in a scratch directory.
class DiskPlace {
 public:
  DiskPlace() { EXPECT_TRUE(dir_.ok()); }
  FileSystem& files() { return files_; }
  std::string name(std::string_view file) const { return dir_.pathOf(file); }
  void put(std::string_view file, std::string_view bytes) {
    dir_.write(file, bytes);
  }
  void link(std::string_view file, std::string_view existing) {
    std::filesystem::create_hard_link(name(existing), name(file));
  }
  std::optional<std::string> contents(std::string_view file) const {
    return dir_.read(file);
  }

 private:
  ScratchDirectory dir_;
  NativeFileSystem files_;
};

template <class Place>
class FileSystemContractTest : public ::testing::Test {
 protected:
  std::unique_ptr<InputFile> openInput(std::string_view file,
                                       OpenRole role = OpenRole::kCardDeck) {
    auto opened = place_.files().openForReading(place_.name(file), role);
    EXPECT_TRUE(opened.ok()) << file << ": " << opened.error().number();
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }
  PlatformResult<std::unique_ptr<OutputFile>> openOutput(
      std::string_view file, std::optional<FileIdentity> alreadyOpen = {}) {
    return place_.files().openForWriting(place_.name(file), alreadyOpen);
  }

  Place place_;
};

using Places = ::testing::Types<MemoryPlace, DiskPlace>;
TYPED_TEST_SUITE(FileSystemContractTest, Places);

std::string readAt(InputFile& file, std::uint64_t offset, std::size_t size) {
  std::string bytes(size, '\0');
  PlatformResult<std::size_t> got = file.readAt(offset, bytes.data(), size);
  EXPECT_TRUE(got.ok());
  bytes.resize(got.ok() ? got.value() : 0);
  return bytes;
}

// A read at an offset leaves the reading position where it was, in the
// middle of the file as at its end.
TYPED_TEST(FileSystemContractTest, ReadsInOrderAndAtOffsets) {
  this->place_.put("DECK", "0123456789");
  std::unique_ptr<InputFile> file = this->openInput("DECK");
  ASSERT_NE(file, nullptr);
  auto expectReadsAtOffsets = [&] {
    EXPECT_EQ(readAt(*file, 3, 4), "3456");
    EXPECT_EQ(readAt(*file, 8, 4), "89");
    EXPECT_EQ(readAt(*file, 10, 4), "");
    EXPECT_EQ(readAt(*file, 1000, 4), "");
  };
  std::string inOrder;
  char block[4];
  for (int blocks = 0;; ++blocks) {
    if (blocks == 1) expectReadsAtOffsets();
    PlatformResult<std::size_t> got = file->read(block, sizeof block);
    ASSERT_TRUE(got.ok());
    if (got.value() == 0) break;
    inOrder.append(block, got.value());
  }
  EXPECT_EQ(inOrder, "0123456789");
  expectReadsAtOffsets();
  EXPECT_TRUE(file->close().ok());
}

TYPED_TEST(FileSystemContractTest, MissingFileIsToldApartByRole) {
  const struct {
    OpenRole role;
    int number;
  } cases[] = {
      {OpenRole::kCardDeck, error::kFileNotFound},
      {OpenRole::kDataFile, error::kPathFileAccessError},
      {OpenRole::kTrialOpen, error::kPathFileAccessError},
  };
  for (const auto& c : cases) {
    auto opened = this->place_.files().openForReading(
        this->place_.name("MISSING"), c.role);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().number(), c.number);
  }
  EXPECT_FALSE(this->place_.contents("MISSING"));
}

TYPED_TEST(FileSystemContractTest, OutputDeckIsCreatedOrKeptUntilItIsCut) {
  auto created = this->openOutput("NEW");
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(this->place_.contents("NEW"), "");
  EXPECT_TRUE(created.value()->close().ok());

  this->place_.put("OUT", "earlier contents");
  auto opened = this->openOutput("OUT");
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  EXPECT_EQ(this->place_.contents("OUT"), "earlier contents");
  ASSERT_TRUE(file.write("AB", 2).ok());
  ASSERT_TRUE(file.cut().ok());
  // The cut is in the file at once, not only when it is closed.
  EXPECT_EQ(this->place_.contents("OUT"), "AB");
  ASSERT_TRUE(file.write("CD", 2).ok());
  ASSERT_TRUE(file.cut().ok());
  EXPECT_TRUE(file.close().ok());
  EXPECT_EQ(this->place_.contents("OUT"), "ABCD");
}

// What a failed write-out is cut back with: the size the file holds,
// and a cut back to fewer bytes, after which writing goes on there.
TYPED_TEST(FileSystemContractTest, OutputDeckIsCutBackToASizeAndGoesOn) {
  auto opened = this->openOutput("OUT");
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  ASSERT_TRUE(file.cut().ok());
  ASSERT_TRUE(file.write("0123456789", 10).ok());
  EXPECT_EQ(file.size(), std::optional<std::uint64_t>(10));
  ASSERT_TRUE(file.cutBack(4).ok());
  EXPECT_EQ(file.size(), std::optional<std::uint64_t>(4));
  ASSERT_TRUE(file.write("ab", 2).ok());
  EXPECT_TRUE(file.close().ok());
  EXPECT_EQ(this->place_.contents("OUT"), "0123ab");
}

TYPED_TEST(FileSystemContractTest, DeckLineWriterReplacesEarlierContents) {
  this->place_.put("OUT.QEL", std::string(2000, 'z'));
  auto opened = this->openOutput("OUT.QEL");
  ASSERT_TRUE(opened.ok());
  DeckLineWriter writer(std::move(opened.value()));
  ASSERT_TRUE(writer.writeLine(std::string(98, 'a')).ok());
  ASSERT_TRUE(writer.writeLine("b").ok());
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(this->place_.contents("OUT.QEL"),
            std::string(98, 'a') + "\r\nb\r\n");
}

TYPED_TEST(FileSystemContractTest, OpenFileIsNeverOpenedForWritingAgain) {
  this->place_.put("DECK", "A\r\n");
  this->place_.link("ALIAS", "DECK");
  this->place_.put("OTHER", "B\r\n");
  std::unique_ptr<InputFile> deck = this->openInput("DECK");
  std::unique_ptr<InputFile> again = this->openInput("ALIAS");
  std::unique_ptr<InputFile> other = this->openInput("OTHER");
  ASSERT_TRUE(deck && again && other);
  const FileIdentity identity = deck->identity();
  EXPECT_EQ(again->identity(), identity);
  EXPECT_NE(other->identity(), identity);

  for (std::string_view name : {"DECK", "ALIAS"}) {
    auto refused = this->openOutput(name, identity);
    ASSERT_FALSE(refused.ok()) << name;
    EXPECT_EQ(refused.error().number(), error::kFileAlreadyOpen) << name;
  }
  EXPECT_EQ(this->place_.contents("DECK"), "A\r\n");

  auto created = this->openOutput("NEW", identity);
  ASSERT_TRUE(created.ok());
  EXPECT_NE(created.value()->identity(), identity);
  EXPECT_TRUE(created.value()->close().ok());
}

using SystemFileSystemTest = ScratchFileSystemTest<NativeFileSystem>;

TEST_F(SystemFileSystemTest, ReadOnlyOpenFailures) {
  dir_.write("plain", "x");
  dir_.makeDirectory("folder");
  expectReadFailures({
      {"NODIR/DECK", 76, 76},
      {"FOLDER", 75, 75},
      {"DE*CK", 64, 64},
      {"DE?K", 64, 64},
      {std::string("PLAIN\0X", 7), 64, 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain", "folder"}));
}

TEST_F(SystemFileSystemTest, OutputDeckOpenFailures) {
  dir_.write("plain", "x");
  dir_.makeDirectory("FOLDER.QEL");
  expectWriteFailures({
      {"NODIR/OUT.QEL", 76},
      {"FOLDER.QEL", 75},
      {"O*.QEL", 64},
      {"O?.QEL", 64},
      {std::string("OUT.QEL\0X", 9), 64},
  });
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"plain", "FOLDER.QEL"}));
}

// The output deck is opened under its name in another case and keeps
// the name it has; nothing else is left beside it.
TEST_F(SystemFileSystemTest, ExistingOutputDeckKeepsItsContentsUntilCut) {
  dir_.write("out.qel", "earlier contents of the output deck");
  auto opened = files_.openForWriting(dir_.pathOf("OUT.QEL"), std::nullopt);
  ASSERT_TRUE(opened.ok());
  OutputFile& file = *opened.value();
  EXPECT_EQ(dir_.read("out.qel"), "earlier contents of the output deck");
  ASSERT_TRUE(file.cut().ok());
  EXPECT_EQ(dir_.read("out.qel"), "");
  ASSERT_TRUE(file.write("new", 3).ok());
  ASSERT_TRUE(file.cut().ok());
  ASSERT_TRUE(file.close().ok());
  EXPECT_EQ(dir_.read("out.qel"), "new");
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"out.qel"}));
}

// Under the spellings of its name that both systems know, the card deck
// is never opened as the output deck; a file of the same name in
// another folder is another file.
TEST_F(SystemFileSystemTest, OutputDeckThatIsTheCardDeckIsRefused) {
  std::unique_ptr<InputFile> card = expectCardDeckRefusedAsTheOutputDeck(
      {"./DECK.QEL", "SUB/../DECK.QEL", "deck.qel"});
  ASSERT_NE(card, nullptr);
  dir_.write("sub/deck.qel", "other");
  EXPECT_TRUE(writeFailure("SUB/DECK.QEL", card->identity()).ok());
}

}  // namespace
}  // namespace decktag
