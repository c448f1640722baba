/*
 * Checks the conversion of URIs to file names and the splitting of those names. The conventions
 * are passed in each call, so the Windows and the POSIX rules are both tested on either system.
 */
#include "lsp/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace decktag {
namespace {

// The same host is refused under POSIX and becomes a share on Windows. The three bad escapes fail
// for different reasons: one digit too few, digits that are not hexadecimal, and a NUL byte.
TEST(FileUriTest, GivesTheFileNameOfAFileUri) {
  const struct {
    const char* uri;
    PathConventions conventions;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/a/SAMPLE.DCK", kPosixPaths, "/home/a/SAMPLE.DCK"},
      {"file:///home/a%20b/%C3%A9.DCK", kPosixPaths, "/home/a b/\xc3\xa9.DCK"},
      {"FILE://localhost/x.dck", kPosixPaths, "/x.dck"},
      {"file://server/x.dck", kPosixPaths, std::nullopt},
      {"file:///c%3A/decks/B.DCK", kWindowsPaths, "c:\\decks\\B.DCK"},
      {"file:///C:/B.DCK", kWindowsPaths, "C:\\B.DCK"},
      {"file://server/share/B.DCK", kWindowsPaths, "\\\\server\\share\\B.DCK"},
      {"file:///a%2", kPosixPaths, std::nullopt},
      {"file:///a%zz", kPosixPaths, std::nullopt},
      {"file:///a%00b", kPosixPaths, std::nullopt},
      {"untitled:Untitled-1", kPosixPaths, std::nullopt},
      {"file:", kPosixPaths, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file_uri::pathOf(c.uri, c.conventions), c.path) << c.uri;
  }
}

// The root directories keep their separator while other folders lose it, and a drive without a
// separator stays a bare "C:".
TEST(FileUriTest, GivesTheFolderOfAFile) {
  EXPECT_EQ(file_uri::folderOf("/home/a/B.DCK", kPosixPaths), "/home/a");
  EXPECT_EQ(file_uri::folderOf("/B.DCK", kPosixPaths), "/");
  EXPECT_EQ(file_uri::folderOf("B.DCK", kPosixPaths), ".");
  EXPECT_EQ(file_uri::folderOf("C:\\decks\\B.DCK", kWindowsPaths), "C:\\decks");
  EXPECT_EQ(file_uri::folderOf("C:\\B.DCK", kWindowsPaths), "C:\\");
  EXPECT_EQ(file_uri::folderOf("C:B.DCK", kWindowsPaths), "C:");
  EXPECT_EQ(file_uri::nameOf("/home/a/B.DCK", kPosixPaths), "B.DCK");
  EXPECT_EQ(file_uri::nameOf("C:\\t\\X.FND", kWindowsPaths), "X.FND");
  EXPECT_EQ(file_uri::nameOf("C:X.FND", kWindowsPaths), "X.FND");
}

}  // namespace
}  // namespace decktag
