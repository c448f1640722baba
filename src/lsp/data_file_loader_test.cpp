#include "lsp/data_file_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/data_file_builder.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

// A header whose name table starts beyond anything a file can hold.
const std::string kTableOutOfRange =
    std::string(72, '\0') + std::string("\xff\xff\xff\xff\x10\0\0\0", 8);

std::string dataFile(std::vector<std::string> names) {
  return data_file_builder::dataFileBytes(names);
}

class DataFileLoaderTest : public ::testing::Test {
 protected:
  MemoryFileSystem files;
  FakeEnvironment environment;
  DataFileLoader loader{files, environment, kPosixPaths};
};

// The deck's folder is the working directory; then PATH, its relative
// entries taken inside the deck's folder too.
TEST_F(DataFileLoaderTest, FindsTheDataFileAsDecktagStartedInTheDecksFolder) {
  environment.variables["PATH"] = "/tools:bin";
  files.addFile("/tools/VELTRA.FND", dataFile({"TOOLS"}));
  files.addFile("/decks/bin/VELTRA.FND", dataFile({"BIN"}));
  files.addFile("/decks/here/VELTRA.FND", dataFile({"HERE"}));

  auto here = loader.forFolder("/decks/here");
  ASSERT_TRUE(here->dictionary);
  EXPECT_EQ(here->path, "/decks/here/VELTRA.FND");
  EXPECT_EQ(here->dictionary->name(1), "HERE");
  EXPECT_EQ(loader.forFolder("/decks/other")->path, "/tools/VELTRA.FND");

  environment.variables["PATH"] = "bin:/tools";
  EXPECT_EQ(loader.forFolder("/decks")->dictionary->name(1), "BIN");
}

TEST_F(DataFileLoaderTest, AMissingDataFileIsDecktagsMessage) {
  auto missing = loader.forFolder("/decks");
  EXPECT_EQ(missing->kind, DeckDataFile::Kind::kMissing);
  EXPECT_EQ(missing->message,
            "ERROR: Cannot find VELTRA.FND\n"
            "Must be in path or current directory");
  // Still missing is the same answer.
  EXPECT_EQ(loader.forFolder("/decks"), missing);
}

TEST_F(DataFileLoaderTest, LoadsAgainOnlyWhenTheBytesChange) {
  files.addFile("/decks/VELTRA.FND", dataFile({"A", "B"}));
  auto first = loader.forFolder("/decks");
  EXPECT_EQ(loader.forFolder("/decks"), first);

  files.addFile("/decks/VELTRA.FND", dataFile({"A", "C"}));
  auto changed = loader.forFolder("/decks");
  ASSERT_NE(changed, first);
  EXPECT_EQ(changed->dictionary->name(2), "C");

  // A data file that appears earlier in the search is taken from then on.
  environment.variables["PATH"] = "/tools";
  files.addFile("/elsewhere/VELTRA.FND", dataFile({"A", "C"}));
  EXPECT_EQ(loader.forFolder("/elsewhere")->path, "/elsewhere/VELTRA.FND");
}

TEST_F(DataFileLoaderTest, ASettingNamesTheDataFileInsteadOfTheSearch) {
  files.addFile("/decks/VELTRA.FND", dataFile({"FOUND"}));
  files.addFile("/decks/tables/OTHER.FND", dataFile({"NAMED"}));
  loader.setConfigured("tables/OTHER.FND");
  EXPECT_EQ(loader.forFolder("/decks")->dictionary->name(1), "NAMED");
  loader.setConfigured("/nowhere/X.FND");
  auto failed = loader.forFolder("/decks");
  EXPECT_EQ(failed->kind, DeckDataFile::Kind::kFailed);
  // The number decktag gives a data file it cannot open again.
  EXPECT_EQ(failed->errorNumber, 75);
  EXPECT_EQ(failed->message,
            "Critical Error Occured: 75, Path/File access error: "
            "/nowhere/X.FND");
  loader.setConfigured(std::string());
  EXPECT_EQ(loader.forFolder("/decks")->dictionary->name(1), "FOUND");
}

// A data file that decktag could not load is decktag's error number.
TEST_F(DataFileLoaderTest, ADataFileThatCannotBeLoadedIsItsErrorNumber) {
  files.addFile("/decks/VELTRA.FND", kTableOutOfRange);
  auto failed = loader.forFolder("/decks");
  EXPECT_EQ(failed->kind, DeckDataFile::Kind::kFailed);
  EXPECT_NE(failed->errorNumber, 0);
  EXPECT_EQ(failed->path, "/decks/VELTRA.FND");
  // Found by the trial open, then refused when opened again to load.
  files.addFile("/decks/VELTRA.FND", dataFile({"A"}));
  files.failNthOpen(2, 70);
  EXPECT_EQ(loader.forFolder("/decks")->errorNumber, 70);
}

}  // namespace
}  // namespace decktag
