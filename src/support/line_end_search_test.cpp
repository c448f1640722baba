#include "support/line_end_search.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace decktag {
namespace {

// Where each search says the first line end of bytes[from, to) stands,
// as an index into bytes.
std::size_t wideAnswer(const std::string& bytes, std::size_t from,
                       std::size_t to) {
  return static_cast<std::size_t>(
      findLineEnd(bytes.data() + from, bytes.data() + to) - bytes.data());
}
std::size_t bytewiseAnswer(const std::string& bytes, std::size_t from,
                           std::size_t to) {
  return static_cast<std::size_t>(
      findLineEndBytewise(bytes.data() + from, bytes.data() + to) -
      bytes.data());
}

// Every x86-64 processor has SSE2, so that no build for one goes
// without the wide search.
TEST(LineEndSearchTest, WideSearchIsUsedWhereEveryProcessorHasIt) {
#if defined(__x86_64__) || defined(_M_X64)
  EXPECT_TRUE(lineEndSearchIsWide());
#else
  EXPECT_FALSE(lineEndSearchIsWide());
#endif
}

// Both searches, over every part of each text: a line end at every
// place relative to the sixteen-byte steps and to the end of the data,
// among bytes that lie next to the two line ends in value, and bytes
// from 128 on, which are negative as char.
TEST(LineEndSearchTest, BothFormsFindTheFirstLineEndEverywhere) {
  const std::string ordinary = "XSEC 1.00\t\x0b\x0c\x0e\x80\xff\x09\x0f";
  std::vector<std::string> texts = {"", "\r", "\n", "\r\n", "\n\r"};
  for (std::size_t at = 0; at < 70; ++at) {
    for (char lineEnd : {'\r', '\n'}) {
      std::string text;
      for (std::size_t i = 0; i < 70; ++i) {
        text += ordinary[i % ordinary.size()];
      }
      text[at] = lineEnd;
      texts.push_back(text);
      text[(at * 7 + 3) % 70] = lineEnd == '\r' ? '\n' : '\r';
      texts.push_back(text);
    }
  }
  texts.push_back(std::string(70, 'x'));
  for (const std::string& text : texts) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      for (std::size_t to = from; to <= text.size(); ++to) {
        std::size_t expected = to;
        for (std::size_t i = from; i < to; ++i) {
          if (text[i] == '\r' || text[i] == '\n') {
            expected = i;
            break;
          }
        }
        ASSERT_EQ(bytewiseAnswer(text, from, to), expected)
            << "from " << from << " to " << to << " of " << text.size();
        ASSERT_EQ(wideAnswer(text, from, to), expected)
            << "from " << from << " to " << to << " of " << text.size();
      }
    }
  }
}

}  // namespace
}  // namespace decktag
