/*
 * Runs the data file search on files, environment variables and break requests held in memory, and
 * checks which places it tries, in what order, and how it ends. Each case builds a fresh file
 * system and environment, hands them to a DataFileSearch that keeps references to both, and calls
 * find() once. A recording file system stands between the search and the files in memory, so that
 * a test can compare the trials made as well as the outcome returned. The order tests leave the
 * data file absent; the others place files, make opens fail or request a break to steer the search
 * to one end.
 */
#include "dictionary/data_file_search.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/path_conventions.h"
#include "support/error_locations.h"
#include "testing/fake_break_request.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

// Notes every open before handing it to the files in memory.
class RecordingFileSystem : public FileSystem {
 public:
  // Public, so that a test can add files, make opens fail and count open files without leaving a
  // note in the lists below.
  MemoryFileSystem files;
  // Runs parallel to roles: entry i of both comes from the same open.
  std::vector<std::string> opened;
  std::vector<OpenRole> roles;

  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override {
    // Noted before the open is tried, so a trial that fails is listed as well.
    opened.push_back(name);
    roles.push_back(role);
    return files.openForReading(name, role);
  }
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override {
    // Passed on without a note, since the search opens files only for reading.
    return files.openForWriting(name, alreadyOpen);
  }
};

std::map<std::string, std::string> path(const std::string& value) {
  return {{"PATH", value}};
}

// One PATH to search and the candidates expected from it. The working directory's bare file name
// comes first in tried, as it is tried before PATH is split.
struct OrderCase {
  const char* what;
  std::map<std::string, std::string> variables;
  std::vector<std::string> tried;
};

// Searches with each case's variables where the data file is nowhere:
// every candidate tried is a trial open, in the case's order, and none
// stays open.
void expectTriedInOrder(std::span<const OrderCase> cases,
                        PathConventions conventions) {
  for (const OrderCase& c : cases) {
    RecordingFileSystem files;
    FakeEnvironment environment(c.variables);
    // A null break request means that no break can come, so the search runs through to its last
    // entry.
    DataFileSearch search(files, environment, nullptr, conventions);
    Result<DataFileSearchOutcome> searched = search.find();
    // A failed ASSERT leaves only this function, and the cases after it go unchecked. It has to
    // come before value(), which needs a result that is ok.
    ASSERT_TRUE(searched.ok()) << c.what;
    EXPECT_EQ(searched.value().kind, DataFileSearchOutcome::Kind::kNowhere)
        << c.what;
    EXPECT_EQ(files.opened, c.tried) << c.what;
    EXPECT_EQ(files.roles,
              std::vector<OpenRole>(c.tried.size(), OpenRole::kTrialOpen))
        << c.what;
    EXPECT_EQ(files.files.openFiles(), 0) << c.what;
  }
}

TEST(DataFileSearchTest, TriesTheWorkingDirectoryThenEveryEntryInOrder) {
  // The search stops once the next entry would start at the end of PATH. With "/a:" that start is
  // 3, the length, so nothing follows /a; with "/a:x" it is 3 of 4, so x is still tried. With ":"
  // the first entry starts at 0 of 1 and is empty, which gives the root directory, and the next
  // start, 1, ends the search.
  const OrderCase cases[] = {
      {"two entries, the second ending in a separator",
       path("/opt/tools:/usr/local/bin/"),
       {"VELTRA.FND", "/opt/tools/VELTRA.FND", "/usr/local/bin/VELTRA.FND"}},
      {"an empty entry between two",
       path("/a::/b"),
       {"VELTRA.FND", "/a/VELTRA.FND", "/VELTRA.FND", "/b/VELTRA.FND"}},
      {"an empty entry first",
       path(":/a"),
       {"VELTRA.FND", "/VELTRA.FND", "/a/VELTRA.FND"}},
      {"a final separator adds no entry",
       path("/a:"),
       {"VELTRA.FND", "/a/VELTRA.FND"}},
      {"a lone separator is one empty entry",
       path(":"),
       {"VELTRA.FND", "/VELTRA.FND"}},
      {"a final entry of one character",
       path("/a:x"),
       {"VELTRA.FND", "/a/VELTRA.FND", "x/VELTRA.FND"}},
      {"blanks stay part of an entry",
       path("/a: /b :c d"),
       {"VELTRA.FND", "/a/VELTRA.FND", " /b /VELTRA.FND", "c d/VELTRA.FND"}},
      {"only one separator is added after a trailing one",
       path("/:bin//"),
       {"VELTRA.FND", "/VELTRA.FND", "bin//VELTRA.FND"}},
      {"an empty PATH", path(""), {"VELTRA.FND"}},
      {"no PATH at all", {}, {"VELTRA.FND"}},
      {"the name is matched exactly",
       {{"Path", "/a"}, {"PATHS", "/b"}},
       {"VELTRA.FND"}},
  };
  expectTriedInOrder(cases, kPosixPaths);
}

TEST(DataFileSearchTest, WindowsEntriesAreSeparatedBySemicolons) {
  // "C:" does not end in a backslash, so one is added; without it, C:VELTRA.FND would mean the
  // drive's current directory, not its root. "D:/decks/" gets one too, because only the
  // convention's own separator counts as already there.
  const OrderCase cases[] = {
      {"an entry ending in a backslash gets no second one",
       path("C:\\TOOLS;C:\\BIN\\"),
       {"VELTRA.FND", "C:\\TOOLS\\VELTRA.FND", "C:\\BIN\\VELTRA.FND"}},
      {"a drive alone names its root directory",
       path("C:"),
       {"VELTRA.FND", "C:\\VELTRA.FND"}},
      {"an empty entry between two",
       path("C:\\A;;C:\\B"),
       {"VELTRA.FND", "C:\\A\\VELTRA.FND", "\\VELTRA.FND",
        "C:\\B\\VELTRA.FND"}},
      {"an empty entry first",
       path(";C:\\A"),
       {"VELTRA.FND", "\\VELTRA.FND", "C:\\A\\VELTRA.FND"}},
      {"a final separator adds no entry",
       path("C:\\A;"),
       {"VELTRA.FND", "C:\\A\\VELTRA.FND"}},
      {"a blank stays part of an entry, a colon is no separator",
       path("C:\\A; C:\\B;X"),
       {"VELTRA.FND", "C:\\A\\VELTRA.FND", " C:\\B\\VELTRA.FND",
        "X\\VELTRA.FND"}},
      {"a slash is no directory separator here",
       path("D:/decks/"),
       {"VELTRA.FND", "D:/decks/\\VELTRA.FND"}},
  };
  expectTriedInOrder(cases, kWindowsPaths);
}

// Reads the whole of a found file, to tell which copy was taken.
std::string contentsOf(InputFile& file) {
  // One read of 64 bytes is enough for the short paths that the files here hold. A failed read
  // gives an empty string, which equals no expected path.
  std::string bytes(64, '\0');
  PlatformResult<std::size_t> got = file.read(bytes.data(), bytes.size());
  bytes.resize(got.ok() ? got.value() : 0);
  return bytes;
}

struct FoundCase {
  const char* what;
  std::vector<std::string> present;
  std::string searchPath;
  std::string found;
  // Opens up to and including the one that succeeds, the working directory counted. For "/a:/b:/c"
  // with the file in /b that is 3.
  int trials;
};

TEST(DataFileSearchTest, TakesTheFirstPlaceWhereTheFileOpens) {
  const FoundCase cases[] = {
      {"the working directory wins",
       {"VELTRA.FND", "/a/VELTRA.FND"},
       "/a",
       "VELTRA.FND",
       1},
      {"the first of two entries wins",
       {"/b/VELTRA.FND", "/c/VELTRA.FND"},
       "/a:/b:/c",
       "/b/VELTRA.FND",
       3},
      {"the last entry", {"/c/VELTRA.FND"}, "/a:/b/:/c", "/c/VELTRA.FND", 4},
      {"an empty entry finds the root directory",
       {"/VELTRA.FND"},
       "/a::/b",
       "/VELTRA.FND",
       3},
  };
  for (const FoundCase& c : cases) {
    RecordingFileSystem files;
    // Each file holds its own path as its contents, so reading the found file shows which copy was
    // opened, apart from the path reported.
    for (const std::string& name : c.present) files.files.addFile(name, name);
    FakeEnvironment environment(path(c.searchPath));
    DataFileSearch search(files, environment, nullptr, kPosixPaths);
    Result<DataFileSearchOutcome> searched = search.find();
    ASSERT_TRUE(searched.ok()) << c.what;
    DataFileSearchOutcome& found = searched.value();
    ASSERT_EQ(found.kind, DataFileSearchOutcome::Kind::kFound) << c.what;
    EXPECT_EQ(found.path, c.found) << c.what;
    ASSERT_NE(found.file, nullptr) << c.what;
    EXPECT_EQ(contentsOf(*found.file), c.found) << c.what;
    EXPECT_EQ(static_cast<int>(files.opened.size()), c.trials) << c.what;
    // The one file still open is the one the outcome owns; no trial before it may leave a file
    // open.
    EXPECT_EQ(files.files.openFiles(), 1) << c.what;
  }
}

TEST(DataFileSearchTest, EveryKindOfOpenFailureMovesOnSilently) {
  // kTooManyFiles is left out on purpose: it is the one open failure that ends the search.
  // kPermissionDenied belongs here, since noting a held file does not stop the search.
  const int failures[] = {error::kFileNotFound,       error::kPathNotFound,
                          error::kPermissionDenied,   error::kDiskNotReady,
                          error::kBadFileName,        error::kDeviceIoError,
                          error::kPathFileAccessError};
  for (int number : failures) {
    RecordingFileSystem files;
    files.files.addFile("VELTRA.FND", "here");
    files.files.addFile("/a/VELTRA.FND", "a");
    files.files.addFile("/b/VELTRA.FND", "b");
    // The first two places do hold the file, so it is the failing open that sends the search on to
    // /b, not a missing file.
    files.files.failOpen("VELTRA.FND", number);
    files.files.failOpen("/a/VELTRA.FND", number);
    FakeEnvironment environment(path("/a:/b"));
    DataFileSearch search(files, environment, nullptr, kPosixPaths);
    Result<DataFileSearchOutcome> searched = search.find();
    ASSERT_TRUE(searched.ok()) << number;
    DataFileSearchOutcome& found = searched.value();
    ASSERT_EQ(found.kind, DataFileSearchOutcome::Kind::kFound) << number;
    EXPECT_EQ(found.path, "/b/VELTRA.FND") << number;
  }
}

// With no file handle free, the search cannot tell where the data file
// is: it ends with error 67 at once and tries no further place,
// although the data file is in the very first one.
TEST(DataFileSearchTest, NoFreeFileHandleEndsTheSearchAsError67) {
  RecordingFileSystem files;
  files.files.addFile("VELTRA.FND", "here");
  // A second copy that would open. If the search went on after the failure, it would find this one
  // and report success.
  files.files.addFile("/a/VELTRA.FND", "a");
  files.files.failOpen("VELTRA.FND", error::kTooManyFiles);
  FakeEnvironment environment(path("/a"));
  DataFileSearch search(files, environment, nullptr, kPosixPaths);
  Result<DataFileSearchOutcome> found = search.find();
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.error(),
            RunError(error::kTooManyFiles, location::kSearchDataFile));
  EXPECT_EQ(files.opened, std::vector<std::string>{"VELTRA.FND"});
  EXPECT_EQ(files.files.openFiles(), 0);
}

// A long search is no wait that a break cannot end: it is looked at
// before every trial, and the search ends as broken off, not as a data
// file that is nowhere, so that no message says it cannot be found.
TEST(DataFileSearchTest, BreakEndsTheSearchBetweenTrials) {
  RecordingFileSystem files;
  FakeEnvironment environment(path("/a:/b:/c:/d:/e"));
  FakeBreakRequest breakRequest;
  // The search looks once before each trial. Looks 1 and 2 let the working directory and /a be
  // tried; look 3 ends the search before /b, so two opens are noted out of six possible places.
  breakRequest.requestAtLook = 3;
  DataFileSearch search(files, environment, &breakRequest, kPosixPaths);
  Result<DataFileSearchOutcome> found = search.find();
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found.value().kind, DataFileSearchOutcome::Kind::kBroken);
  EXPECT_EQ(found.value().file, nullptr);
  EXPECT_EQ(files.opened,
            (std::vector<std::string>{"VELTRA.FND", "/a/VELTRA.FND"}));
}

// Only error 70 is noted, and only the first time. In the second case the working directory is
// noted and the later 70 from /b does not replace it; in the third, 53 and 75 are passed over and
// /b is noted. The outcome stays kNowhere in each case, as the note only adds a reason.
TEST(DataFileSearchTest, NotesTheFirstDataFileHeldByAnotherProgram) {
  struct Case {
    const char* what;
    std::map<std::string, int> failures;
    std::string held;
  };
  const Case cases[] = {
      {"nothing held", {{"/a/VELTRA.FND", 75}}, ""},
      {"held in the working directory",
       {{"VELTRA.FND", 70}, {"/b/VELTRA.FND", 70}},
       "VELTRA.FND"},
      {"held along the path",
       {{"VELTRA.FND", 53}, {"/a/VELTRA.FND", 75}, {"/b/VELTRA.FND", 70}},
       "/b/VELTRA.FND"},
  };
  for (const Case& c : cases) {
    RecordingFileSystem files;
    // The order in which the map yields the files does not matter: which one is noted first
    // depends on the order of PATH.
    for (const auto& [name, number] : c.failures) {
      files.files.addFile(name, name);
      files.files.failOpen(name, number);
    }
    FakeEnvironment environment(path("/a:/b"));
    DataFileSearch search(files, environment, nullptr, kPosixPaths);
    Result<DataFileSearchOutcome> found = search.find();
    ASSERT_TRUE(found.ok()) << c.what;
    EXPECT_EQ(found.value().kind, DataFileSearchOutcome::Kind::kNowhere)
        << c.what;
    EXPECT_EQ(found.value().heldByAnotherProgram, c.held) << c.what;
  }
}

}  // namespace
}  // namespace decktag
