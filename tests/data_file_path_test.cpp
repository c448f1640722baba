// decktag looking for its data file on real directories: first in the
// working directory, then in every entry of PATH, with the PATH of each
// run set by the case. Every data file here tags the one card with a
// name of its own, so the output deck tells which one the run read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deck_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;

const std::string kCard = "CARD ONE";
const std::string kStatusLine = "LINE:      1  CARD: CA   ERRS:      0\r\n";
const std::string kNotFound =
    "\aERROR: Cannot find VELTRA.FND\r\n"
    "       Must be in path or current directory\r\n"
    "\r\n"
    "       Program terminated\r\n";

// "@" in a PATH value of the cases stands for the test's directory.
constexpr char kRootMark = '@';

// A data file at `path` (relative to the test's directory) whose only
// name is CARD_<tag>; without a tag, a directory of the data file's name.
struct Planted {
  std::string path;
  std::string tag;
};

std::string cardName(const std::string& tag) { return "CARD_" + tag; }

// The output deck of a run that read the data file tagged `tag`.
std::string deckTaggedBy(const std::string& tag) {
  std::string record = kCard;
  record.resize(80, ' ');
  std::string name = cardName(tag);
  name.resize(15, ' ');
  return record + name + "001\r\n";
}

// The test's own environment with PATH replaced, or removed when there
// is none.
std::vector<std::string> environmentWithPath(
    const std::optional<std::string>& path) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("PATH=", 0) != 0) {
      environment.emplace_back(*entry);
    }
  }
  if (path) environment.push_back("PATH=" + *path);
  return environment;
}

// The root directory must not hold a data file, since an empty entry
// means it and nothing may be written there.
bool rootHoldsADataFile() {
  for (const auto& entry : std::filesystem::directory_iterator("/")) {
    std::string name = entry.path().filename().string();
    for (char& c : name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (name == "VELTRA.FND") return true;
  }
  return false;
}

// A fresh directory that holds the working directory "work" and the
// directories "a", "b" and "lower", all empty until a case plants its
// data files; "missing" never exists.
class SearchRoom {
 public:
  SearchRoom() {
    for (const char* dir : {"work", "a", "b", "lower"}) {
      std::filesystem::create_directory(root_.pathOf(dir));
    }
  }

  void plant(const std::vector<Planted>& files) const {
    for (const Planted& file : files) {
      std::filesystem::path path = root_.pathOf(file.path);
      std::filesystem::create_directories(path.parent_path());
      if (file.tag.empty()) {
        std::filesystem::create_directory(path);
      } else {
        root_.write(file.path, dataFileOf({cardName(file.tag)}));
      }
    }
  }

  // decktag on a deck of one card, with an output deck left by an
  // earlier run, and PATH set to `path` or absent.
  ProgramResult runWithPath(const std::optional<std::string>& path) const {
    root_.write("work/CARDS.DAT", deckOf({kCard}));
    root_.write("work/OUT.QEL", "records of an earlier run\r\n");
    std::optional<std::string> value;
    if (path) value = withRoot(*path);
    return runProgram(kProgram, {"CARDS.DAT", "OUT"}, root_.pathOf("work"),
                      environmentWithPath(value));
  }

  std::optional<std::string> outputDeck() const {
    return root_.read("work/OUT.QEL");
  }

 private:
  std::string withRoot(const std::string& path) const {
    std::string replaced;
    for (char c : path) {
      if (c == kRootMark) {
        replaced += root_.path();
      } else {
        replaced += c;
      }
    }
    return replaced;
  }

  ScratchDirectory root_;
};

class DataFilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(rootHoldsADataFile())
        << "these cases need a root directory without VELTRA.FND";
  }
};

TEST_F(DataFilePathTest, TheFirstPlaceThatHoldsTheDataFileIsRead) {
  struct Case {
    const char* what;
    std::vector<Planted> files;
    std::optional<std::string> path;
    std::string readFrom;
  };
  const Case cases[] = {
      {"working directory before PATH",
       {{"work/VELTRA.FND", "HERE"}, {"a/VELTRA.FND", "A"}},
       "@/a",
       "HERE"},
      {"working directory, no PATH at all",
       {{"work/VELTRA.FND", "HERE"}},
       std::nullopt,
       "HERE"},
      {"entry without a trailing slash", {{"a/VELTRA.FND", "A"}}, "@/a", "A"},
      {"entry with a trailing slash", {{"a/VELTRA.FND", "A"}}, "@/a/", "A"},
      {"first of two directories",
       {{"a/VELTRA.FND", "A"}, {"b/VELTRA.FND", "B"}},
       "@/a:@/b",
       "A"},
      {"first of two directories, the other order",
       {{"a/VELTRA.FND", "A"}, {"b/VELTRA.FND", "B"}},
       "@/b:@/a",
       "B"},
      {"directory without the file skipped",
       {{"b/VELTRA.FND", "B"}},
       "@/a:@/b",
       "B"},
      {"missing directory skipped",
       {{"b/VELTRA.FND", "B"}},
       "@/missing:@/b",
       "B"},
      {"empty first entry skipped", {{"b/VELTRA.FND", "B"}}, ":@/b", "B"},
      {"empty entry between two skipped",
       {{"b/VELTRA.FND", "B"}},
       "@/a::@/b",
       "B"},
      {"final separator", {{"b/VELTRA.FND", "B"}}, "@/b:", "B"},
      {"entry relative to the working directory",
       {{"work/sub/VELTRA.FND", "SUB"}},
       "sub",
       "SUB"},
      {"blank before an entry belongs to it",
       {{"work/sub/VELTRA.FND", "SUB"}, {"work/ sub/VELTRA.FND", "BLANK"}},
       "@/a: sub",
       "BLANK"},
      {"directory named like the data file skipped",
       {{"work/VELTRA.FND", ""}, {"b/VELTRA.FND", "B"}},
       "@/b",
       "B"},
      {"lower-case data file along PATH",
       {{"lower/veltra.fnd", "LOWER"}},
       "@/a:@/lower",
       "LOWER"},
      {"lower-case data file in the working directory",
       {{"work/veltra.fnd", "HERE"}},
       "",
       "HERE"},
      {"entry spelled in another case than its directory",
       {{"lower/VELTRA.FND", "LOWER"}},
       "@/LOWER",
       "LOWER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchRoom room;
    room.plant(c.files);
    ProgramResult result = room.runWithPath(c.path);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    // Failed trial opens show nothing.
    EXPECT_EQ(result.out, kStatusLine);
    EXPECT_EQ(room.outputDeck(), deckTaggedBy(c.readFrom));
  }
}

TEST_F(DataFilePathTest, NoDataFileAnywhereEndsWithTheMessage) {
  const std::optional<std::string> paths[] = {
      std::nullopt,      "", ":", "@/a", "@/a/", "@/missing", "@/a:", "@/a::",
      "@/a:@/b:@/lower",
  };
  SearchRoom room;
  // Near misses, none of them the data file.
  room.plant({{"work/VELTRA.FN", "HERE"},
              {"work/VELTRA.FND.OLD", "HERE"},
              {"a/sub/VELTRA.FND", "A"}});
  for (const std::optional<std::string>& path : paths) {
    SCOPED_TRACE(path ? "PATH=" + *path : "no PATH");
    ProgramResult result = room.runWithPath(path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, kNotFound);
    EXPECT_EQ(result.err,
              "decktag: the data file VELTRA.FND is not in the working "
              "directory or on PATH\n");
    // The output deck was made before the search and stays empty.
    EXPECT_EQ(room.outputDeck(), "");
  }
}

}  // namespace
}  // namespace decktag::blackbox
