#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/data_file_builder.h"
#include "lsp/message_writer.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"
#include "testing/string_byte_input.h"
#include "testing/string_byte_output.h"

namespace decktag {
namespace {

const char kUri[] = "file:///decks/BRIDGE.DCK";

// Hands `server` one message and returns everything it sent back to
// `output`, the stream its writer writes.
std::vector<Json> exchange(LanguageServer& server, StringByteOutput& output,
                           const std::string& content) {
  Frame frame;
  frame.kind = Frame::Kind::kMessage;
  frame.content = content;
  server.handle(frame);
  StringByteInput input(output.take());
  MessageReader reader(input);
  std::vector<Json> messages;
  for (Frame got = reader.next(); got.kind == Frame::Kind::kMessage;
       got = reader.next()) {
    messages.push_back(*parseJson(got.content));
  }
  return messages;
}

// The server with a data file of a few names beside the deck, talked to
// message by message.
class LanguageServerTest : public ::testing::Test {
 protected:
  LanguageServerTest() {
    files.addFile("/decks/VELTRA.FND",
                  data_file_builder::dataFileBytes(
                      {"BRDG_1", "BRDG_2", "CLVRT", "DA_1", "END"}));
  }

  // Sends one message and returns everything the server sent back.
  std::vector<Json> send(const Json& message) {
    return sendText(jsonText(message));
  }
  std::vector<Json> sendText(const std::string& content) {
    return exchange(server, output, content);
  }
  std::vector<Json> received() {
    StringByteInput input(output.take());
    MessageReader reader(input);
    std::vector<Json> messages;
    for (Frame frame = reader.next(); frame.kind == Frame::Kind::kMessage;
         frame = reader.next()) {
      messages.push_back(*parseJson(frame.content));
    }
    return messages;
  }
  Json request(const std::string& method, Json params) {
    std::vector<Json> answers = send({{"jsonrpc", "2.0"},
                                      {"id", ++lastId},
                                      {"method", method},
                                      {"params", params}});
    EXPECT_EQ(answers.size(), 1u) << method;
    return answers.empty() ? Json() : answers.back();
  }
  std::vector<Json> notify(const std::string& method, Json params) {
    return send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
  }
  void initialize(Json capabilities = Json::object()) {
    request("initialize", {{"capabilities", capabilities}});
    notify("initialized", Json::object());
  }
  std::vector<Json> open(const std::string& text,
                         const std::string& uri = kUri) {
    return notify("textDocument/didOpen", {{"textDocument",
                                            {{"uri", uri},
                                             {"languageId", "decktag"},
                                             {"version", 1},
                                             {"text", text}}}});
  }
  static Json at(std::size_t line, std::size_t character) {
    return {{"line", line}, {"character", character}};
  }
  static Json document() { return {{"uri", kUri}}; }

  // The editor lines of the diagnostics of one publication.
  static std::vector<std::size_t> linesOf(const Json& published) {
    std::vector<std::size_t> lines;
    for (const Json& d : published["params"]["diagnostics"]) {
      lines.push_back(d["range"]["start"]["line"].get<std::size_t>());
    }
    return lines;
  }

  MemoryFileSystem files;
  FakeEnvironment environment;
  StringByteOutput output;
  MessageWriter writer{output};
  LanguageServer server{writer, files, environment, kPosixPaths};
  int lastId = 0;
};

int errorCodeOf(const Json& answer) {
  return answer["error"]["code"].get<int>();
}

TEST_F(LanguageServerTest, AnswersEveryBadMessageWithItsErrorAndGoesOn) {
  EXPECT_EQ(errorCodeOf(request("textDocument/hover", Json::object())),
            rpc_error::kServerNotInitialized);
  initialize();
  const struct {
    std::string content;
    int code;
  } cases[] = {
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":", rpc_error::kParseError},
      {"{\"\xff", rpc_error::kParseError},
      {"[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"shutdown\"}]",
       rpc_error::kInvalidRequest},
      {"{\"id\":1,\"method\":\"shutdown\"}", rpc_error::kInvalidRequest},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":7}",
       rpc_error::kInvalidRequest},
      {"{\"jsonrpc\":\"2.0\",\"id\":[1],\"method\":\"shutdown\"}",
       rpc_error::kInvalidRequest},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"x\",\"params\":3}",
       rpc_error::kInvalidRequest},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/rename\"}",
       rpc_error::kMethodNotFound},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"textDocument/hover\","
       "\"params\":{\"textDocument\":{\"uri\":\"file:///x\"},\"position\":{}}}",
       rpc_error::kInvalidParams},
      {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{}}",
       rpc_error::kInvalidRequest},
  };
  for (const auto& c : cases) {
    std::vector<Json> answers = sendText(c.content);
    ASSERT_EQ(answers.size(), 1u) << c.content;
    EXPECT_EQ(errorCodeOf(answers[0]), c.code) << c.content;
  }
  // A message whose header is wrong has no id to answer under.
  Frame badHeader;
  badHeader.kind = Frame::Kind::kBadHeader;
  badHeader.problem = "no Content-Length header";
  server.handle(badHeader);
  std::vector<Json> framing = received();
  ASSERT_EQ(framing.size(), 1u);
  EXPECT_EQ(errorCodeOf(framing[0]), rpc_error::kParseError);
  EXPECT_TRUE(framing[0]["id"].is_null());
  // A request with a string id is answered under that id.
  std::vector<Json> answers =
      send({{"jsonrpc", "2.0"}, {"id", "a"}, {"method", "nothing/such"}});
  EXPECT_EQ(answers.at(0)["id"], "a");
  // A bad notification has no answer; the client's log hears of it.
  std::vector<Json> logged = notify("textDocument/didChange", Json::object());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["method"], "window/logMessage");
  EXPECT_TRUE(request("shutdown", nullptr)["result"].is_null());
}

TEST_F(LanguageServerTest, ExitStatusTellsWhetherShutdownCameFirst) {
  initialize();
  EXPECT_EQ(server.exitStatus(), 1);
  request("shutdown", nullptr);
  EXPECT_EQ(errorCodeOf(request("textDocument/hover", Json::object())),
            rpc_error::kInvalidRequest);
  EXPECT_FALSE(server.exited());
  notify("exit", nullptr);
  EXPECT_TRUE(server.exited());
  EXPECT_EQ(server.exitStatus(), 0);

  StringByteInput withoutShutdown(
      "Content-Length: 33\r\n\r\n{\"jsonrpc\":\"2.0\",\"method\":\"exit\"}");
  EXPECT_EQ(LanguageServer::serve(withoutShutdown, writer, files, environment),
            1);
  StringByteInput ended("");
  EXPECT_EQ(LanguageServer::serve(ended, writer, files, environment), 1);
}

// Once an answer cannot be sent (standard output full, or gone), the
// client hears no more: the server ends at once instead of reading on.
TEST_F(LanguageServerTest, EndsWhenItsAnswersCannotBeSent) {
  class LostOutput : public ByteOutput {
   public:
    void write(std::string_view) override { ++writes; }
    bool failed() const override { return writes > 0; }
    int writes = 0;
  } lost;
  MessageWriter lostWriter(lost);
  std::string session;
  for (const std::string message :
       {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})",
        R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})",
        R"({"jsonrpc":"2.0","method":"exit"})"}) {
    session += "Content-Length: " + std::to_string(message.size()) +
               "\r\n\r\n" + message;
  }
  StringByteInput input(session);
  EXPECT_EQ(LanguageServer::serve(input, lostWriter, files, environment),
            LanguageServer::kCannotWrite);
  EXPECT_EQ(lost.writes, 1);
}

TEST_F(LanguageServerTest, PublishesDiagnosticsThatFollowEveryChange) {
  initialize();
  std::vector<Json> published =
      open("BRDG      MAX\r\nCULVERT   BOX\r\n\r\nDA\r\nHYDRO\r\n");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(linesOf(published[0]), (std::vector<std::size_t>{1, 4}));
  const Json& first = published[0]["params"]["diagnostics"][0];
  EXPECT_EQ(first["source"], "decktag");
  EXPECT_EQ(first["severity"], 2);
  EXPECT_EQ(first["range"]["end"], at(1, 7));

  // An incremental change: CULVERT becomes CLVRT, a line is added.
  published = notify(
      "textDocument/didChange",
      {{"textDocument", {{"uri", kUri}, {"version", 2}}},
       {"contentChanges",
        Json::array({{{"range", {{"start", at(1, 0)}, {"end", at(1, 7)}}},
                      {"text", "CLVRT  "}},
                     {{"range", {{"start", at(0, 0)}, {"end", at(0, 0)}}},
                      {"text", "NOTHING\r\n"}}})}});
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["params"]["version"], 2);
  EXPECT_EQ(linesOf(published[0]), (std::vector<std::size_t>{0, 5}));

  // A full change.
  published =
      notify("textDocument/didChange",
             {{"textDocument", {{"uri", kUri}, {"version", 3}}},
              {"contentChanges", Json::array({{{"text", "END\r\n"}}})}});
  EXPECT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{}));
}

// Changes that come queued behind each other are applied together and
// published once, as of the last; whatever comes next, a request or
// the end of the queue, finds the deck analysed and published.
TEST_F(LanguageServerTest, QueuedChangesArePublishedOnceAsOfTheLast) {
  initialize();
  open("BRDG      MAX\r\nCULVERT\r\n");
  auto typed = [&](int version, std::size_t character, const char* text) {
    Frame frame;
    frame.kind = Frame::Kind::kMessage;
    frame.content = jsonText(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", kUri}, {"version", version}}},
           {"contentChanges", Json::array({{{"range",
                                             {{"start", at(0, character)},
                                              {"end", at(0, character + 3)}}},
                                            {"text", text}}})}}}});
    server.handleQueued(frame);
  };
  const std::uint64_t before = server.analysesMade();
  typed(2, 10, "LEF");
  typed(3, 13, "T");
  EXPECT_TRUE(received().empty());
  // The hover is answered on the text the changes left, after the one
  // publication of its version.
  std::vector<Json> answers = send(
      {{"jsonrpc", "2.0"},
       {"id", 9},
       {"method", "textDocument/hover"},
       {"params", {{"textDocument", document()}, {"position", at(0, 1)}}}});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(answers[0]["params"]["version"], 3);
  EXPECT_EQ(linesOf(answers[0]), (std::vector<std::size_t>{1}));
  EXPECT_EQ(answers[1]["id"], 9);
  EXPECT_NE(jsonText(answers[1]).find("BRDG_2"), std::string::npos)
      << jsonText(answers[1]);
  EXPECT_EQ(server.analysesMade(), before + 1);

  // Nothing behind the queued changes: published when asked, once.
  typed(4, 10, "MAX");
  typed(5, 0, "XRD");
  server.publishPending();
  answers = received();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["params"]["version"], 5);
  EXPECT_EQ(linesOf(answers[0]), (std::vector<std::size_t>{0, 1}));
  server.publishPending();
  EXPECT_TRUE(received().empty());
  EXPECT_EQ(server.analysesMade(), before + 2);
}

// Bursts of bytes as a client writes them: each burst there at once,
// the next one only once the reader has waited for it. What the server
// had written when it began to wait is kept for each burst.
class BurstInput : public ByteInput {
 public:
  BurstInput(std::vector<std::string> bursts, const StringByteOutput& output)
      : bursts_(std::move(bursts)), output_(output) {}

  std::size_t read(char* buffer, std::size_t size) override {
    if (at_ < bursts_.size() && bursts_[at_].empty()) {
      ++at_;
      writtenBeforeWaiting.push_back(output_.text());
    }
    if (at_ == bursts_.size()) return 0;
    const std::size_t count = std::min(size, bursts_[at_].size());
    bursts_[at_].copy(buffer, count);
    bursts_[at_].erase(0, count);
    return count;
  }
  bool waiting() override {
    return at_ == bursts_.size() || !bursts_[at_].empty();
  }

  std::vector<std::string> writtenBeforeWaiting;

 private:
  std::vector<std::string> bursts_;
  std::size_t at_ = 0;
  const StringByteOutput& output_;
};

// The serve loop takes the messages that came together one after the
// other and publishes a deck's changes once, as of the last, before it
// waits for more; a request behind changes finds them published.
TEST_F(LanguageServerTest,
       ServingPublishesEachBurstOfChangesOnceBeforeWaiting) {
  auto framed = [](const Json& message) {
    const std::string content = jsonText(message);
    return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
           content;
  };
  auto change = [&](int version) {
    return framed(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", kUri}, {"version", version}}},
           {"contentChanges",
            Json::array({{{"range", {{"start", at(0, 0)}, {"end", at(0, 0)}}},
                          {"text", "X"}}})}}}});
  };
  const std::string opening =
      framed({{"jsonrpc", "2.0"},
              {"id", 1},
              {"method", "initialize"},
              {"params", {{"capabilities", Json::object()}}}}) +
      framed({{"jsonrpc", "2.0"},
              {"method", "textDocument/didOpen"},
              {"params",
               {{"textDocument",
                 {{"uri", kUri},
                  {"languageId", "decktag"},
                  {"version", 1},
                  {"text", "CULVERT\r\n"}}}}}});
  const std::string hover = framed(
      {{"jsonrpc", "2.0"},
       {"id", 2},
       {"method", "textDocument/hover"},
       {"params", {{"textDocument", document()}, {"position", at(0, 0)}}}});
  // The second burst ends with a line end of no message, as a client
  // may write one.
  BurstInput input(
      {opening + change(2) + change(3) + change(4), change(5) + "\r\n",
       change(6) + change(7) + hover + change(8)},
      output);
  EXPECT_EQ(LanguageServer::serve(input, writer, files, environment), 1);
  std::vector<std::int64_t> versions;
  for (const Json& message : received()) {
    if (message.value("method", "") == "textDocument/publishDiagnostics") {
      versions.push_back(message["params"]["version"].get<std::int64_t>());
    } else if (message.value("id", Json()) == 2) {
      versions.push_back(-1);
    }
  }
  // The hover's answer (-1) after the publication of version 7.
  EXPECT_EQ(versions, (std::vector<std::int64_t>{1, 4, 5, 7, -1, 8}));
  // Each burst's last version was out before the server waited.
  ASSERT_EQ(input.writtenBeforeWaiting.size(), 3u);
  EXPECT_NE(input.writtenBeforeWaiting[0].find("\"version\":4}"),
            std::string::npos);
  EXPECT_NE(input.writtenBeforeWaiting[1].find("\"version\":5}"),
            std::string::npos);
  EXPECT_NE(input.writtenBeforeWaiting[2].find("\"version\":8}"),
            std::string::npos);
}

TEST_F(LanguageServerTest, NeverAnalysesTheSameTextAndDataFileTwice) {
  initialize();
  open("BRDG      MAX\r\nCULVERT\r\n");
  EXPECT_EQ(server.analysesMade(), 1u);
  request("textDocument/hover",
          {{"textDocument", document()}, {"position", at(0, 1)}});
  request("textDocument/documentSymbol", {{"textDocument", document()}});
  // The data file is as it was: nothing to publish again.
  EXPECT_TRUE(
      notify("workspace/didChangeWatchedFiles", {{"changes", Json::array()}})
          .empty());
  EXPECT_EQ(server.analysesMade(), 1u);

  // A changed data file is loaded again and the deck analysed again.
  files.addFile("/decks/VELTRA.FND", data_file_builder::dataFileBytes(
                                         {"BRDG_1", "BRDG_2", "CULVERT"}));
  std::vector<Json> published =
      notify("workspace/didChangeWatchedFiles", {{"changes", Json::array()}});
  EXPECT_EQ(server.analysesMade(), 2u);
  EXPECT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{}));
}

// A client that can watch files is asked to watch the data files; its
// answer needs nothing said back.
TEST_F(LanguageServerTest, AsksAClientThatCanToWatchTheDataFiles) {
  request("initialize",
          {{"capabilities",
            {{"workspace",
              {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}}},
           {"initializationOptions", {{"decktag.dataFile", "t/OTHER.FND"}}}});
  std::vector<Json> asked = notify("initialized", Json::object());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["method"], "client/registerCapability");
  const Json& watchers =
      asked[0]["params"]["registrations"][0]["registerOptions"]["watchers"];
  EXPECT_EQ(watchers, Json::parse(R"([{"globPattern":"**/VELTRA.FND"},
                                      {"globPattern":"**/OTHER.FND"}])"));
  EXPECT_TRUE(sendText(jsonText({{"jsonrpc", "2.0"},
                                 {"id", asked[0]["id"]},
                                 {"result", nullptr}}))
                  .empty());
}

// A setting that names another data file asks the client to watch that
// one in place of the one before; a setting that names the same file
// asks nothing.
TEST_F(LanguageServerTest, WatchesTheDataFileASettingNamesAnew) {
  request("initialize",
          {{"capabilities",
            {{"workspace",
              {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}}},
           {"initializationOptions", {{"decktag.dataFile", "t/OTHER.FND"}}}});
  const Json first = notify("initialized", Json::object()).at(0);
  EXPECT_TRUE(notify("workspace/didChangeConfiguration",
                     {{"settings", {{"decktag.dataFile", "t/OTHER.FND"}}}})
                  .empty());
  std::vector<Json> asked =
      notify("workspace/didChangeConfiguration",
             {{"settings", {{"decktag", {{"dataFile", "NEW.FND"}}}}}});
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0]["method"], "client/unregisterCapability");
  EXPECT_EQ(asked[0]["params"]["unregisterations"][0]["id"],
            first["params"]["registrations"][0]["id"]);
  EXPECT_EQ(asked[1]["method"], "client/registerCapability");
  EXPECT_EQ(
      asked[1]["params"]["registrations"][0]["registerOptions"]["watchers"],
      Json::parse(R"([{"globPattern":"**/VELTRA.FND"},
                            {"globPattern":"**/NEW.FND"}])"));
  // Every request of the server has an id of its own.
  EXPECT_NE(asked[0]["id"], first["id"]);
  EXPECT_NE(asked[1]["id"], first["id"]);
  EXPECT_NE(asked[0]["id"], asked[1]["id"]);
}

// A data file that is nowhere, or that decktag could not load, is one
// error on the first line with decktag's message; one that cannot be
// loaded has decktag's error number as its code.
TEST_F(LanguageServerTest, AMissingDataFileIsOneDiagnosticOnTheFirstLine) {
  initialize();
  // A header whose name table starts beyond anything a file can hold.
  files.addFile(
      "/decks/VELTRA.FND",
      std::string(72, '\0') + std::string("\xff\xff\xff\xff\x10\0\0\0", 8));
  const struct {
    const char* uri;
    const char* message;
    bool numbered;
  } cases[] = {
      {"file:///elsewhere/BRIDGE.DCK",
       "ERROR: Cannot find VELTRA.FND\nMust be in path or current directory",
       false},
      {kUri, "/decks/VELTRA.FND", true},
  };
  for (const auto& c : cases) {
    std::vector<Json> published = open("BRDG      MAX\r\nEND\r\n", c.uri);
    ASSERT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{0})) << c.uri;
    const Json& problem = published[0]["params"]["diagnostics"][0];
    EXPECT_EQ(problem["severity"], 1) << c.uri;
    EXPECT_EQ(problem["source"], "decktag") << c.uri;
    EXPECT_NE(problem["message"].get<std::string>().find(c.message),
              std::string::npos)
        << problem["message"];
    EXPECT_EQ(problem.contains("code") && problem["code"].is_number(),
              c.numbered)
        << c.uri;
  }
}

// On a tagged card the tag and the rule that settled it; on an untagged
// one decktag's message and why; off the cards nothing.
TEST_F(LanguageServerTest, HoverTellsTheTagAndWhy) {
  initialize();
  open("END\r\nBRDG      MAX    1\r\nCULVERT   BOX\r\n");
  const struct {
    std::size_t line;
    std::vector<std::string> told;
  } cases[] = {
      {1,
       {"decktag line 2: tag \"BRDG_1         001\"", "MAX in columns 11-13"}},
      {2,
       {"decktag line 3: untagged, \"Warning No match\"",
        "no key begins the line"}},
  };
  for (const auto& c : cases) {
    Json hover = request("textDocument/hover", {{"textDocument", document()},
                                                {"position", at(c.line, 2)}});
    const std::string text = hover["result"]["contents"]["value"];
    for (const std::string& part : c.told) {
      EXPECT_NE(text.find(part), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(request("textDocument/hover", {{"textDocument", document()},
                                             {"position", at(5, 0)}})["result"]
                  .is_null());
}

TEST_F(LanguageServerTest, CompletesKeywordsAtTheStartOfALine) {
  initialize();
  open("BR\r\nBRDG      MAX\r\nCULVERTBOXES\r\n");
  Json list =
      request("textDocument/completion",
              {{"textDocument", document()}, {"position", at(0, 2)}})["result"];
  std::vector<std::string> labels;
  for (const Json& item : list["items"]) labels.push_back(item["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"BRDG", "CLVRT", "DA", "END"}));
  EXPECT_EQ(list["items"][0]["detail"],
            "BRDG_1, BRDG_2 (untagged as the line stands)");
  // After a blank in the keyword field of columns 1 to 10, or past it
  // but in no word a rule tests there, there is nothing to complete;
  // within the field there is, and in the BRDG rule's MAX.
  const struct {
    std::size_t line;
    std::size_t character;
    bool offered;
  } cases[] = {{1, 12, true},
               {1, 5, false},
               {1, 4, true},
               {2, 11, false},
               {2, 10, true}};
  for (const auto& c : cases) {
    list = request("textDocument/completion",
                   {{"textDocument", document()},
                    {"position", at(c.line, c.character)}})["result"];
    EXPECT_EQ(list["items"].empty(), !c.offered)
        << "line " << c.line << ", character " << c.character;
  }
}

// A data file's names are bytes, not always UTF-8, and an untagged
// card's first 18 columns may cut a character in two: the client gets
// JSON text all the same, each such byte a replacement character.
TEST_F(LanguageServerTest, BytesThatAreNoUtf8ReachTheClientReplaced) {
  files.addFile("/decks/VELTRA.FND", data_file_builder::dataFileBytes(
                                         {"BRDG_1", "Z\xe9_1", "Z\xe9_2"}));
  initialize();
  open("\r\nCULVERT   BOX    \xc3\xa9\r\n");
  Json list =
      request("textDocument/completion",
              {{"textDocument", document()}, {"position", at(0, 0)}})["result"];
  ASSERT_EQ(list["items"].size(), 2u);
  EXPECT_EQ(list["items"][1]["label"], "Z\xef\xbf\xbd");
  // Two names no rule tells apart: the card stays untagged, and the
  // detail lists them.
  EXPECT_EQ(list["items"][1]["detail"],
            "Z\xef\xbf\xbd_1, Z\xef\xbf\xbd_2 (untagged as the line stands)");
  Json symbols = request("textDocument/documentSymbol",
                         {{"textDocument", document()}})["result"];
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]["name"], "CULVERT   BOX    \xef\xbf\xbd");
}

// A client may send a deck's bytes as they are rather than as UTF-8,
// which is no JSON: the message is taken with each such byte as a
// replacement character, counted as one character as the positions
// count a bad byte, and the deck gets its diagnostics all the same.
TEST_F(LanguageServerTest, ADeckSentAsRawBytesIsAnalysedAllTheSame) {
  initialize();
  std::vector<Json> published = sendText(
      "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":"
      "{\"textDocument\":{\"uri\":\"file:///decks/BRIDGE.DCK\","
      "\"languageId\":\"decktag\",\"version\":1,"
      "\"text\":\"CLVRT\\r\\n\xe9\xe9NOPE\\r\\n\"}}}");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(linesOf(published[0]), (std::vector<std::size_t>{1}));
  EXPECT_EQ(published[0]["params"]["diagnostics"][0]["range"]["end"], at(1, 6));
}

TEST_F(LanguageServerTest, FixesAKeywordThatMatchesNoName) {
  initialize();
  open("BRDG      MAX\r\nCULVERT   BOX\r\n");
  Json actions =
      request("textDocument/codeAction",
              {{"textDocument", document()},
               {"range", {{"start", at(1, 0)}, {"end", at(1, 0)}}},
               {"context", {{"diagnostics", Json::array()}}}})["result"];
  ASSERT_FALSE(actions.empty());
  ASSERT_LE(actions.size(), 3u);
  const Json& best = actions[0];
  EXPECT_EQ(best["kind"], "quickfix");
  const Json& edit = best["edit"]["changes"][kUri][0];
  // The data columns stay where they were.
  EXPECT_EQ(edit["newText"], "CLVRT  ");
  EXPECT_EQ(edit["range"]["end"], at(1, 7));
}

// The three keys nearest to the keyword by edit distance that tag the
// card, each key once (BRDG_1 and BRDG_2 share one), ties in the
// table's order: BRDG alone is no fix, its rule wants MAX or LEFT. A
// shorter key is filled up with blanks to the keyword's length.
TEST_F(LanguageServerTest, FixesWithTheThreeNearestKeys) {
  initialize();
  open("DB\r\nBRD\r\nEN\r\n");
  const struct {
    std::size_t line;
    std::vector<std::string> texts;
  } cases[] = {
      {0, {"DA", "END", "CLVRT"}},
      {1, {"END", "DA ", "CLVRT"}},
      {2, {"END", "DA", "CLVRT"}},
  };
  for (const auto& c : cases) {
    Json actions =
        request("textDocument/codeAction",
                {{"textDocument", document()},
                 {"range", {{"start", at(c.line, 0)}, {"end", at(c.line, 0)}}},
                 {"context", {{"diagnostics", Json::array()}}}})["result"];
    std::vector<std::string> texts;
    for (const Json& action : actions) {
      texts.push_back(action["edit"]["changes"][kUri][0]["newText"]);
    }
    EXPECT_EQ(texts, c.texts) << "line " << c.line;
  }
}

// decktag drops the NUL bytes of a line, the editor shows them: the fix
// covers the keyword as the editor holds it.
TEST_F(LanguageServerTest, FixesAKeywordWithANulByteInIt) {
  initialize();
  open(std::string("CUL") + '\0' + "VERT   BOX\r\n");
  Json actions =
      request("textDocument/codeAction",
              {{"textDocument", document()},
               {"range", {{"start", at(0, 0)}, {"end", at(0, 0)}}},
               {"context", {{"diagnostics", Json::array()}}}})["result"];
  ASSERT_FALSE(actions.empty());
  const Json& edit = actions[0]["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["newText"], "CLVRT   ");
  EXPECT_EQ(edit["range"]["end"], at(0, 8));
}

TEST_F(LanguageServerTest, OutlinesEveryCardByItsTag) {
  initialize();
  open("BRDG      MAX\r\nCULVERT   BOX   12345678\r\n");
  Json symbols = request("textDocument/documentSymbol",
                         {{"textDocument", document()}})["result"];
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0]["name"], "BRDG_1");
  EXPECT_EQ(symbols[0]["detail"], "index 001, line 1");
  EXPECT_EQ(symbols[1]["name"], "CULVERT   BOX   12");
  EXPECT_EQ(symbols[1]["detail"], "line 2, untagged");
}

// The views of a deck's layout, offered in initialize and answered for
// the deck asked: each card's tag after its line, the tokens of the
// keyword, the columns tested and the "$" lines, the sections' folds.
TEST_F(LanguageServerTest, ShowsEachCardsTagAndLayout) {
  const Json capabilities =
      request("initialize",
              {{"capabilities", Json::object()}})["result"]["capabilities"];
  EXPECT_EQ(capabilities["inlayHintProvider"], true);
  EXPECT_EQ(capabilities["foldingRangeProvider"], true);
  EXPECT_EQ(capabilities["semanticTokensProvider"],
            Json::parse(R"({"full":true,"range":true,"legend":{
                "tokenTypes":["keyword","property","comment"],
                "tokenModifiers":[]}})"));
  open("$ BRIDGES\r\nBRDG      MAX\r\nCULVERT   BOX\r\n");
  const Json lines = {{"start", at(1, 0)}, {"end", at(2, 0)}};
  EXPECT_EQ(request("textDocument/inlayHint",
                    {{"textDocument", document()}, {"range", lines}})["result"],
            Json::parse(R"([{"position":{"line":1,"character":13},
                             "label":"BRDG_1         001","kind":1,
                             "paddingLeft":true}])"));
  EXPECT_EQ(request("textDocument/semanticTokens/full",
                    {{"textDocument", document()}})["result"]["data"],
            Json::parse("[0,0,9,2,0, 1,0,4,0,0, 0,10,3,1,0, 1,0,7,0,0,"
                        " 0,10,3,1,0]"));
  EXPECT_EQ(request("textDocument/semanticTokens/range",
                    {{"textDocument", document()},
                     {"range", lines}})["result"]["data"],
            Json::parse("[1,0,4,0,0, 0,10,3,1,0, 1,0,7,0,0, 0,10,3,1,0]"));
  EXPECT_EQ(request("textDocument/foldingRange",
                    {{"textDocument", document()}})["result"],
            Json::parse(R"([{"startLine":0,"endLine":2,"kind":"region"}])"));
  for (const std::string method :
       {"textDocument/inlayHint", "textDocument/semanticTokens/range"}) {
    EXPECT_EQ(errorCodeOf(request(method, {{"textDocument", document()}})),
              rpc_error::kInvalidParams)
        << method;
  }
}

// A changed data file changes the tags and the columns tested: a client
// that takes it is asked to show them anew; an edit it asks for itself.
TEST_F(LanguageServerTest, AsksTheClientToRefreshWhenTheDataFileChanges) {
  const struct {
    Json workspace;
    std::vector<std::string> asked;
  } cases[] = {
      {Json::object(), {}},
      {{{"inlayHint", {{"refreshSupport", true}}},
        {"semanticTokens", {{"refreshSupport", true}}}},
       {"workspace/inlayHint/refresh", "workspace/semanticTokens/refresh"}},
      {{{"inlayHint", {{"refreshSupport", true}}}},
       {"workspace/inlayHint/refresh"}},
  };
  for (const auto& c : cases) {
    StringByteOutput out;
    MessageWriter sent{out};
    LanguageServer fresh{sent, files, environment, kPosixPaths};
    auto handle = [&](const Json& message) {
      std::vector<std::string> requests;
      for (const Json& sent : exchange(fresh, out, jsonText(message))) {
        if (sent.contains("id") && sent.contains("method")) {
          EXPECT_FALSE(sent.contains("params")) << sent;
          requests.push_back(sent["method"]);
        }
      }
      return requests;
    };
    handle({{"jsonrpc", "2.0"},
            {"id", 1},
            {"method", "initialize"},
            {"params", {{"capabilities", {{"workspace", c.workspace}}}}}});
    files.addFile("/decks/VELTRA.FND",
                  data_file_builder::dataFileBytes({"BRDG_1", "BRDG_2"}));
    handle({{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params",
             {{"textDocument",
               {{"uri", kUri},
                {"languageId", "decktag"},
                {"version", 1},
                {"text", "BRDG      MAX\r\n"}}}}}});
    const Json watched = {{"jsonrpc", "2.0"},
                          {"method", "workspace/didChangeWatchedFiles"},
                          {"params", {{"changes", Json::array()}}}};
    // The data file is as it was: nothing to show anew.
    EXPECT_TRUE(handle(watched).empty());
    files.addFile("/decks/VELTRA.FND",
                  data_file_builder::dataFileBytes({"BRDG_2", "BRDG_1"}));
    EXPECT_EQ(handle(watched), c.asked) << c.workspace;
  }
}

// Positions count what the client chose: UTF-16 units unless it offers
// UTF-8.
TEST_F(LanguageServerTest, PositionsInTheEncodingTheClientChose) {
  const std::string deck = "\xc3\xa9\xf0\x9d\x84\x9e CULVERT\r\n";
  Json answer =
      request("initialize",
              {{"capabilities",
                {{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}}}});
  EXPECT_EQ(answer["result"]["capabilities"]["positionEncoding"], "utf-8");
  std::vector<Json> published = open(deck);
  const Json& range = published.at(0)["params"]["diagnostics"][0]["range"];
  EXPECT_EQ(range["end"], at(0, 14));
}

TEST_F(LanguageServerTest, PositionsInUtf16UnlessTheClientOffersUtf8) {
  Json answer = request("initialize", {{"capabilities", Json::object()}});
  EXPECT_EQ(answer["result"]["capabilities"]["positionEncoding"], "utf-16");
  std::vector<Json> published = open("\xc3\xa9\xf0\x9d\x84\x9e CULVERT\r\n");
  const Json& range = published.at(0)["params"]["diagnostics"][0]["range"];
  // One unit for the e acute, two for the clef, then " CULVERT".
  EXPECT_EQ(range["end"], at(0, 11));
}

}  // namespace
}  // namespace decktag

namespace decktag {
namespace {

// The setting decktag.dataFile, as an initialization option or a
// workspace setting, in either form, names the data file instead of the
// search; the open decks are analysed again with it.
TEST_F(LanguageServerTest, TheDataFileSettingNamesTheDataFile) {
  files.addFile("/decks/tables/CULVERT.FND",
                data_file_builder::dataFileBytes({"BRDG_1", "CULVERT"}));
  request("initialize",
          {{"capabilities", Json::object()},
           {"initializationOptions",
            {{"decktag", {{"dataFile", "tables/CULVERT.FND"}}}}}});
  EXPECT_EQ(linesOf(open("CULVERT   BOX\r\nCLVRT\r\n").at(0)),
            (std::vector<std::size_t>{1}));
  std::vector<Json> published =
      notify("workspace/didChangeConfiguration",
             {{"settings", {{"decktag.dataFile", "/decks/VELTRA.FND"}}}});
  EXPECT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{0}));
  // null names none: the search again, which finds the same file.
  published = notify("workspace/didChangeConfiguration",
                     {{"settings", {{"decktag", {{"dataFile", nullptr}}}}}});
  EXPECT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{0}));
}

// Text decktag never reads, lines it reads as one card, and a line too
// long for it are hints and an error where they stand.
TEST_F(LanguageServerTest, TellsWhatDecktagReadsOtherwiseThanTheEditor) {
  initialize();
  const std::string longLine(40000, 'Z');
  std::vector<Json> published = open(
      "END\rDA\nMORE\rEND\x1a"
      "after\r\n" +
      longLine);
  std::vector<std::pair<std::size_t, int>> seen;
  for (const Json& d : published.at(0)["params"]["diagnostics"]) {
    seen.push_back({d["range"]["start"]["line"], d["severity"]});
  }
  // The line feed after DA: MORE is read with it; the Ctrl-Z on line 3
  // hides what follows it, the long line included.
  EXPECT_EQ(seen, (std::vector<std::pair<std::size_t, int>>{{2, 4}, {3, 4}}));
  published = open("END\r\n" + longLine + "\r\n");
  const Json& stop = published.at(0)["params"]["diagnostics"].at(0);
  EXPECT_EQ(stop["severity"], 1);
  EXPECT_EQ(stop["code"], 5);
  EXPECT_EQ(stop["range"]["start"]["line"], 1);
}

// A file system that runs out of memory whenever a file is opened
// while `starved` holds, as a system under a memory limit would.
class StarvedFileSystem : public MemoryFileSystem {
 public:
  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override {
    if (starved) throw std::bad_alloc();
    return MemoryFileSystem::openForReading(name, role);
  }
  bool starved = false;
};

TEST(LanguageServerMemoryTest, OutOfMemoryIsAnsweredAndTheServerGoesOn) {
  StarvedFileSystem files;
  files.addFile("/decks/VELTRA.FND",
                data_file_builder::dataFileBytes({"BRDG_1", "END"}));
  FakeEnvironment environment;
  StringByteOutput output;
  MessageWriter writer{output};
  LanguageServer server{writer, files, environment, kPosixPaths};
  auto send = [&](const Json& message) {
    return exchange(server, output, jsonText(message));
  };
  send({{"jsonrpc", "2.0"},
        {"id", 1},
        {"method", "initialize"},
        {"params", {{"capabilities", Json::object()}}}});
  const Json open = {{"jsonrpc", "2.0"},
                     {"method", "textDocument/didOpen"},
                     {"params",
                      {{"textDocument",
                        {{"uri", kUri},
                         {"languageId", "decktag"},
                         {"version", 1},
                         {"text", "END\r\nBRDG      MAX    1\r\n"}}}}}};
  const Json hover = {{"jsonrpc", "2.0"},
                      {"id", 7},
                      {"method", "textDocument/hover"},
                      {"params",
                       {{"textDocument", {{"uri", kUri}}},
                        {"position", {{"line", 1}, {"character", 1}}}}}};
  files.starved = true;
  const std::vector<Json> opened = send(open);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0]["id"].is_null());
  EXPECT_EQ(opened[0]["error"]["code"], -32603);
  // Once the memory is there again, the deck opened again is told as
  // ever.
  files.starved = false;
  send(open);
  const std::vector<Json> answered = send(hover);
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(answered[0]["id"], 7);
  EXPECT_NE(jsonText(answered[0]["result"]).find("BRDG_1"), std::string::npos)
      << jsonText(answered[0]);
}

}  // namespace
}  // namespace decktag

namespace decktag {
namespace {

// A deck whose file is one byte a character, as an editor that read it
// so sends it: the e acute is one column, MAX in columns 11-13, and
// every place the server tells counts the client's characters of the
// editor's line.
TEST_F(LanguageServerTest, ADeckFileOfOneByteACharacterIsAnalysedInItsBytes) {
  files.addFile("/decks/BRIDGE.DCK",
                "BRDG\xe9     MAX    1\r\nCULV\xe9RT   BOX\r\n"
                "\xe9\xe9\xe9\xe9\xe9\xe9\r\n");
  initialize();
  std::vector<Json> published = open(
      "BRDG\xc3\xa9     MAX    1\r\nCULV\xc3\xa9RT   BOX\r\n"
      "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc4\x80\r\n");
  ASSERT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{1, 2}));
  const Json& culvert = published[0]["params"]["diagnostics"][0];
  EXPECT_EQ(culvert["range"]["end"], at(1, 7));
  EXPECT_EQ(culvert["message"].get<std::string>().rfind("Warning No match", 0),
            0u);
  Json hover = request("textDocument/hover",
                       {{"textDocument", document()}, {"position", at(0, 1)}});
  EXPECT_NE(
      hover["result"]["contents"]["value"].get<std::string>().find("BRDG_1"),
      std::string::npos);
  EXPECT_EQ(hover["result"]["range"]["end"], at(0, 5));
  // The fix keeps BOX in its columns: seven characters become seven.
  Json actions =
      request("textDocument/codeAction",
              {{"textDocument", document()},
               {"range", {{"start", at(1, 0)}, {"end", at(1, 0)}}},
               {"context", {{"diagnostics", Json::array()}}}})["result"];
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions[0]["title"],
            "Replace \"CULV\xc3\xa9RT\" by \"CLVRT\": tag \"CLVRT          "
            "003\"");
  EXPECT_EQ(actions[0]["edit"]["changes"][kUri][0]["newText"], "CLVRT  ");
  EXPECT_EQ(actions[0]["edit"]["changes"][kUri][0]["range"]["end"], at(1, 7));
  // Six characters are six columns of the keyword field: completed.
  Json list =
      request("textDocument/completion",
              {{"textDocument", document()}, {"position", at(2, 6)}})["result"];
  ASSERT_FALSE(list["items"].empty());
  EXPECT_EQ(list["items"][0]["textEdit"]["range"]["end"], at(2, 6));
  Json symbols = request("textDocument/documentSymbol",
                         {{"textDocument", document()}})["result"];
  ASSERT_EQ(symbols.size(), 3u);
  EXPECT_EQ(symbols[1]["name"], "CULV\xc3\xa9RT   BOX");
  EXPECT_EQ(symbols[2]["name"], "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9?");
  // A second e acute in place of a blank keeps MAX where it is; one in
  // front of it moves it on.
  const struct {
    std::size_t from;
    std::size_t to;
    std::vector<std::size_t> lines;
  } edits[] = {{5, 6, {1, 2}}, {4, 4, {0, 1, 2}}};
  for (const auto& edit : edits) {
    published =
        notify("textDocument/didChange",
               {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                {"contentChanges", Json::array({{{"range",
                                                  {{"start", at(0, edit.from)},
                                                   {"end", at(0, edit.to)}}},
                                                 {"text", "\xc3\xa9"}}})}});
    EXPECT_EQ(linesOf(published.at(0)), edit.lines);
  }
}

// The same text, its file UTF-8 or not there yet: the e acute is two
// bytes, MAX in columns 12-14, and six of them pass the keyword field.
TEST_F(LanguageServerTest, ADeckFileOfUtf8IsAnalysedInTheTextsBytes) {
  initialize();
  for (const bool saved : {false, true}) {
    const std::string text =
        "BRDG\xc3\xa9     MAX    1\r\n"
        "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\r\n";
    if (saved) files.addFile("/decks/BRIDGE.DCK", text);
    std::vector<Json> published = open(text);
    EXPECT_EQ(linesOf(published.at(0)), (std::vector<std::size_t>{0, 1}));
    Json list = request(
        "textDocument/completion",
        {{"textDocument", document()}, {"position", at(1, 6)}})["result"];
    EXPECT_TRUE(list["items"].empty()) << saved;
  }
}

// decktag.deckEncoding, as an initialization option or a workspace
// setting, either form, takes the place of the guess from the file;
// "auto" or null give it back; a name it does not know is told in the
// log and changes nothing.
TEST_F(LanguageServerTest, TheDeckEncodingSettingOverridesTheGuess) {
  files.addFile("/decks/BRIDGE.DCK", "BRDG\xe9     MAX    1\r\n");
  const std::string text = "BRDG\xc3\xa9     MAX    1\r\n";
  request("initialize", {{"capabilities", Json::object()},
                         {"initializationOptions",
                          {{"decktag", {{"deckEncoding", "utf-8"}}}}}});
  EXPECT_EQ(linesOf(open(text).at(0)), (std::vector<std::size_t>{0}));
  const struct {
    Json settings;
    std::vector<std::size_t> lines;
  } cases[] = {
      {{{"decktag.deckEncoding", "auto"}}, {}},
      {{{"decktag.deckEncoding", "utf-8"}}, {0}},
      {{{"decktag", {{"deckEncoding", nullptr}}}}, {}},
      {{{"decktag", {{"deckEncoding", "utf-8"}}}}, {0}},
      {{{"decktag", {{"deckEncoding", "latin-1"}}}}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Json> published =
        notify("workspace/didChangeConfiguration", {{"settings", c.settings}});
    ASSERT_EQ(published.size(), 1u) << c.settings;
    EXPECT_EQ(linesOf(published[0]), c.lines) << c.settings;
  }
  for (const Json& other : {Json("latin1"), Json(8)}) {
    std::vector<Json> told =
        notify("workspace/didChangeConfiguration",
               {{"settings", {{"decktag.deckEncoding", other}}}});
    ASSERT_EQ(told.size(), 1u) << other;
    EXPECT_EQ(told[0]["method"], "window/logMessage");
    EXPECT_NE(told[0]["params"]["message"].get<std::string>().find(
                  "\"auto\", \"utf-8\" or \"latin-1\""),
              std::string::npos);
  }
  // A deck opened while the setting names latin-1 takes it, whatever
  // its file: here none.
  EXPECT_EQ(linesOf(open(text, "file:///decks/NEW.DCK").at(0)),
            (std::vector<std::size_t>{}));
}

}  // namespace
}  // namespace decktag
