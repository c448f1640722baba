// decktag-lsp as an editor meets it: the built server started on pipes,
// the benchmark's deck of 100,000 cards opened, then one character typed
// at a time, each change written when the diagnostics of the one before
// have come back. Prints the median, least and greatest time from the
// change written to its publication read whole, and what a burst of ten
// changes written at once, a hover behind them, gets back.
//
//   decktag_lsp_keystrokes SERVER [KEYSTROKES]      (default 51)

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/deck_analysis.h"
#include "deck_maker.h"
#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kCards = 100000;
// The deck's path, in the temporary folder beside its data file.
std::string gUri;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "decktag_lsp_keystrokes: %s\n", what.c_str());
  std::exit(2);
}

// The benchmark's deck cut after its 100,000th card, as
// BM_ServerAfterAChange100k opens it.
std::string makeDeck() {
  std::string text;
  decktag::bench::DeckMaker maker;
  // Some generated lines are blank and yield no card, so a tenth more lines than cards are made:
  // 110,000 for 100,000.
  for (std::size_t i = 0; i < kCards + kCards / 10; ++i) {
    text += maker.nextLine() + "\r\n";
  }
  const decktag::CardDictionary dictionary =
      decktag::CardDictionary::fromNames(decktag::bench::benchmarkNames());
  std::size_t cards = 0;
  std::size_t end = std::string::npos;
  decktag::DeckAnalyser(dictionary)
      .analyse(text, [&](const decktag::AnalysedCard& card) {
        if (++cards == kCards) end = card.endOffset;
      });
  // Searching from the card's end for CR LF and adding 2 keeps that line ending; a deck with too
  // few cards is used whole.
  return end == std::string::npos ? text
                                  : text.substr(0, text.find("\r\n", end) + 2);
}

// The deck as a JSON string.
std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The JSON quotes are included, so callers splice the result in as it is. gUri must be set first.
std::string uri() { return "\"file://" + gUri + "\""; }

std::string framed(const std::string& content) {
  return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
         content;
}

// Owns the child process and this side's two pipe ends. Messages go out through send() and come
// back in order through next().
class Server {
 public:
  explicit Server(const char* program, const std::string& folder) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) die("no pipes");
    pid_ = fork();
    if (pid_ < 0) die("cannot fork");
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      // If the child kept its copy of the write end, its standard input would never end when the
      // parent closes to_.
      close(in[1]);
      close(out[0]);
      if (chdir(folder.c_str()) != 0) _exit(127);
      execl(program, program, static_cast<char*>(nullptr));
      // _exit leaves alone the exit handlers and unflushed stdio buffers copied from the parent by
      // fork.
      _exit(127);
    }
    close(in[0]);
    // With this end still open here, read() could not report end of file after the server has
    // gone.
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Server() {
    // Closing comes before waiting: a server still reading sees its input end, whereas waiting
    // first could block both sides.
    close(to_);
    close(from_);
    waitpid(pid_, nullptr, 0);
  }

  void send(const std::string& bytes) const {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t wrote =
          write(to_, bytes.data() + sent, bytes.size() - sent);
      // A pipe may take fewer bytes than offered, as with the whole deck, so the loop goes on from
      // what was taken.
      if (wrote <= 0) die("the server reads no more");
      sent += static_cast<std::size_t>(wrote);
    }
  }
  // The next message's content.
  std::string next() {
    std::size_t headerEnd;
    while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) fill();
    // "Content-Length: " is 16 characters long. For "Content-Length: 42" headerEnd is 18, the
    // digits are the two from 16, and the message ends at 18 + 4 + 42 = 64.
    const std::size_t length = std::stoul(buffer_.substr(16, headerEnd - 16));
    while (buffer_.size() < headerEnd + 4 + length) fill();
    std::string content = buffer_.substr(headerEnd + 4, length);
    // One read can bring several messages or part of one; what follows this message stays for the
    // next call.
    buffer_.erase(0, headerEnd + 4 + length);
    return content;
  }

 private:
  void fill() {
    char block[1 << 16];
    const ssize_t got = read(from_, block, sizeof block);
    if (got <= 0) die("the server ended");
    buffer_.append(block, static_cast<std::size_t>(got));
  }

  pid_t pid_;
  int to_;
  int from_;
  std::string buffer_;
};

bool isPublication(const std::string& message, int version) {
  // The closing brace after the number keeps version 1 from matching version 12. It also requires
  // the version to be the last member of its object, written without blanks.
  return message.find("\"method\":\"textDocument/publishDiagnostics\"") !=
             std::string::npos &&
         message.find("\"version\":" + std::to_string(version) + "}") !=
             std::string::npos;
}

// Replaces one character by one, so the deck keeps its length. Odd versions write B and even ones
// C, so consecutive changes always differ.
std::string keystroke(int version) {
  return framed(
      R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":)" +
      uri() + R"(,"version":)" + std::to_string(version) +
      R"(},"contentChanges":[{"range":{"start":{"line":50000,"character":0},"end":{"line":50000,"character":1}},"text":")" +
      (version % 2 ? "B" : "C") + "\"}]}}");
}

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3)
    die("usage: decktag_lsp_keystrokes SERVER [KEYSTROKES]");
  const int keystrokes = argc == 3 ? std::atoi(argv[2]) : 51;
  if (keystrokes < 1) die("KEYSTROKES must be 1 or more");
  // Started in the deck's folder: named from there.
  char* program = realpath(argv[1], nullptr);
  if (program == nullptr) die(std::string("no server ") + argv[1]);
  char folder[] = "/tmp/decktag-keystrokes.XXXXXX";
  if (mkdtemp(folder) == nullptr) die("no temporary folder");
  const std::string data = decktag::data_file_builder::dataFileBytes(
      decktag::bench::benchmarkNames());
  // The unnamed stream is destroyed at the end of this statement, which closes the data file
  // before the server starts.
  std::ofstream(std::string(folder) + "/VELTRA.FND", std::ios::binary) << data;
  const std::string deck = makeDeck();
  // No file is written under this path; the deck's text travels in didOpen.
  gUri = std::string(folder) + "/BIG.DCK";
  {
    // The enclosing block ends the server and waits for it before its folder is removed.
    Server server(program, folder);
    server.send(framed(
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})"));
    // The answer to initialize is taken off here, so that the next message read is the deck's
    // publication.
    server.next();
    server.send(framed(
        R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":)" +
        uri() + R"(,"languageId":"decktag","version":1,"text":)" +
        quoted(deck) + "}}}"));
    if (!isPublication(server.next(), 1)) die("no publication of the deck");
    std::vector<double> times;
    std::size_t published = 0;
    std::size_t diagnostics = 0;
    int version = 1;
    for (int i = 0; i < keystrokes; ++i) {
      const Clock::time_point sent = Clock::now();
      server.send(keystroke(++version));
      const std::string message = server.next();
      if (!isPublication(message, version)) die("no publication");
      published = message.size();
      // Started afresh each time, so the printed count and size are those of the last publication.
      diagnostics = 0;
      for (std::size_t at = message.find("\"range\""); at != std::string::npos;
           at = message.find("\"range\"", at + 1)) {
        ++diagnostics;
      }
      times.push_back(milliseconds(Clock::now() - sent));
    }
    // Sorting puts the least time first and the greatest last. Of 51 times the median is index 25;
    // an even count takes the upper of the middle two.
    std::sort(times.begin(), times.end());
    std::printf(
        "keystroke to publication, %d one-character changes: median %.2f ms "
        "(%.2f-%.2f), %zu diagnostics in %zu bytes published each\n",
        keystrokes, times[times.size() / 2], times.front(), times.back(),
        diagnostics, published);
    // Ten changes and a hover written at once.
    std::string burst;
    for (int i = 0; i < 10; ++i) burst += keystroke(++version);
    burst += framed(
        R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":{"textDocument":{"uri":)" +
        uri() + R"(},"position":{"line":50000,"character":1}}})");
    const Clock::time_point sent = Clock::now();
    server.send(burst);
    int publications = 0;
    // Each message before the hover's answer counts as a publication; ten would mean one for every
    // change.
    for (std::string message = server.next();
         message.find("\"id\":2") == std::string::npos;
         message = server.next()) {
      ++publications;
    }
    std::printf(
        "ten changes and a hover written at once: %d publications, the "
        "hover answered after %.2f ms\n",
        publications, milliseconds(Clock::now() - sent));
    server.send(framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})") +
                framed(R"({"jsonrpc":"2.0","method":"exit"})"));
  }
  // rmdir removes only an empty folder, so the data file goes first.
  std::remove((std::string(folder) + "/VELTRA.FND").c_str());
  rmdir(folder);
  std::free(program);
  return 0;
}
