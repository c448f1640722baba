// decktag-lsp against what a hostile file can make an editor send it:
// messages nested far deeper than any protocol message, messages of
// millions of values, and a data file setting that names a pipe or the
// server's own standard input. Each is answered, and the server goes on
// to answer the next request and to end when the client ends it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "deck_files.h"
#include "lsp/json_rpc.h"
#include "lsp/message_reader.h"
#include "program_runner.h"
#include "testing/sanitized_build.h"
#include "testing/scratch_directory.h"
#include "testing/string_byte_input.h"

namespace decktag::blackbox {
namespace {

const std::string kServer = DECKTAG_LSP_PROGRAM;

std::string framedText(const std::string& content) {
  return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
         content;
}

std::string framed(const Json& message) {
  return framedText(jsonText(message));
}

std::string initialize(const Json& options) {
  return framed({{"jsonrpc", "2.0"},
                 {"id", 1},
                 {"method", "initialize"},
                 {"params",
                  {{"capabilities", Json::object()},
                   {"initializationOptions", options}}}});
}

std::string shutDown() {
  return framed({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}) +
         framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
}

std::vector<Json> messagesOf(const std::string& written) {
  StringByteInput input(written);
  MessageReader reader(input);
  std::vector<Json> messages;
  for (Frame frame = reader.next(); frame.kind != Frame::Kind::kEnd;
       frame = reader.next()) {
    std::optional<Json> message = parseJson(frame.content);
    if (message) messages.push_back(*message);
  }
  return messages;
}

bool answered(const std::vector<Json>& messages, int id) {
  for (const Json& message : messages) {
    if (message.value("id", Json()) == id && message.contains("result")) {
      return true;
    }
  }
  return false;
}

// The error code of the first answer to no request, or 0.
int firstErrorToNoRequest(const std::vector<Json>& messages) {
  for (const Json& message : messages) {
    if (message.contains("error") && message["id"].is_null()) {
      return message["error"].value("code", 0);
    }
  }
  return 0;
}

std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string zeros(std::size_t bytes) {
  std::string text = "[0";
  while (text.size() + 3 < bytes) text += ",0";
  return text + "]";
}

TEST(LspHostileInputTest, OutlandishMessagesAreRefusedAndTheServerGoesOn) {
  const std::string request = R"({"jsonrpc":"2.0","method":"x","params":)";
  const std::string deckOpened =
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":)"
      R"({"textDocument":{"uri":"file:///d/DECK.DCK","languageId":"decktag",)"
      R"("version":1,"text":")";
  struct Case {
    const char* what;
    std::string content;
    int code;
    bool large;
  };
  const std::vector<Case> cases = {
      {"params nested 200,000 deep", request + nested(200000) + "}", -32600,
       false},
      {"an id nested 1,000,000 deep",
       R"({"jsonrpc":"2.0","method":"initialize","id":)" + nested(1000000) +
           "}",
       -32600, false},
      {"an array of 100 MB of zeros", zeros(100u << 20), -32700, true},
      {"an array of 50 MB of zeros", zeros(50u << 20), -32600, true},
      {"a didOpen of 100 MB",
       deckOpened + std::string(100u << 20, 'A') + "\"}}}", -32700, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.large && kSanitizedBuild) continue;  // no memory limit there
    ScratchDirectory dir;
    dir.write("messages",
              initialize(Json::object()) + framedText(c.content) + shutDown());
    ChildSetup setup;
    // A server that built the tree of such a message would fail here
    // rather than take the machine's memory.
    if (!kSanitizedBuild) setup.addressSpaceLimit = rlim_t{1} << 30;
    StartedProgram server("/bin/sh", {"-c", "exec \"$0\" < messages", kServer},
                          dir.path(), setup);
    ASSERT_TRUE(server.endsWithin(120000));
    ProgramResult result = server.wait();
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<Json> messages = messagesOf(result.out);
    EXPECT_EQ(firstErrorToNoRequest(messages), c.code);
    EXPECT_TRUE(answered(messages, 2));
  }
}

// The data file setting naming what is no regular file: the server
// neither waits on it nor reads its own messages as a data file, and the
// deck's diagnostic tells the file it cannot take. A relative name may
// lead out of the deck's folder. The server's standard input is a pipe
// the test holds open, as an editor does.
TEST(LspHostileInputTest, DataFileSettingTakesOnlyARegularFile) {
  const std::string cannotTake =
      "Critical Error Occured: 75, Path/File access error: ";
  struct Case {
    const char* setting;
    bool taken;
  };
  for (const Case& c : std::vector<Case>{{"names.fifo", false},
                                         {"names.dir", false},
                                         {"/dev/stdin", false},
                                         {"/proc/self/fd/0", false},
                                         {"../up/UP.FND", true}}) {
    SCOPED_TRACE(c.setting);
    ScratchDirectory dir;
    ASSERT_EQ(mkdir(dir.pathOf("decks").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.pathOf("decks/names.dir").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(dir.pathOf("up").c_str(), 0700), 0);
    dir.write("up/UP.FND", dataFileOf({"PROGRAM"}));
    ASSERT_EQ(mkfifo(dir.pathOf("decks/names.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.pathOf("input").c_str(), 0600), 0);
    const std::string messages =
        initialize({{"decktag.dataFile", c.setting}}) +
        framed({{"jsonrpc", "2.0"},
                {"method", "textDocument/didOpen"},
                {"params",
                 {{"textDocument",
                   {{"uri", "file://" + dir.pathOf("decks/DECK.DCK")},
                    {"languageId", "decktag"},
                    {"version", 1},
                    {"text", "PROGRAM\n"}}}}}}) +
        shutDown();
    StartedProgram server("/bin/sh", {"-c", "exec \"$0\" < input", kServer},
                          dir.path());
    const int input = open(dir.pathOf("input").c_str(), O_WRONLY);
    ASSERT_GE(input, 0);
    ASSERT_EQ(write(input, messages.data(), messages.size()),
              static_cast<ssize_t>(messages.size()));
    const bool ended = server.endsWithin(10000);
    close(input);
    ProgramResult result = server.wait();
    EXPECT_TRUE(ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(answered(messagesOf(result.out), 2));
    EXPECT_EQ(result.out.find(cannotTake) != std::string::npos, !c.taken);
    EXPECT_EQ(result.out.find("Critical Error") == std::string::npos, c.taken);
  }
}

}  // namespace
}  // namespace decktag::blackbox

namespace decktag::blackbox {
namespace {

// A deck whose URI names what is no regular file: the server looks at
// the file for the encoding of its bytes, and neither waits on a pipe
// without a writer nor reads its own messages from its standard input.
TEST(LspHostileInputTest, TheDecksOwnFileIsReadOnlyWhenRegular) {
  for (const char* deck : {"DECK.fifo", "/dev/stdin", "/proc/self/fd/0"}) {
    SCOPED_TRACE(deck);
    ScratchDirectory dir;
    ASSERT_EQ(mkfifo(dir.pathOf("DECK.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.pathOf("input").c_str(), 0600), 0);
    const std::string path = deck[0] == '/' ? deck : dir.pathOf(deck);
    const std::string messages =
        initialize(Json::object()) +
        framed({{"jsonrpc", "2.0"},
                {"method", "textDocument/didOpen"},
                {"params",
                 {{"textDocument",
                   {{"uri", "file://" + path},
                    {"languageId", "decktag"},
                    {"version", 1},
                    {"text", "BRDG\xc3\xa9     MAX    1\r\n"}}}}}}) +
        shutDown();
    StartedProgram server("/bin/sh", {"-c", "exec \"$0\" < input", kServer},
                          dir.path());
    const int input = open(dir.pathOf("input").c_str(), O_WRONLY);
    ASSERT_GE(input, 0);
    ASSERT_EQ(write(input, messages.data(), messages.size()),
              static_cast<ssize_t>(messages.size()));
    const bool ended = server.endsWithin(10000);
    close(input);
    // A server that waits is ended, so that the test fails, not hangs.
    if (!ended) kill(server.pid(), SIGKILL);
    ProgramResult result = server.wait();
    EXPECT_TRUE(ended);
    EXPECT_EQ(result.status, 0);
    const std::vector<Json> told = messagesOf(result.out);
    EXPECT_TRUE(answered(told, 2));
    EXPECT_NE(result.out.find("textDocument/publishDiagnostics"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace decktag::blackbox
