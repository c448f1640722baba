#ifndef DECKTAG_TESTS_GOLDEN_FILES_H_
#define DECKTAG_TESTS_GOLDEN_FILES_H_

// Reading the hand-written fixtures of tests/golden. A test that uses
// them is built with DECKTAG_GOLDEN_DIR naming that folder.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace decktag::golden {

// The bytes of a file as they stand.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string readGolden(const std::string& name) {
  return readFile(std::string(DECKTAG_GOLDEN_DIR) + "/" + name);
}

// The pieces between separators; nothing after a final separator.
inline std::vector<std::string> split(const std::string& text,
                                      const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return pieces;
}

}  // namespace decktag::golden

#endif  // DECKTAG_TESTS_GOLDEN_FILES_H_
