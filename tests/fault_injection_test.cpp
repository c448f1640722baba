// decktag against failing file systems and hostile input, on real
// files: a full disk, a device as the output deck, refused access, bad
// names, no free file handle, decks of junk, the card deck under
// another name, a FIFO, the longest line, a break at any moment and
// every system call of the output deck failed in turn.
//
// After every run the same things are checked: the card deck and the
// data file are as they were, the output deck holds a prefix of what a
// clean run writes, nothing else appeared in the directory, and
// standard output holds nothing but decktag's own messages.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "break_signals.h"
#include "deck_files.h"
#include "plain_messages.h"
#include "program_runner.h"
#include "terminal_modes.h"
#include "testing/deck_model.h"
#include "testing/sanitized_build.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = DECKTAG_PROGRAM;

std::string trapLine(int number) {
  return "\aCritical Error Occured:  " + std::to_string(number) + " \r\n";
}

std::string reportLine(const std::string& message, const std::string& where) {
  return "\r\n" + message + " in line 0 of module MIRDAL   at address " +
         where + "\r\n";
}

// What a directory holds: every entry by name, a regular file with its
// bytes, a symbolic link with its target, anything else by its kind.
using Listing = std::map<std::string, std::string>;

Listing listingOf(const std::string& dir) {
  Listing listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      listing[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << "file " << file.rdbuf();
      listing[name] = std::move(bytes).str();
    } else if (fs::is_directory(status)) {
      listing[name] = "directory";
    } else {
      listing[name] = "other";
    }
  }
  return listing;
}

bool isBlank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// What a clean run writes for a deck: one untagged record per line that
// is not blank, the data file's names matching none of them.
std::string cleanOutputOf(std::string_view deck) {
  std::string records;
  if (std::optional<std::vector<std::string>> lines = linesOf(deck)) {
    for (const std::string& line : *lines) {
      if (!isBlank(line)) records += recordOf(line);
    }
  }
  return records;
}

std::string repeatedCards(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back("CARD " + std::to_string(i) + std::string(i % 90, '='));
  }
  return deckOf(lines);
}

class FaultInjectionTest : public ::testing::Test {
 protected:
  static constexpr const char* kDeck = "IN.DAT";
  static constexpr const char* kOutput = "OUT.QEL";

  void SetUp() override { dir_.write("VELTRA.FND", unmatchedDataFile()); }

  // Runs decktag and checks what every run must leave behind. Only the
  // output deck may be new or changed, and then it must be a regular
  // file that holds a prefix of `cleanOutput`.
  ProgramResult run(const std::vector<std::string>& args,
                    const std::string& cleanOutput,
                    const ChildSetup& setup = {},
                    const std::string& program = kProgram) {
    const Listing before = listingOf(dir_.path());
    ProgramResult result = runProgram(program, args, dir_.path(), setup);
    checkAftermath(before, result, cleanOutput);
    return result;
  }

  void checkAftermath(const Listing& before, const ProgramResult& result,
                      const std::string& cleanOutput) {
    const Listing after = listingOf(dir_.path());
    for (const auto& [name, entry] : after) {
      auto earlier = before.find(name);
      if (earlier != before.end() && earlier->second == entry) continue;
      ASSERT_EQ(name, kOutput) << "changed or new: " << name;
      ASSERT_EQ(entry.rfind("file ", 0), 0u) << entry;
      const std::string written = entry.substr(5);
      EXPECT_LE(written.size(), cleanOutput.size());
      EXPECT_TRUE(cleanOutput.compare(0, written.size(), written) == 0)
          << "the output deck is no prefix of the clean run's";
    }
    for (const auto& [name, entry] : before) {
      EXPECT_TRUE(after.count(name)) << "gone: " << name;
    }
    std::optional<std::size_t> foreign =
        firstUnexplainedByte(result.out, {kDeck});
    EXPECT_FALSE(foreign) << "standard output at " << foreign.value_or(0)
                          << ": " << result.out.substr(foreign.value_or(0), 60);
    checkEndNotice(result);
  }

  // Standard output is no terminal here, so every end but the normal
  // one also tells on standard error, in one line, how it ended; a trap
  // with its error number.
  static void checkEndNotice(const ProgramResult& result) {
    if (result.status == 0) {
      EXPECT_EQ(result.err, "");
      return;
    }
    EXPECT_EQ(result.err.rfind("decktag: ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    if (result.status == 130) {
      EXPECT_EQ(result.err, "decktag: stopped by a break\n");
    }
    const std::string trap = "Critical Error Occured:  ";
    const std::size_t at = result.out.find(trap);
    if (at != std::string::npos) {
      const int number = std::stoi(result.out.substr(at + trap.size()));
      EXPECT_NE(result.err.find("(error " + std::to_string(number) + ")\n"),
                std::string::npos)
          << result.err;
    }
  }

  std::optional<std::string> output() const { return dir_.read(kOutput); }

  ScratchDirectory dir_;
};

// RLIMIT_FSIZE as with `ulimit -f`: the write-out that would pass the
// limit stores what fits below it, which may end inside a record, and
// fails, as on a full disk. What the write-out stored of a record is cut
// off again, so the output deck holds whole records only.
TEST_F(FaultInjectionTest, DiskFullKeepsTheWholeRecordsThatWereStored) {
  const std::string deck = repeatedCards(100);
  const std::string clean = cleanOutputOf(deck);
  ASSERT_EQ(clean.size(), 10000u);
  struct Case {
    rlim_t limit;
    bool trapped;  // false when the failing write-out is the close's
  };
  const Case cases[] = {{0, true},     {512, true},  {1000, true},
                        {5120, true},  {5150, true}, {9216, true},
                        {9728, false}, {9999, false}};
  dir_.write(kDeck, deck);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    dir_.write(kOutput, "earlier contents, cut at the first write-out");
    ChildSetup limited;
    limited.fileSizeLimit = c.limit;
    ProgramResult result = run({kDeck, "OUT"}, clean, limited);
    EXPECT_EQ(result.status, 1);
    const std::string report = reportLine("Disk full", "5000:0050");
    if (c.trapped) {
      ASSERT_GE(result.out.size(), trapLine(61).size() + report.size());
      EXPECT_EQ(result.out.substr(result.out.size() - trapLine(61).size() -
                                  report.size()),
                trapLine(61) + report);
    } else {
      EXPECT_EQ(result.out.find("Critical Error"), std::string::npos);
      EXPECT_EQ(result.out.substr(result.out.size() - report.size()), report);
    }
    EXPECT_EQ(result.err, "decktag: OUT.QEL: Disk full (error 61)\n");
    EXPECT_EQ(output(), clean.substr(0, c.limit / 100 * 100));
  }
}

TEST_F(FaultInjectionTest, DiskFullAtTheCloseIsReportedWithoutATrapLine) {
  // Three records fit no write-out before the close; seven fill one.
  for (int cards : {3, 7}) {
    SCOPED_TRACE(cards);
    const std::string deck = repeatedCards(cards);
    const std::string clean = cleanOutputOf(deck);
    const rlim_t limit = clean.size() / 512 * 512;
    dir_.write(kDeck, deck);
    ChildSetup limited;
    limited.fileSizeLimit = limit;
    ProgramResult result = run({kDeck, "OUT"}, clean, limited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find("Critical Error"), std::string::npos);
    const std::string report = reportLine("Disk full", "5000:0050");
    ASSERT_GE(result.out.size(), report.size());
    EXPECT_EQ(result.out.substr(result.out.size() - report.size()), report);
    EXPECT_EQ(result.err, "decktag: OUT.QEL: Disk full (error 61)\n");
    EXPECT_EQ(output(), clean.substr(0, limit / 100 * 100));
  }
}

// A small file system of its own, mounted for the test's life; only
// root may mount one.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& where, const std::string& size)
      : where_(where) {
    fs::create_directory(where);
    const std::string options = "size=" + size;
    mounted_ = mount("decktag-full", where.c_str(), "tmpfs",
                     MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount(where_.c_str());
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::string where_;
  bool mounted_ = false;
};

// A file system that fills up takes what fits of a write-out, to the
// end of its last page, which lies inside a record: that part of a
// record is cut off again.
TEST_F(FaultInjectionTest, FullFileSystemKeepsTheWholeRecordsThatWereStored) {
  SmallFileSystem full(dir_.pathOf("FULL"), "64k");
  if (!full.mounted()) {
    GTEST_SKIP() << "no file system can be mounted here (it needs root)";
  }
  const std::string deck = repeatedCards(2000);
  const std::string clean = cleanOutputOf(deck);
  dir_.write(kDeck, deck);
  ProgramResult result = runProgram(kProgram, {kDeck, "FULL/OUT"}, dir_.path());
  EXPECT_EQ(result.status, 1);
  const std::string ending =
      trapLine(61) + reportLine("Disk full", "5000:0050");
  ASSERT_GE(result.out.size(), ending.size());
  EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending);
  EXPECT_EQ(result.err, "decktag: FULL/OUT.QEL: Disk full (error 61)\n");
  std::optional<std::string> written = dir_.read("FULL/OUT.QEL");
  ASSERT_TRUE(written);
  // The file system took some 64 kB, not a whole number of records.
  EXPECT_GE(written->size(), 60000u);
  EXPECT_EQ(written->size() % 100, 0u);
  EXPECT_TRUE(clean.compare(0, written->size(), *written) == 0)
      << "the output deck is no prefix of the clean run's";
}

// Far more than any file of the runs below holds.
constexpr rlim_t kRunawayLimit = 16 << 20;

// Standard output or standard error that a shell's redirection made
// one of the run's files: the stream is shut before anything is written
// to it, the file keeps what it held (only `>` itself cut it), and the
// run ends with error 55, the reason on standard error when that is not
// the file too. The deck's screen is larger than the buffer before
// standard output, so that without the refusal a deck appended to would
// be read back as cards.
TEST_F(FaultInjectionTest, StandardStreamOnARunFileIsRefusedAndTheFileKept) {
  const std::string deck = repeatedCards(5000);
  const std::string earlier = "earlier records\r\n";
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> streams;  // descriptor, appended to
    const char* file;
    const char* notice;  // on standard error, when it is not the file
    const char* where;   // of the report on standard output, when it is not
  };
  const Case cases[] = {
      {"> OUT.QEL",
       {{1, false}},
       kOutput,
       "standard output is the output deck OUT.QEL",
       nullptr},
      {">> OUT.QEL",
       {{1, true}},
       kOutput,
       "standard output is the output deck OUT.QEL",
       nullptr},
      {">> IN.DAT",
       {{1, true}},
       kDeck,
       "standard output is the card deck IN.DAT",
       nullptr},
      {">> VELTRA.FND",
       {{1, true}},
       "VELTRA.FND",
       "standard output is the data file VELTRA.FND",
       nullptr},
      {"2>> OUT.QEL", {{2, true}}, kOutput, nullptr, "1000:0030"},
      {"2>> IN.DAT", {{2, true}}, kDeck, nullptr, "1000:0020"},
      {"2>> VELTRA.FND", {{2, true}}, "VELTRA.FND", nullptr, "1000:0040"},
      {">> OUT.QEL 2>&1", {{1, true}, {2, true}}, kOutput, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write(kDeck, deck);
    dir_.write(kOutput, earlier);
    const std::string before = *dir_.read(c.file);
    // A run that read its own screen text back as cards would grow the
    // deck until the disk is full: the limit ends it first.
    ChildSetup setup;
    setup.fileSizeLimit = kRunawayLimit;
    bool cut = false;
    for (const auto& [fd, append] : c.streams) {
      setup.redirections.push_back({fd, dir_.pathOf(c.file), append});
      cut = cut || !append;
    }
    ProgramResult result =
        runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), setup);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(dir_.read(c.file) == (cut ? "" : before)) << "changed";
    if (std::string(c.file) != kOutput) {
      EXPECT_TRUE(output() == earlier) << "the output deck changed";
    }
    EXPECT_TRUE(dir_.read(kDeck) == deck) << "the card deck changed";
    EXPECT_EQ(result.err, c.notice ? "decktag: " + std::string(c.notice) +
                                         ": File already open (error 55)\n"
                                   : "");
    EXPECT_EQ(
        result.out.substr(0, 200),
        c.where ? trapLine(55) + reportLine("File already open", c.where) : "");
  }
}

// A standard stream is looked at once both decks are open: an output
// deck that did not exist is left created and empty.
TEST_F(FaultInjectionTest, StandardOutputAsTheCardDeckLeavesANewOutputEmpty) {
  const std::string deck = repeatedCards(5000);
  dir_.write(kDeck, deck);
  ChildSetup setup;
  setup.fileSizeLimit = kRunawayLimit;
  setup.redirections.push_back({1, dir_.pathOf(kDeck), true});
  ProgramResult result =
      runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), setup);
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(dir_.read(kDeck) == deck) << "the card deck changed";
  EXPECT_EQ(output(), "");
}

// Screen text that standard output cannot take is no success, but the
// output deck is the product: the whole deck is converted, and the run
// ends with 3 and one line on standard error with the system's reason
// and how many of the screen's bytes were lost. A run that ends in an
// error keeps its status and tells both.
TEST_F(FaultInjectionTest, ScreenTextThatCannotBeWrittenIsToldAndEndsWith3) {
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "no /dev/full to write to";
  const std::string deck = repeatedCards(2000);
  const std::string clean = cleanOutputOf(deck);
  dir_.write(kDeck, deck);
  const ProgramResult seen = runProgram(kProgram, {kDeck, "OUT"}, dir_.path());
  ASSERT_EQ(seen.status, 0);
  const std::string all = std::to_string(seen.out.size());
  struct Case {
    const char* what;
    ChildSetup setup;
    const char* reason;
  };
  ChildSetup full;
  full.redirections.push_back({1, "/dev/full"});
  ChildSetup unread;
  unread.standardOutputUnread = true;
  const Case cases[] = {
      {"/dev/full", full, "No space left on device"},
      {"a pipe nobody reads", unread, "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_.pathOf(kOutput));
    ProgramResult result =
        runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), c.setup);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "decktag: cannot write standard output: " +
                              std::string(c.reason) + " (" + all + " of " +
                              all + " bytes of screen text lost)\n");
    EXPECT_TRUE(output() == clean);
  }

  const std::string longest = "CARD" + std::string(32763, 'x');
  dir_.write(kDeck, deckOf({"FIRST", longest, "LAST"}));
  ProgramResult failed =
      runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), full);
  EXPECT_EQ(failed.status, 1);
  const std::string lossStart =
      "decktag: cannot write standard output: No space left on device (";
  EXPECT_EQ(failed.err.rfind("decktag: IN.DAT: Illegal function call (error "
                             "5)\n" +
                                 lossStart,
                             0),
            0u)
      << failed.err;
  EXPECT_EQ(output(), recordsOf({"FIRST"}));

  // A file size limit that the screen log reaches, with the output deck
  // on /dev/null, which no limit holds.
  dir_.write(kDeck, deck);
  fs::remove(dir_.pathOf(kOutput));
  ASSERT_EQ(symlink("/dev/null", dir_.pathOf(kOutput).c_str()), 0);
  ChildSetup limited;
  limited.fileSizeLimit = 1000;
  limited.redirections.push_back({1, dir_.pathOf("SCREEN")});
  ProgramResult tooLarge =
      runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), limited);
  EXPECT_EQ(tooLarge.status, 3);
  EXPECT_EQ(tooLarge.err,
            "decktag: cannot write standard output: File too "
            "large (" +
                std::to_string(seen.out.size() - 1000) + " of " + all +
                " bytes of screen text lost)\n");
  EXPECT_TRUE(dir_.read("SCREEN") == seen.out.substr(0, 1000));
}

// On a file system that fills up, the screen log holds the screen's
// text whole up to where the disk filled, and the line tells the rest.
TEST_F(FaultInjectionTest, ScreenLogOnAFullFileSystemIsAWholePrefix) {
  SmallFileSystem small(dir_.pathOf("FULL"), "64k");
  if (!small.mounted()) {
    GTEST_SKIP() << "no file system can be mounted here (it needs root)";
  }
  const std::string deck = repeatedCards(2000);
  dir_.write(kDeck, deck);
  const ProgramResult seen = runProgram(kProgram, {kDeck, "OUT"}, dir_.path());
  ASSERT_EQ(seen.status, 0);
  ChildSetup setup;
  setup.redirections.push_back({1, dir_.pathOf("FULL/SCREEN")});
  ProgramResult result =
      runProgram(kProgram, {kDeck, "OUT"}, dir_.path(), setup);
  EXPECT_EQ(result.status, 3);
  EXPECT_TRUE(output() == cleanOutputOf(deck));
  const std::string log = dir_.read("FULL/SCREEN").value_or("");
  EXPECT_GE(log.size(), 60000u);
  EXPECT_TRUE(seen.out.compare(0, log.size(), log) == 0)
      << "the screen log is no prefix of the screen";
  EXPECT_EQ(result.err,
            "decktag: cannot write standard output: No space left "
            "on device (" +
                std::to_string(seen.out.size() - log.size()) + " of " +
                std::to_string(seen.out.size()) +
                " bytes of screen text lost)\n");
}

TEST_F(FaultInjectionTest, OutputDeckOnACharacterDeviceIsADeviceError) {
  ASSERT_EQ(symlink("/dev/full", dir_.pathOf(kOutput).c_str()), 0);
  struct Case {
    int cards;
    std::string ending;
  };
  const std::string report = reportLine("Device I/O error", "5000:0050");
  const Case cases[] = {{100, trapLine(57) + report}, {3, report}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const std::string deck = repeatedCards(c.cards);
    dir_.write(kDeck, deck);
    ProgramResult result = run({kDeck, "OUT"}, cleanOutputOf(deck));
    EXPECT_EQ(result.status, 1);
    ASSERT_GE(result.out.size(), c.ending.size());
    EXPECT_EQ(result.out.substr(result.out.size() - c.ending.size()), c.ending);
    if (c.cards == 3) {
      EXPECT_EQ(result.out.find("Critical Error"), std::string::npos);
    }
  }
}

// Permission bits hold only for a user other than root: run as root,
// these runs drop to nobody, with the program copied where nobody can
// run it.
class RefusedAccessTest : public FaultInjectionTest {
 protected:
  void SetUp() override {
    FaultInjectionTest::SetUp();
    fs::copy_file(kProgram, bin_.pathOf("decktag"));
    chmod(bin_.path().c_str(), 0755);
    chmod(bin_.pathOf("decktag").c_str(), 0755);
    chmod(dir_.pathOf("VELTRA.FND").c_str(), 0644);
    dir_.write(kDeck, deckOf({"CARD ONE", "CARD TWO"}));
    chmod(dir_.pathOf(kDeck).c_str(), 0644);
  }

  ProgramResult runAsNobody(const std::vector<std::string>& args) {
    ChildSetup nobody;
    nobody.asNobody = true;
    return run(args, recordsOf({"CARD ONE", "CARD TWO"}), nobody,
               bin_.pathOf("decktag"));
  }

  ScratchDirectory bin_;
};

TEST_F(RefusedAccessTest, NobodyConvertsWhereItMayWrite) {
  chmod(dir_.path().c_str(), 0777);
  ProgramResult result = runAsNobody({kDeck, "OUT"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(output(), recordsOf({"CARD ONE", "CARD TWO"}));
}

TEST_F(RefusedAccessTest, RefusedAccessIsAPathFileAccessError) {
  struct Case {
    std::string name;
    mode_t directoryMode;
    std::optional<mode_t> outputMode;  // no value: there is none yet
    mode_t deckMode;
    std::string where;
  };
  const Case cases[] = {
      {"read-only output deck", 0777, 0444, 0644, "1000:0030"},
      {"unreadable card deck", 0777, std::nullopt, 0200, "1000:0020"},
      {"unwritable directory", 0555, std::nullopt, 0644, "1000:0030"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_.pathOf(kOutput));
    if (c.outputMode) {
      dir_.write(kOutput, "earlier contents");
      chmod(dir_.pathOf(kOutput).c_str(), *c.outputMode);
    }
    chmod(dir_.pathOf(kDeck).c_str(), c.deckMode);
    chmod(dir_.path().c_str(), c.directoryMode);
    ProgramResult result = runAsNobody({kDeck, "OUT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              trapLine(75) + reportLine("Path/File access error", c.where));
    EXPECT_EQ(output(), c.outputMode
                            ? std::optional<std::string>("earlier contents")
                            : std::nullopt);
  }
}

TEST_F(FaultInjectionTest, NamesThatCannotBeOpenedEndInTheTrap) {
  dir_.write(kDeck, deckOf({"CARD"}));
  fs::create_directory(dir_.pathOf("SUBDIR"));
  // A file of that very name is there: the wildcard alone refuses it.
  dir_.write("IN*.DAT", deckOf({"CARD"}));
  ASSERT_EQ(symlink("LOOP.QEL", dir_.pathOf("LOOP.QEL").c_str()), 0);
  // Links that lead into a directory that is not there.
  ASSERT_EQ(symlink("NOWHERE/X", dir_.pathOf("DANG.QEL").c_str()), 0);
  ASSERT_EQ(symlink("NOWHERE/X", dir_.pathOf("DANG.DCK").c_str()), 0);
  struct Case {
    std::vector<std::string> args;
    int number;
    std::string message;
    std::string where;
  };
  const Case cases[] = {
      {{"SUBDIR", "OUT"}, 75, "Path/File access error", "1000:0020"},
      {{"NODIR/IN.DAT", "OUT"}, 76, "Path not found", "1000:0020"},
      {{"IN*.DAT", "OUT"}, 64, "Bad file name", "1000:0020"},
      {{"IN?.DAT", "OUT"}, 64, "Bad file name", "1000:0020"},
      {{kDeck, "OUT?"}, 64, "Bad file name", "1000:0030"},
      {{kDeck, "*"}, 64, "Bad file name", "1000:0030"},
      {{std::string(300, 'A'), "OUT"}, 64, "Bad file name", "1000:0020"},
      {{std::string(kDeck) + "/X", "OUT"}, 76, "Path not found", "1000:0020"},
      {{kDeck, "DANG"}, 76, "Path not found", "1000:0030"},
      {{"DANG.DCK", "OUT"}, 76, "Path not found", "1000:0020"},
      // A cause that no other row names.
      {{kDeck, "LOOP"}, 67, "Too many files", "1000:0030"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ProgramResult result = run(c.args, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, trapLine(c.number) + reportLine(c.message, c.where));
    EXPECT_FALSE(output());
  }
}

TEST_F(FaultInjectionTest, DataFileAsTheOutputDeckIsRefusedAndKept) {
  dir_.write(kDeck, deckOf({"CARD"}));
  const std::string report =
      trapLine(55) + reportLine("File already open", "1000:0040");
  for (bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    fs::remove(dir_.pathOf(kOutput));
    const std::string data = dir_.pathOf("VELTRA.FND");
    ASSERT_EQ(hard ? link(data.c_str(), dir_.pathOf(kOutput).c_str())
                   : symlink("VELTRA.FND", dir_.pathOf(kOutput).c_str()),
              0);
    ProgramResult result = run({kDeck, "OUT"}, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, report);
    EXPECT_EQ(dir_.read("VELTRA.FND"), unmatchedDataFile());
  }
}

// A program holding a file with a record lock (lockf), not only another
// run of decktag with its whole-file lock, keeps decktag from the file:
// the output deck is refused before it is cut, the card deck and the
// data file before they are read. The data file is opened after the
// output deck, which is made and, at the end, emptied.
TEST_F(FaultInjectionTest, FileHeldWithARecordLockIsPermissionDenied) {
  struct Case {
    std::string held;
    std::string where;
    std::optional<std::string> output;
  };
  const Case cases[] = {
      {kOutput, "1000:0030", "earlier contents"},
      {kDeck, "1000:0020", "earlier contents"},
      {"VELTRA.FND", "1000:0040", ""},
  };
  dir_.write(kDeck, deckOf({"CARD"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    dir_.write(kOutput, "earlier contents");
    LockfHolder holder(dir_.pathOf(c.held));
    ASSERT_TRUE(holder.held());
    ProgramResult result = run({kDeck, "OUT"}, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              trapLine(70) + reportLine("Permission denied", c.where));
    EXPECT_EQ(output(), c.output);
  }
}

// A data file of 72 bytes of no interest, then the two fields as they
// stand and the table.
std::string dataFileWith(std::int32_t offset, std::int32_t length,
                         const std::string& table) {
  std::string file(72, '\0');
  for (std::int32_t field : {offset, length}) {
    const auto value = static_cast<std::uint32_t>(field);
    for (int i = 0; i < 4; ++i) {
      file += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  }
  return file + table;
}

TEST_F(FaultInjectionTest, DataFilesThatCannotBeLoadedEndInTheTrap) {
  std::string manyNames;
  for (int i = 0; i < 501; ++i) manyNames += "N" + std::to_string(i) + '\0';
  const std::string longName = std::string(32768, 'N') + '\0';
  struct Case {
    std::string what;
    std::string dataFile;
    int number;
    std::string message;
  };
  const std::string oneName("A_1\0", 4);
  const Case cases[] = {
      {"largest offset", dataFileWith(2147483647, 4, oneName), 6, "Overflow"},
      {"smallest length", dataFileWith(80, -2147483647 - 1, oneName), 6,
       "Overflow"},
      {"negative offset", dataFileWith(-1, 4, oneName), 63,
       "Bad record number"},
      {"501 names",
       dataFileWith(80, static_cast<std::int32_t>(manyNames.size()), manyNames),
       9, "Subscript out of range"},
      {"name of 32768 bytes",
       dataFileWith(80, static_cast<std::int32_t>(longName.size()), longName),
       14, "Out of string space"},
  };
  dir_.write(kDeck, deckOf({"CARD"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("VELTRA.FND", c.dataFile);
    fs::remove(dir_.pathOf(kOutput));
    ProgramResult result = run({kDeck, "OUT"}, "");
    EXPECT_EQ(result.status, 1);
    const std::string start = trapLine(c.number) + "\r\n" + c.message + " in ";
    EXPECT_EQ(result.out.substr(0, start.size()), start) << result.out;
    // The output deck was made before the data file was read.
    EXPECT_EQ(output(), "");
  }
}

TEST_F(FaultInjectionTest, OutputDeckThatIsARunningProgramIsBusy) {
  // The program runs from the file it is told to write.
  const std::string running = dir_.pathOf("RUN.QEL");
  fs::copy_file(kProgram, running);
  chmod(running.c_str(), 0755);
  dir_.write(kDeck, deckOf({"CARD"}));
  ProgramResult result = run({kDeck, "RUN"}, "", {}, running);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            trapLine(70) + reportLine("Permission denied", "1000:0030"));
}

TEST_F(FaultInjectionTest, NoFreeFileHandle) {
  if (kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizer runtime cannot check a program that has "
                    "no free file descriptor";
  }
  dir_.write(kDeck, deckOf({"CARD"}));
  // Descriptors 0 to 2 are taken; with a limit of 4 the card deck gets
  // the last one.
  ChildSetup four;
  four.openFileLimit = 4;
  ProgramResult result = run({kDeck, "OUT"}, "", four);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            trapLine(67) + reportLine("Too many files", "1000:0030"));
  EXPECT_FALSE(output());
}

// With a limit of 5 both decks open and the data file search finds no
// descriptor for its first trial, in the working directory, where the
// data file is.
TEST_F(FaultInjectionTest, NoFreeFileHandleForTheDataFileSearch) {
  if (kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizer runtime cannot check a program that has "
                    "no free file descriptor";
  }
  dir_.write(kDeck, deckOf({"CARD"}));
  ChildSetup five;
  five.openFileLimit = 5;
  ProgramResult result = run({kDeck, "OUT"}, "", five);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            trapLine(67) + reportLine("Too many files", "1000:0060"));
  EXPECT_EQ(result.err, "decktag: VELTRA.FND: Too many files (error 67)\n");
  // Created before the search, and emptied as at every end.
  EXPECT_EQ(output(), "");
}

TEST_F(FaultInjectionTest, ClosedStandardStreamsNeverReceiveTheDecks) {
  // Enough cards that the screen's text is written out during the run.
  const std::string deck = repeatedCards(5000);
  const std::string clean = cleanOutputOf(deck);
  dir_.write(kDeck, deck);
  const std::vector<std::vector<int>> closings = {{0, 1}, {0, 1, 2}, {1}};
  for (const std::vector<int>& closed : closings) {
    SCOPED_TRACE(closed.size());
    fs::remove(dir_.pathOf(kOutput));
    ChildSetup setup;
    setup.closedDescriptors = closed;
    ProgramResult result = run({kDeck, "OUT"}, clean, setup);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(output() == clean);
  }
}

std::string randomBytes(std::uint32_t seed, std::size_t size, bool ctrlZ) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() & 0xFF);
    if (!ctrlZ && c == '\x1a') c = 'Z';
  }
  return bytes;
}

TEST_F(FaultInjectionTest, HostileCardDecks) {
  struct Case {
    std::string name;
    std::string deck;
    // The end of standard output after a trap; empty for a normal end.
    std::string ending;
  };
  const std::string nothingToRead =
      trapLine(62) + reportLine("Input past end of file", "5000:0010");
  auto randomCase = [&](std::string name, std::string deck) {
    return Case{std::move(name), deck, linesOf(deck) ? "" : nothingToRead};
  };
  const Case cases[] = {
      {"millions of NUL bytes", std::string(5'000'000, '\0'), ""},
      {"one line without a line end", "CARD " + std::string(5000, 'L'), ""},
      {"only Ctrl-Z", std::string(1000, '\x1a'), nothingToRead},
      randomCase("random bytes", randomBytes(1, 1 << 20, true)),
      randomCase("random bytes without Ctrl-Z", randomBytes(2, 1 << 20, false)),
      {"line feeds only: blank lines", std::string(70000, '\n'), ""},
      // After a first line end that is a carriage return, one line
      // longer than a line may be.
      {"line feeds after a carriage return", "\r" + std::string(70000, '\n'),
       trapLine(5) + reportLine("Illegal function call", "5000:0020")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write(kDeck, c.deck);
    const std::string clean = cleanOutputOf(c.deck);
    ProgramResult result = run({kDeck, "OUT"}, clean);
    if (c.ending.empty()) {
      EXPECT_EQ(result.status, 0);
      EXPECT_TRUE(output() == clean);
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.out, c.ending);
      EXPECT_EQ(output(), "");
    }
  }
}

TEST_F(FaultInjectionTest, LongestLineIsTakenAndOneMoreIsAnError) {
  const std::string longest = "CARD" + std::string(32762, 'x');
  ASSERT_EQ(longest.size(), 32766u);
  struct Case {
    std::string deck;
    int status;
    std::string written;
  };
  const Case cases[] = {
      {deckOf({"FIRST", longest, "LAST"}), 0,
       recordsOf({"FIRST", longest, "LAST"})},
      {"FIRST\r" + longest, 0, recordsOf({"FIRST", longest})},
      {deckOf({"FIRST", longest + "y", "LAST"}), 1, recordsOf({"FIRST"})},
  };
  for (const Case& c : cases) {
    dir_.write(kDeck, c.deck);
    ProgramResult result = run({kDeck, "OUT"}, cleanOutputOf(c.deck));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(output(), c.written);
    if (c.status == 1) {
      const std::string ending =
          trapLine(5) + reportLine("Illegal function call", "5000:0020");
      ASSERT_GE(result.out.size(), ending.size());
      EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending);
    }
  }
}

TEST_F(FaultInjectionTest, FifoAsTheCardDeck) {
  const std::string fifo = dir_.pathOf(kDeck);
  struct Case {
    std::string deck;
    int status;
  };
  const Case cases[] = {
      {deckOf({"CARD ONE", "CARD TWO"}) + repeatedCards(3000), 0},
      {"", 1},
  };
  for (const Case& c : cases) {
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Listing before = listingOf(dir_.path());
    StartedProgram program(kProgram, {kDeck, "OUT"}, dir_.path());
    int writer = openFifoWriter(fifo, 10000);
    ASSERT_GE(writer, 0) << "decktag never opened the FIFO";
    for (std::size_t at = 0; at < c.deck.size();) {
      ssize_t n = write(writer, c.deck.data() + at, c.deck.size() - at);
      ASSERT_GT(n, 0);
      at += static_cast<std::size_t>(n);
    }
    close(writer);
    ProgramResult result = program.wait();
    checkAftermath(before, result, cleanOutputOf(c.deck));
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(output() == cleanOutputOf(c.deck));
  }
}

// The number on the last status line: the last line whose conversion
// began.
std::optional<std::size_t> lastLineShown(const std::string& out) {
  std::size_t at = out.rfind("LINE: ");
  if (at == std::string::npos) return std::nullopt;
  return std::stoul(out.substr(at + 6, 6));
}

bool waitUntilExists(const std::string& path) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Waits until the file holds at least `size` bytes, or for ten seconds.
void waitUntilSizeReaches(const std::string& path, std::uintmax_t size) {
  for (int tries = 0; tries < 10000; ++tries) {
    std::error_code error;
    const std::uintmax_t now = fs::file_size(path, error);
    if (!error && now >= size) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Every signal that would end the process is a break: whatever the
// signal of the table and its moment, the output deck holds whole
// records only, a prefix of the clean run's, and the process ends with
// 128 plus the signal's number.
TEST_F(FaultInjectionTest, BreakAtAnyMomentKeepsEveryRecordWrittenBeforeIt) {
  // Every card tagged, so that the screen shows the status line only.
  // Fewer than a million cards keep its line numbers whole.
  dir_.write("VELTRA.FND", dataFileOf({"CARD"}));
  std::vector<std::string> lines;
  std::string clean;
  for (int i = 0; i < 200000; ++i) {
    lines.push_back("CARD " + std::to_string(i) + std::string(i % 90, '='));
    clean += taggedRecordOf(lines.back());
  }
  dir_.write(kDeck, deckOf(lines));
  ASSERT_EQ(run({kDeck, "OUT"}, clean).status, 0);
  ASSERT_TRUE(output() == clean);

  // The moment of each break is a point in the output deck, not a time,
  // so that a loaded machine cannot let the runs end before it.
  const std::vector<int> signals = breakSignals();
  std::mt19937 random(1);
  int broken = 0;
  for (int signal : signals) {
    const std::uintmax_t moment =
        random() % static_cast<std::uint32_t>(clean.size() / 2);
    SCOPED_TRACE("after " + std::to_string(moment) + " bytes, signal " +
                 std::to_string(signal));
    fs::remove(dir_.pathOf(kOutput));
    const Listing before = listingOf(dir_.path());
    StartedProgram program(kProgram, {kDeck, "OUT"}, dir_.path());
    // The output deck is opened after the break is being looked for.
    ASSERT_TRUE(waitUntilExists(dir_.pathOf(kOutput)));
    waitUntilSizeReaches(dir_.pathOf(kOutput), moment);
    kill(program.pid(), signal);
    ProgramResult result = program.wait();
    checkAftermath(before, result, clean);
    if (result.status == 0) continue;  // it was done before the break
    ++broken;
    EXPECT_EQ(result.status, 128 + signal);
    ASSERT_GE(result.out.size(), 7u);
    EXPECT_EQ(result.out.substr(result.out.size() - 7), "*Break*");
    std::optional<std::string> written = output();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size() % 100, 0u);
    // Every record before the line being converted is there, and that
    // line's record too if it was written before the break was seen.
    const std::size_t records = written->size() / 100;
    const std::size_t shown = lastLineShown(result.out).value_or(0);
    EXPECT_TRUE(records == shown || records + 1 == shown)
        << records << " records, last line shown " << shown;
  }
  EXPECT_GE(broken * 10, static_cast<int>(signals.size()) * 7)
      << "the runs ended before the break";
}

// One system call of the output deck failed by the preloaded library:
// the `at`-th call of its kind on the deck, or every one from it on.
struct CallFault {
  std::string call;
  int at;
  bool onward;
  int errorCode;
};

std::string describe(const CallFault& fault) {
  return fault.call + (fault.onward ? " from call " : " at call ") +
         std::to_string(fault.at) + " with " + std::strerror(fault.errorCode);
}

// The library that fails the calls, preloaded into decktag, and what it
// is to fail. The sanitizers' runtime, which checks that it comes first,
// is told that a preloaded library comes before it on purpose.
std::vector<std::string> faultSettings(const std::optional<CallFault>& fault,
                                       const std::string& log) {
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> settings = {
      std::string("LD_PRELOAD=") + DECKTAG_CALL_FAULTS,
      "DECKTAG_FAULT_FILE=OUT.QEL",
      "DECKTAG_FAULT_LOG=" + log,
      "ASAN_OPTIONS=" +
          (sanitizerOptions ? std::string(sanitizerOptions) + ":" : "") +
          "verify_asan_link_order=0",
  };
  if (fault) {
    settings.push_back("DECKTAG_FAULT_CALL=" + fault->call);
    settings.push_back("DECKTAG_FAULT_AT=" + std::to_string(fault->at));
    settings.push_back("DECKTAG_FAULT_ERROR=" +
                       std::to_string(fault->errorCode));
    if (fault->onward) settings.push_back("DECKTAG_FAULT_ONWARD=1");
  }
  return settings;
}

// The test's own environment with `settings` in place of its entries of
// the same names.
std::vector<std::string> environmentWith(
    const std::vector<std::string>& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view held(*entry);
    const std::string_view name = held.substr(0, held.find('='));
    bool replaced = false;
    for (const std::string& setting : settings) {
      replaced = replaced || setting.compare(0, name.size() + 1,
                                             std::string(name) + "=") == 0;
    }
    if (!replaced) entries.emplace_back(held);
  }
  entries.insert(entries.end(), settings.begin(), settings.end());
  return entries;
}

// How many calls of each kind the output deck saw, from the log the
// library keeps.
std::map<std::string, int> callsIn(const std::optional<std::string>& log) {
  std::map<std::string, int> calls;
  std::istringstream lines(log.value_or(""));
  for (std::string call; std::getline(lines, call);) ++calls[call];
  return calls;
}

// Every system call of the output deck, failed with the error codes
// file systems give it, at each of its first calls and from one of them
// on, with and without an earlier output deck.
class WriteSideFaultTest : public FaultInjectionTest {
 protected:
  // Twelve records: two write-outs while the deck is converted and one
  // at the close.
  void SetUp() override {
    FaultInjectionTest::SetUp();
    dir_.write(kDeck, repeatedCards(12));
    clean_ = cleanOutputOf(repeatedCards(12));
  }

  // The calls a clean run makes on the output deck.
  std::map<std::string, int> cleanCalls() {
    ChildSetup setup;
    setup.environment = environmentWith(faultSettings(std::nullopt, log()));
    fs::remove(log());
    const ProgramResult result = run({kDeck, "OUT"}, clean_, setup);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(output(), clean_);
    return callsIn(logs_.read("calls"));
  }

  // The faults of the sweep: each call at each of its first three
  // calls, and from its first and second on, with each error code.
  static std::vector<CallFault> sweep(const std::map<std::string, int>& calls) {
    const std::map<std::string, std::vector<int>> errorCodes = {
        {"open", {EIO, EACCES}},
        {"fstat", {EIO}},
        {"flock", {EIO, EWOULDBLOCK}},
        {"fcntl", {EIO, EAGAIN}},
        {"write", {EIO, ENOSPC, EFBIG}},
        {"ftruncate", {EIO, EPERM, EFBIG, EAGAIN}},
        {"lseek", {EIO}},
        {"close", {EIO, ENOSPC}},
    };
    std::vector<CallFault> faults;
    for (const auto& [call, codes] : errorCodes) {
      const int made = calls.count(call) ? calls.at(call) : 0;
      for (int code : codes) {
        for (int at = 1; at <= std::min(made, 3); ++at) {
          faults.push_back({call, at, false, code});
        }
        for (int at = 1; at <= std::min(made, 2); ++at) {
          faults.push_back({call, at, true, code});
        }
      }
    }
    return faults;
  }

  // What every faulty run must leave: besides what every run leaves,
  // the output deck is its earlier bytes untouched or whole records of
  // the clean run, and a run that leaves less than the clean run's deck
  // says so by its status.
  void checkDeck(const ProgramResult& result,
                 const std::optional<std::string>& earlier) {
    EXPECT_TRUE(result.status == 0 || result.status == 1) << result.status;
    const std::optional<std::string> written = output();
    if (written && written == earlier) {
      EXPECT_NE(result.status, 0) << "the deck was not written";
      return;
    }
    if (!written) {
      EXPECT_FALSE(earlier) << "the earlier deck is gone";
      EXPECT_NE(result.status, 0) << "no deck was made";
      return;
    }
    EXPECT_EQ(written->size() % 100, 0u) << "a torn record";
    EXPECT_TRUE(clean_.compare(0, written->size(), *written) == 0)
        << "the output deck is no prefix of the clean run's";
    if (written != clean_) {
      EXPECT_NE(result.status, 0)
          << written->size() << " bytes of " << clean_.size() << ", status 0";
    }
  }

  std::string log() const { return logs_.pathOf("calls"); }

  // The library's log, kept out of the directory the run is checked in.
  ScratchDirectory logs_;
  std::string clean_;
};

// A deck with earlier contents longer than this run's: new bytes over
// old ones would show.
std::string earlierDeck() { return std::string(3000, 'o'); }

TEST_F(WriteSideFaultTest, EveryFailedCallLeavesTheDeckWholeAndIsTold) {
  int runs = 0;
  for (bool withEarlier : {false, true}) {
    SCOPED_TRACE(withEarlier ? "over an earlier deck" : "a new deck");
    std::optional<std::string> earlier;
    if (withEarlier) earlier = earlierDeck();
    auto reset = [&] {
      fs::remove(dir_.pathOf(kOutput));
      if (earlier) dir_.write(kOutput, *earlier);
    };
    reset();
    const std::map<std::string, int> calls = cleanCalls();
    // The library sees every call the deck is written with, or the
    // sweep would fail nothing.
    for (const char* call :
         {"open", "fstat", "flock", "fcntl", "write", "lseek", "close"}) {
      EXPECT_GE(calls.count(call) ? calls.at(call) : 0, 1) << call;
    }
    EXPECT_GE(calls.at("write"), 3);
    EXPECT_EQ(calls.count("ftruncate") ? calls.at("ftruncate") : 0,
              withEarlier ? 1 : 0);
    for (const CallFault& fault : sweep(calls)) {
      SCOPED_TRACE(describe(fault));
      reset();
      fs::remove(log());
      ChildSetup setup;
      setup.environment = environmentWith(faultSettings(fault, log()));
      const ProgramResult result = run({kDeck, "OUT"}, clean_, setup);
      ++runs;
      // The run met the fault: the calls before it were the clean run's.
      EXPECT_GE(callsIn(logs_.read("calls"))[fault.call], fault.at);
      checkDeck(result, earlier);
    }
  }
  // As docs/reliability.md counts them.
  EXPECT_EQ(runs, 98);
}

// The failures that end the run, on a terminal: the run ends at the
// key prompt, and the terminal has its settings back.
TEST_F(WriteSideFaultTest, FailedCallsLeaveTheTerminalAsItWas) {
  const TerminalModes before = freshTerminalModes();
  const CallFault faults[] = {
      {"open", 1, false, EIO},          {"fstat", 1, false, EIO},
      {"flock", 1, false, EWOULDBLOCK}, {"write", 1, true, ENOSPC},
      {"write", 3, false, EIO},         {"ftruncate", 1, false, EPERM},
      {"lseek", 1, true, EIO},          {"close", 1, false, EIO},
  };
  for (const CallFault& fault : faults) {
    SCOPED_TRACE(describe(fault));
    dir_.write(kOutput, earlierDeck());
    TerminalSession session(
        kProgram, {kDeck, "OUT"}, dir_.path(),
        TerminalSession::Input::kTerminal, "xterm", 25, 80,
        TerminalExtras{faultSettings(fault, log()), std::nullopt});
    ASSERT_TRUE(session.readUntil("Hit any key to return to system", 10000))
        << session.output();
    ASSERT_TRUE(session.waitUntilRaw(true, 10000));
    // A key typed before the prompt reads is thrown away: type until
    // one is taken.
    int status = -1;
    for (int tries = 0; tries < 100 && status < 0; ++tries) {
      session.type("x");
      status = session.wait(100);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(modesOf(session.modes()), before);
    checkDeck(ProgramResult{status, "", ""}, earlierDeck());
  }
}

}  // namespace
}  // namespace decktag::blackbox
