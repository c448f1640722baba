// decktag-lsp against decktag itself: for random tables and decks, the
// server's warnings are decktag's untagged cards, card by card, each on
// the editor line of its card and saying what decktag says, and each
// with the place and the reason decktag-dict explain gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "deck_files.h"
#include "golden_files.h"
#include "lsp/json_rpc.h"
#include "lsp/message_reader.h"
#include "program_runner.h"
#include "random_decks.h"
#include "testing/random_pieces.h"
#include "testing/scratch_directory.h"
#include "testing/string_byte_input.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kServer = DECKTAG_LSP_PROGRAM;
const std::string kDictionaryTool = DECKTAG_DICT_PROGRAM;
using golden::readFile;
using golden::split;

std::string framed(const Json& message) {
  const std::string content = jsonText(message);
  return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
         content;
}

// The exchange of an editor that opens `deck` and shuts the server down.
std::string openAndShutDown(const std::string& uri, const std::string& deck) {
  return framed({{"jsonrpc", "2.0"},
                 {"id", 1},
                 {"method", "initialize"},
                 {"params", {{"capabilities", Json::object()}}}}) +
         framed({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", uri},
                     {"languageId", "decktag"},
                     {"version", 1},
                     {"text", deck}}}}}}) +
         framed({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}) +
         framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
}

// One untagged card: where it starts, as decktag's record or the
// editor's line shows it (up to its first line end, at most 18
// columns), and what decktag says of it.
struct Untagged {
  std::string start;
  std::string says;
  friend bool operator==(const Untagged&, const Untagged&) = default;
};

void PrintTo(const Untagged& card, std::ostream* os) {
  *os << '"' << card.start << "\": " << card.says;
}

std::string startOf(std::string text) {
  text = text.substr(0, std::min(text.find_first_of("\r\n"), std::size_t{18}));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// decktag's records and its plain stream: every record after a status
// line followed by a warning or an internal error is untagged.
std::vector<Untagged> untaggedByTheRun(const std::string& outputDeck,
                                       const std::string& stream) {
  std::vector<std::string> says;
  for (const std::string& row : split(stream, "\r\n")) {
    std::string text = row;
    if (!text.empty() && text[0] == '\a') text.erase(0, 1);
    if (text.rfind("LINE:", 0) == 0) {
      says.emplace_back();
    } else if (!says.empty() && text.rfind("Warning No match:", 0) == 0) {
      says.back() = "Warning No match";
    } else if (!says.empty() && text.rfind("Warning Mults", 0) == 0) {
      says.back() = "Warning Mults";
    } else if (!says.empty() &&
               text.rfind("Assigned Card not found: ", 0) == 0) {
      says.back() = text;
    }
  }
  std::vector<Untagged> untagged;
  for (std::size_t i = 0; i < says.size(); ++i) {
    if (says[i].empty()) continue;
    untagged.push_back({startOf(outputDeck.substr(i * 100, 98)), says[i]});
  }
  return untagged;
}

// The warnings among the diagnostics the server published, in the
// order it sent them.
std::vector<Json> warningsPublished(const std::string& out) {
  StringByteInput input(out);
  MessageReader reader(input);
  std::vector<Json> warnings;
  for (Frame frame = reader.next(); frame.kind == Frame::Kind::kMessage;
       frame = reader.next()) {
    const Json message = *parseJson(frame.content);
    if (message.value("method", "") != "textDocument/publishDiagnostics")
      continue;
    for (const Json& d : message["params"]["diagnostics"]) {
      if (d["severity"] == 2) warnings.push_back(d);
    }
  }
  return warnings;
}

// The server's warnings in the order of their lines, each with the text
// of its editor line and its message.
std::vector<Untagged> untaggedByTheServer(const std::string& out,
                                          const std::string& deck) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = deck.find_first_of("\r\n", at);
    lines.push_back(deck.substr(at, end == std::string::npos ? end : end - at));
    if (end == std::string::npos) break;
    at = end + (deck.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  std::vector<std::pair<std::size_t, Untagged>> found;
  for (const Json& d : warningsPublished(out)) {
    EXPECT_EQ(d["source"], "decktag");
    const std::size_t line = d["range"]["start"]["line"];
    const std::string says = d["message"];
    found.push_back({line, {startOf(lines.at(line)), says}});
  }
  std::stable_sort(
      found.begin(), found.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Untagged> untagged;
  for (auto& [line, card] : found) untagged.push_back(card);
  return untagged;
}

// The server's warnings as explain's gnu format places them:
// "LINE:COLUMN: MESSAGE", editor lines and columns from 1.
std::vector<std::string> warningsOfTheServer(const std::string& out) {
  std::vector<std::string> warnings;
  for (const Json& d : warningsPublished(out)) {
    const Json& start = d["range"]["start"];
    warnings.push_back(
        std::to_string(start["line"].get<std::size_t>() + 1) + ":" +
        std::to_string(start["character"].get<std::size_t>() + 1) + ": " +
        d["message"].get<std::string>());
  }
  return warnings;
}

// explain --format=gnu's warnings, their file name set aside.
std::vector<std::string> warningsOfExplain(const std::string& out) {
  std::vector<std::string> warnings;
  for (const std::string& line : split(out, "\n")) {
    const std::size_t kind = line.find(": warning: ");
    if (line.rfind("DECK.DCK:", 0) != 0 || kind == std::string::npos) continue;
    warnings.push_back(line.substr(9, kind - 9) + ": " +
                       line.substr(kind + 11));
  }
  return warnings;
}

// The file URI of `path`, its "?" escaped as a client escapes it.
std::string uriOf(const std::string& path) {
  std::string uri = "file://";
  for (char c : path) {
    if (c == '?') {
      uri += "%3F";
    } else {
      uri += c;
    }
  }
  return uri;
}

// Where a deck is run: a folder inside the scratch directory ("" for
// itself), and the server's arguments.
struct Place {
  std::string folder;
  std::vector<std::string> arguments;
};

// The server, started with the place's arguments, runs the deck in the
// place's folder: its warnings are decktag's run there, and explain's.
std::size_t expectAgreement(const ScratchDirectory& top,
                            const std::string& deck, const std::string& what,
                            const Place& place = {}) {
  const std::string prefix = place.folder.empty() ? "" : place.folder + "/";
  const std::string here =
      place.folder.empty() ? top.path() : top.pathOf(place.folder);
  top.write(prefix + "DECK.DCK", deck);
  top.write(prefix + "messages",
            openAndShutDown(uriOf(here + "/DECK.DCK"), deck));
  std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" < messages",
                                 kServer};
  shell.insert(shell.end(), place.arguments.begin(), place.arguments.end());
  ProgramResult served = runProgram("/bin/sh", shell, here);
  EXPECT_EQ(served.status, 0) << what << served.err;
  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "OUT"}, here);
  std::optional<std::string> written = top.read(prefix + "OUT.QEL");
  if (run.status != 0 || !written) {
    ADD_FAILURE() << what << ": decktag failed: " << run.err;
    return 0;
  }
  std::vector<Untagged> expected = untaggedByTheRun(*written, run.out);
  std::vector<Untagged> told = untaggedByTheServer(served.out, deck);
  // A message is decktag's, then ": " and explain's reason.
  for (std::size_t i = 0; i < told.size() && i < expected.size(); ++i) {
    if (told[i].says.rfind(expected[i].says + ": ", 0) == 0) {
      told[i].says = expected[i].says;
    }
  }
  EXPECT_EQ(told, expected) << what;
  // Each warning, its place and its whole message, is explain's.
  ProgramResult explained =
      runProgram(kDictionaryTool,
                 {"explain", "--format=gnu", "VELTRA.FND", "DECK.DCK"}, here);
  EXPECT_EQ(warningsOfTheServer(served.out), warningsOfExplain(explained.out))
      << what;
  return expected.size();
}

TEST(LspAgreementTest, Sample) {
  ScratchDirectory dir;
  const std::string sample = DECKTAG_SAMPLE_DIR;
  dir.write("VELTRA.FND", readFile(sample + "/VELTRA.FND"));
  EXPECT_EQ(expectAgreement(dir, readFile(sample + "/SAMPLE.DCK"), "sample"),
            4u);
}

// A deck in a folder whose name holds a wildcard, the server started as
// an editor's client starts it, with the transport named: the data file
// there is found as decktag finds it, started in that folder.
TEST(LspAgreementTest, FoldersWithWildcardsInTheirNames) {
  const std::string sample = DECKTAG_SAMPLE_DIR;
  for (const std::string folder : {"q?dir", "s*dir"}) {
    ScratchDirectory top;
    top.makeDirectory(folder);
    top.write(folder + "/VELTRA.FND", readFile(sample + "/VELTRA.FND"));
    EXPECT_EQ(expectAgreement(top, readFile(sample + "/SAMPLE.DCK"), folder,
                              {folder, {"--stdio"}}),
              4u);
  }
}

// Random tables of the rules' keywords and suffixes, keys in order or
// not, and decks of their cards with data in the rules' columns, "$"
// lines, blank lines, lines without a line end or longer than a record,
// decks with CR LF or LF line ends, and line feeds inside the lines of
// the former, where one card spans two editor lines.
TEST(LspAgreementTest, RandomTablesAndDecks) {
  const std::vector<std::string> tails = cardTails("\nDA");
  RandomPieces random(2217);
  std::size_t untagged = 0;
  for (int round = 0; round < 30; ++round) {
    const RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    ScratchDirectory dir;
    dir.write("VELTRA.FND", dataFileOf(made.names));
    untagged +=
        expectAgreement(dir, made.deck, "round " + std::to_string(round));
  }
  // The decks leave cards untagged for the comparison to be worth it.
  EXPECT_GT(untagged, 30u);
}

}  // namespace
}  // namespace decktag::blackbox
