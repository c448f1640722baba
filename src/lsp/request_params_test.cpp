/*
 * Feeds literal JSON to the readers of request params and checks what they take and what they make
 * of bad input. The settings, document and URI readers then give an empty optional,
 * encodingOffered falls back to UTF-16, and documentChangesOf gives an invalid-params error whose
 * exact message is compared. The tests share no state.
 */
#include "lsp/request_params.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

// A setting that names no data file leaves the one in use; one that
// names none explicitly goes back to finding it as decktag does.
TEST(RequestParamsTest, ReadsTheDataFileSetting) {
  // The dotted key wins when both forms are there: the third case gives A.FND, not B.FND. Null
  // gives an empty string, while a number is passed over as if the setting were absent.
  const struct {
    const char* settings;
    std::optional<std::string> dataFile;
  } cases[] = {
      {R"({"decktag.dataFile":"/d/A.FND"})", "/d/A.FND"},
      {R"({"decktag":{"dataFile":"B.FND"}})", "B.FND"},
      {R"({"decktag.dataFile":"A.FND","decktag":{"dataFile":"B.FND"}})",
       "A.FND"},
      {R"({"decktag":{"dataFile":null}})", ""},
      {R"({"decktag":{"dataFile":3}})", std::nullopt},
      {R"({"decktag":{}})", std::nullopt},
      {R"({"other":{"dataFile":"B.FND"}})", std::nullopt},
      {R"(null)", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dataFileSetting(Json::parse(c.settings)), c.dataFile)
        << c.settings;
  }
}

// In the first case utf-8 comes second and is still taken, so the client's order does not count. A
// bare string in place of the list offers nothing and ends in UTF-16, just as empty capabilities
// do.
TEST(RequestParamsTest, TakesUtf8OnlyWhenTheClientOffersIt) {
  const struct {
    const char* capabilities;
    PositionEncoding encoding;
  } cases[] = {
      {R"({"general":{"positionEncodings":["utf-32","utf-8"]}})",
       PositionEncoding::kUtf8},
      {R"({"general":{"positionEncodings":["utf-16"]}})",
       PositionEncoding::kUtf16},
      {R"({"general":{"positionEncodings":"utf-8"}})",
       PositionEncoding::kUtf16},
      {R"({})", PositionEncoding::kUtf16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        encodingOffered(Json{{"capabilities", Json::parse(c.capabilities)}}),
        c.encoding)
        << c.capabilities;
  }
}

TEST(RequestParamsTest, ReadsTheDocumentAClientOpens) {
  const std::optional<OpenedDocument> opened = openedDocumentOf(Json::parse(
      R"({"textDocument":{"uri":"file:///d/A.DCK","version":4,"text":"BRDG"}})"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->uri, "file:///d/A.DCK");
  EXPECT_EQ(opened->version, 4);
  EXPECT_EQ(opened->text, "BRDG");
  // Each case spoils one thing: the version "4" is not converted from a string, and a text left
  // out is not read as an empty one.
  for (const char* params : {
           R"({"textDocument":{"version":4,"text":"BRDG"}})",
           R"({"textDocument":{"uri":"u","text":"BRDG"}})",
           R"({"textDocument":{"uri":"u","version":"4","text":"BRDG"}})",
           R"({"textDocument":{"uri":"u","version":4}})",
           R"({"textDocument":"u"})",
       }) {
    EXPECT_FALSE(openedDocumentOf(Json::parse(params))) << params;
  }
  EXPECT_EQ(documentUriOf(Json::parse(R"({"textDocument":{"uri":"u"}})")), "u");
  EXPECT_FALSE(documentUriOf(Json::parse(R"({"textDocument":{"uri":1}})")));
}

TEST(RequestParamsTest, ReadsChangesInTheirOrder) {
  ValueOrError<DocumentChanges, ResponseError> read =
      documentChangesOf(Json::parse(R"({"textDocument":{"uri":"u","version":7},
        "contentChanges":[
          {"range":{"start":{"line":1,"character":0},
                    "end":{"line":1,"character":4}},"text":"CULV"},
          {"text":"all of it"}]})"));
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read->version, 7);
  ASSERT_EQ(read->changes.size(), 2u);
  EXPECT_EQ(read->changes[0].range, (ClientRange{{1, 0}, {1, 4}}));
  EXPECT_EQ(read->changes[0].text, "CULV");
  EXPECT_FALSE(read->changes[1].range);
  EXPECT_EQ(read->changes[1].text, "all of it");
}

// One bad change refuses them all, so that the text stays as it was:
// a range that is there must be one, even after good changes.
TEST(RequestParamsTest, RefusesChangesWhenAnyIsNone) {
  // A complete, valid change to put before the bad one, so that the refusal cannot come from the
  // first element.
  const std::string good = R"({"range":{"start":{"line":0,"character":0},)"
                           R"("end":{"line":0,"character":1}},"text":"A"})";
  // The params own their text because some are joined at run time; a pointer into such a joined
  // string would dangle once the table is built.
  const struct {
    std::string params;
    // The fourth case lacks both the text and the range's end and expects the message about the
    // text, so that problem is told first. A null range counts as there and bad, not as left out.
    const char* problem;
  } cases[] = {
      {R"({"textDocument":{"uri":"u"},"contentChanges":[]})",
       "params hold no version and contentChanges"},
      {R"({"textDocument":{"uri":"u","version":2}})",
       "params hold no version and contentChanges"},
      {R"({"textDocument":{"uri":"u","version":2},"contentChanges":{}})",
       "params hold no version and contentChanges"},
      {R"({"textDocument":{"uri":"u","version":2},"contentChanges":[)" + good +
           R"(,{"range":{"start":{"line":0,"character":0}}}]})",
       "a change holds no text"},
      {R"({"textDocument":{"uri":"u","version":2},"contentChanges":[)" + good +
           R"(,{"range":null,"text":"B"}]})",
       "a change holds a range that is none"},
      {R"({"textDocument":{"uri":"u","version":2},"contentChanges":[)" + good +
           R"(,{"range":{"start":{"line":0,"character":0}},"text":"B"}]})",
       "a change holds a range that is none"},
  };
  for (const auto& c : cases) {
    ValueOrError<DocumentChanges, ResponseError> read =
        documentChangesOf(Json::parse(c.params));
    ASSERT_FALSE(read.ok()) << c.params;
    EXPECT_EQ(read.error().code, rpc_error::kInvalidParams) << c.params;
    EXPECT_EQ(read.error().message, c.problem) << c.params;
  }
}

}  // namespace
}  // namespace decktag
