// decktag-lsp against decktag itself: for random tables and decks, the
// server's warnings are decktag's untagged cards, card by card, each on
// the editor line of its card and saying what decktag says, and each
// with the place and the reason decktag-dict explain gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deck_files.h"
#include "golden_files.h"
#include "lsp/json_rpc.h"
#include "lsp/message_reader.h"
#include "program_runner.h"
#include "random_decks.h"
#include "testing/random_pieces.h"
#include "testing/sanitized_build.h"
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
std::string openAndShutDown(const std::string& uri, const std::string& deck,
                            const Json& options = Json::object()) {
  return framed({{"jsonrpc", "2.0"},
                 {"id", 1},
                 {"method", "initialize"},
                 {"params",
                  {{"capabilities", Json::object()},
                   {"initializationOptions", options}}}}) +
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

// What decktag's plain stream says of each record it writes: every
// status line followed by a warning or an internal error is an
// untagged record; empty for a tagged one.
std::vector<std::string> saysOfTheRun(const std::string& stream) {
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
  return says;
}

// decktag's records and its plain stream: the untagged records.
std::vector<Untagged> untaggedByTheRun(const std::string& outputDeck,
                                       const std::string& stream) {
  const std::vector<std::string> says = saysOfTheRun(stream);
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

// The text of a file of one byte a character, as an editor that reads it
// so holds it: each byte the character of its number, in UTF-8.
std::string textOfLatin1(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | (value >> 6));
      text += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return text;
}

// The bytes of a file of one byte a character for text of ASCII and
// characters up to U+00FF, the only ones the server's messages can hold
// about such a file.
std::string latin1Of(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto value = static_cast<unsigned char>(text[i]);
    if ((value == 0xC2 || value == 0xC3) && i + 1 < text.size()) {
      bytes +=
          static_cast<char>(((value & 0x03) << 6) |
                            (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// The server's warnings in the order of their lines, each with the text
// of its line in the deck's file `deck` and its message, in the file's
// encoding.
std::vector<Untagged> untaggedByTheServer(const std::string& out,
                                          const std::string& deck,
                                          bool oneByte) {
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
    found.push_back(
        {line, {startOf(lines.at(line)), oneByte ? latin1Of(says) : says}});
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
std::vector<std::string> warningsOfTheServer(const std::string& out,
                                             bool oneByte) {
  std::vector<std::string> warnings;
  for (const Json& d : warningsPublished(out)) {
    const Json& start = d["range"]["start"];
    const std::string message = d["message"];
    warnings.push_back(
        std::to_string(start["line"].get<std::size_t>() + 1) + ":" +
        std::to_string(start["character"].get<std::size_t>() + 1) + ": " +
        (oneByte ? latin1Of(message) : message));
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

// A deck as the editor holds it, and its file: as the server finds it
// when the deck is opened, and as decktag runs on it once the editor
// has saved the text; whether that file is one byte a character; the
// server's initialization options.
struct SavedDeck {
  std::string text;
  std::string found;
  std::string saved;
  bool oneByte = false;
  Json options = Json::object();
};

// A file of one byte a character, as the editor reads and saves it.
SavedDeck latin1Deck(const std::string& bytes) {
  return SavedDeck{textOfLatin1(bytes), bytes, bytes, true};
}

// The server, started with the place's arguments, runs the deck in the
// place's folder: its warnings are decktag's run there on the saved
// file, and explain's.
std::size_t expectAgreement(const ScratchDirectory& top, const SavedDeck& deck,
                            const std::string& what, const Place& place = {}) {
  const std::string prefix = place.folder.empty() ? "" : place.folder + "/";
  const std::string here =
      place.folder.empty() ? top.path() : top.pathOf(place.folder);
  top.write(prefix + "DECK.DCK", deck.found);
  top.write(prefix + "messages", openAndShutDown(uriOf(here + "/DECK.DCK"),
                                                 deck.text, deck.options));
  std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" < messages",
                                 kServer};
  shell.insert(shell.end(), place.arguments.begin(), place.arguments.end());
  ProgramResult served = runProgram("/bin/sh", shell, here);
  EXPECT_EQ(served.status, 0) << what << served.err;
  top.write(prefix + "DECK.DCK", deck.saved);
  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "OUT"}, here);
  std::optional<std::string> written = top.read(prefix + "OUT.QEL");
  if (run.status != 0 || !written) {
    ADD_FAILURE() << what << ": decktag failed: " << run.err;
    return 0;
  }
  std::vector<Untagged> expected = untaggedByTheRun(*written, run.out);
  std::vector<Untagged> told =
      untaggedByTheServer(served.out, deck.saved, deck.oneByte);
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
  EXPECT_EQ(warningsOfTheServer(served.out, deck.oneByte),
            warningsOfExplain(explained.out))
      << what;
  return expected.size();
}

// A deck the editor saves as it reads it, UTF-8 or not.
std::size_t expectAgreement(const ScratchDirectory& top,
                            const std::string& deck, const std::string& what,
                            const Place& place = {}) {
  return expectAgreement(top, SavedDeck{deck, deck, deck}, what, place);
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

// An editor that sends changes faster than the server analyses: the
// changes queued on its standard input are published once, as of the
// last, and the hover behind them answers on the text they left, with
// the tag decktag writes for that card once the text is saved.
TEST(LspAgreementTest, QueuedChangesArePublishedOnceAndAnsweredOnTheLastText) {
  ScratchDirectory dir;
  const std::string sample = DECKTAG_SAMPLE_DIR;
  dir.write("VELTRA.FND", readFile(sample + "/VELTRA.FND"));
  const std::string uri = uriOf(dir.path() + "/DECK.DCK");
  std::string deck = readFile(sample + "/SAMPLE.DCK");
  const Json document = {{"uri", uri}};
  std::string messages =
      framed({{"jsonrpc", "2.0"},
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
                  {"text", deck}}}}}});
  // Each change as the editor sends it and as it leaves the deck: the
  // BRDG RIGHT card becomes a LEFT one, the MAX card loses its MAX and
  // gets it back, a card is added on the first line.
  const struct {
    std::size_t line;
    std::size_t from;
    std::size_t to;
    std::string text;
  } changes[] = {
      {5, 10, 15, "LEFT "},
      {3, 10, 13, "MIN"},
      {3, 11, 12, "A"},
      {0, 0, 0, "BRDG      MAX    1.0\r\n"},
  };
  int version = 1;
  for (const auto& change : changes) {
    const Json range = {
        {"start", {{"line", change.line}, {"character", change.from}}},
        {"end", {{"line", change.line}, {"character", change.to}}}};
    messages += framed(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", uri}, {"version", ++version}}},
           {"contentChanges",
            Json::array({{{"range", range}, {"text", change.text}}})}}}});
    std::size_t start = 0;
    for (std::size_t line = 0; line < change.line; ++line) {
      start = deck.find("\r\n", start) + 2;
    }
    deck.replace(start + change.from, change.to - change.from, change.text);
  }
  messages += framed({{"jsonrpc", "2.0"},
                      {"id", 2},
                      {"method", "textDocument/hover"},
                      {"params",
                       {{"textDocument", document},
                        {"position", {{"line", 6}, {"character", 1}}}}}}) +
              framed({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}}) +
              framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
  dir.write("messages", messages);
  dir.write("DECK.DCK", deck);
  ProgramResult served = runProgram(
      "/bin/sh", {"-c", "exec \"$0\" < messages", kServer}, dir.path());
  ASSERT_EQ(served.status, 0) << served.err;

  StringByteInput input(served.out);
  MessageReader reader(input);
  std::vector<std::int64_t> versions;
  std::string lastPublication;
  std::string hover;
  for (Frame frame = reader.next(); frame.kind == Frame::Kind::kMessage;
       frame = reader.next()) {
    const Json message = *parseJson(frame.content);
    if (message.value("method", "") == "textDocument/publishDiagnostics") {
      versions.push_back(message["params"]["version"].get<std::int64_t>());
      lastPublication =
          "Content-Length: " + std::to_string(frame.content.size()) +
          "\r\n\r\n" + frame.content;
    } else if (message.value("id", Json()) == 2) {
      hover = message["result"]["contents"]["value"];
    }
  }
  EXPECT_EQ(versions, (std::vector<std::int64_t>{1, version}));

  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "OUT"}, dir.path());
  std::optional<std::string> written = dir.read("OUT.QEL");
  ASSERT_TRUE(run.status == 0 && written) << run.err;
  std::vector<Untagged> expected = untaggedByTheRun(*written, run.out);
  std::vector<Untagged> told =
      untaggedByTheServer(lastPublication, deck, false);
  for (std::size_t i = 0; i < told.size() && i < expected.size(); ++i) {
    if (told[i].says.rfind(expected[i].says + ": ", 0) == 0) {
      told[i].says = expected[i].says;
    }
  }
  EXPECT_EQ(told, expected);
  // The card of editor line 6 is decktag's seventh record, the BRDG card
  // that is LEFT now.
  const std::string tag = written->substr(6 * 100 + 80, 18);
  EXPECT_EQ(tag.rfind("BRDG_2", 0), 0u) << tag;
  EXPECT_NE(hover.find("decktag line 7: tag \"" + tag + "\""),
            std::string::npos)
      << hover;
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

// The golden deck's exchange: opened, then the hints of all its lines,
// its tokens, its folds and its outline asked.
std::string goldenViews(const std::string& uri, const std::string& deck) {
  const Json document = {{"uri", uri}};
  const Json all = {{"start", {{"line", 0}, {"character", 0}}},
                    {"end", {{"line", 1000}, {"character", 0}}}};
  std::string exchange = openAndShutDown(uri, deck);
  const std::size_t shutdown =
      exchange.rfind("Content-Length", exchange.rfind("shutdown"));
  std::string asked;
  const std::pair<const char*, Json> requests[] = {
      {"textDocument/inlayHint", {{"textDocument", document}, {"range", all}}},
      {"textDocument/semanticTokens/full", {{"textDocument", document}}},
      {"textDocument/foldingRange", {{"textDocument", document}}},
      {"textDocument/documentSymbol", {{"textDocument", document}}},
  };
  int id = 10;
  for (const auto& [method, params] : requests) {
    asked += framed({{"jsonrpc", "2.0"},
                     {"id", ++id},
                     {"method", method},
                     {"params", params}});
  }
  return exchange.insert(shutdown, asked);
}

// The results of the server's answers, by their ids.
std::map<int, Json> resultsOf(const std::string& out) {
  StringByteInput input(out);
  MessageReader reader(input);
  std::map<int, Json> results;
  for (Frame frame = reader.next(); frame.kind == Frame::Kind::kMessage;
       frame = reader.next()) {
    const Json message = *parseJson(frame.content);
    if (message.contains("result") && message["id"].is_number()) {
      results[message["id"].get<int>()] = message["result"];
    }
  }
  return results;
}

// A token as the relative encoding tells it, placed again: line, start,
// length and type.
using Token = std::array<std::uint32_t, 4>;

std::vector<Token> decoded(const Json& data) {
  std::vector<Token> tokens;
  std::uint32_t line = 0;
  std::uint32_t start = 0;
  for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
    if (data[i] != 0) start = 0;
    line += data[i].get<std::uint32_t>();
    start += data[i + 1].get<std::uint32_t>();
    tokens.push_back({line, start, data[i + 2], data[i + 3]});
  }
  return tokens;
}

// The golden deck in the server beside decktag's run of it: every
// tagged card's hint is columns 81-98 of decktag's record of it, an
// untagged card has none; every symbol is its record's card; the
// tokens and the folds stand where the deck's columns and "$" lines
// put them.
TEST(LspAgreementTest, GoldenDeckTagsAndLayoutAreDecktags) {
  ScratchDirectory dir;
  dir.write("VELTRA.FND",
            dataFileOf(split(golden::readGolden("names.txt"), "\n")));
  const std::string deck = golden::readGolden("DECK.DCK");
  dir.write("DECK.DCK", deck);
  dir.write("messages", goldenViews(uriOf(dir.path() + "/DECK.DCK"), deck));
  ProgramResult served = runProgram(
      "/bin/sh", {"-c", "exec \"$0\" < messages", kServer}, dir.path());
  ASSERT_EQ(served.status, 0) << served.err;
  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "OUT"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string records = *dir.read("OUT.QEL");
  const std::vector<std::string> says = saysOfTheRun(run.out);
  ASSERT_EQ(says.size() * 100, records.size());
  // The record of each card line: decktag skips the blank lines.
  const std::vector<std::string> lines = split(deck, "\r\n");
  std::vector<std::size_t> lineOfRecord;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (lines[line].find_first_not_of(' ') != std::string::npos) {
      lineOfRecord.push_back(line);
    }
  }
  ASSERT_EQ(lineOfRecord.size(), says.size());

  std::map<int, Json> results = resultsOf(served.out);
  std::map<std::size_t, Json> hints;
  for (const Json& hint : results[11]) {
    hints[hint["position"]["line"].get<std::size_t>()] = hint;
  }
  std::size_t tagged = 0;
  for (std::size_t i = 0; i < says.size(); ++i) {
    const std::size_t line = lineOfRecord[i];
    if (!says[i].empty()) {
      EXPECT_EQ(hints.count(line), 0u) << "untagged line " << line;
      continue;
    }
    ++tagged;
    ASSERT_EQ(hints.count(line), 1u) << "tagged line " << line;
    EXPECT_EQ(hints[line]["label"], records.substr(i * 100 + 80, 18));
    EXPECT_EQ(hints[line]["position"]["character"], lines[line].size());
  }
  EXPECT_EQ(hints.size(), tagged);
  EXPECT_EQ(tagged, 27u);

  // Every card's symbol in the deck's order, a section's "$" line first:
  // named by its record's card name, with its index and line.
  std::vector<Json> symbols;
  std::vector<std::size_t> children;
  for (const Json& symbol : results[14]) {
    symbols.push_back(symbol);
    children.push_back(symbol.value("children", Json::array()).size());
    for (const Json& card : symbol.value("children", Json::array())) {
      symbols.push_back(card);
    }
  }
  EXPECT_EQ(children, (std::vector<std::size_t>{0, 3, 25}));
  ASSERT_EQ(symbols.size(), says.size());
  for (std::size_t i = 0; i < says.size(); ++i) {
    const std::string line = ", line " + std::to_string(i + 1);
    if (!says[i].empty()) {
      EXPECT_EQ(symbols[i]["detail"], line.substr(2) + ", untagged");
      continue;
    }
    std::string name = records.substr(i * 100 + 80, 15);
    name.erase(name.find_last_not_of(' ') + 1);
    // A section is named by its "$" line.
    if (name != "$") {
      EXPECT_EQ(symbols[i]["name"], name);
    }
    EXPECT_EQ(symbols[i]["detail"],
              "index " + records.substr(i * 100 + 95, 3) + line);
  }
  EXPECT_EQ(symbols[1]["name"], "$ FLOWS IN CFS");
  EXPECT_EQ(symbols[5]["name"], "$ SECTION DATA FOLLOWS");

  // Every card line's first token is its keyword, or the whole "$" line.
  const std::vector<Token> tokens = decoded(results[12]["data"]);
  std::map<std::size_t, std::vector<Token>> onLine;
  for (const Token& token : tokens) onLine[token[0]].push_back(token);
  const std::uint32_t keyword = 0, tested = 1, comment = 2;
  for (std::size_t line : lineOfRecord) {
    ASSERT_FALSE(onLine[line].empty()) << "line " << line;
    const Token& first = onLine[line][0];
    EXPECT_EQ(first[1], 0u) << "line " << line;
    EXPECT_EQ(first[3], lines[line][0] == '$' ? comment : keyword)
        << "line " << line;
  }
  EXPECT_EQ(onLine[1], (std::vector<Token>{{1, 0, 14, comment}}));
  const struct {
    std::size_t line;
    Token token;
  } testedColumns[] = {
      {9, {9, 10, 3, tested}},    // BRDG MAX
      {11, {11, 10, 4, tested}},  // BRDG RIGHT: MAX and LEFT looked for
      {13, {13, 17, 6, tested}},  // CLVRT OUT UNBROKEN: the word wins
      {16, {16, 10, 3, tested}},  // CLVRT MAXIMUM
      {25, {25, 10, 3, tested}},  // WEIR CA=
  };
  for (const auto& c : testedColumns) {
    EXPECT_EQ(onLine[c.line].back(), c.token) << "line " << c.line;
  }
  EXPECT_EQ(onLine[4].size(), 1u) << "DA tests no column";

  EXPECT_EQ(results[13], Json::parse(R"([
    {"startLine":1,"endLine":5,"kind":"region"},
    {"startLine":6,"endLine":32,"kind":"region"}])"));
}

// The outline of a deck of 100,000 cards, some 30,000 lines of it "$"
// sections, is written as it is made: the server's peak memory stays
// far below what a tree of JSON values of the answer would take.
TEST(LspAgreementTest, TheOutlineOfALargeDeckTakesLittleMemory) {
  if (kSanitizedBuild) GTEST_SKIP() << "the sanitizers' memory is their own";
  ScratchDirectory dir;
  dir.write("VELTRA.FND",
            dataFileOf(split(golden::readGolden("names.txt"), "\n")));
  std::vector<std::string> cards;
  for (const std::string& line :
       split(golden::readGolden("DECK.DCK"), "\r\n")) {
    if (line.find_first_not_of(' ') != std::string::npos) cards.push_back(line);
  }
  std::string deck;
  for (std::size_t i = 0; i < 100000; ++i) {
    deck += cards[i % cards.size()] + "\r\n";
  }
  const std::string uri = uriOf(dir.path() + "/BIG.DCK");
  std::string exchange = openAndShutDown(uri, deck);
  exchange.insert(exchange.rfind("Content-Length", exchange.rfind("shutdown")),
                  framed({{"jsonrpc", "2.0"},
                          {"id", 7},
                          {"method", "textDocument/documentSymbol"},
                          {"params", {{"textDocument", {{"uri", uri}}}}}}));
  dir.write("messages", exchange);
  // The shell becomes the server: the peak counted is the server's.
  ProgramResult served = runProgram(
      "/bin/sh", {"-c", "exec \"$0\" < messages", kServer}, dir.path());
  ASSERT_EQ(served.status, 0) << served.err;
  std::map<int, Json> results = resultsOf(served.out);
  std::size_t symbols = 0;
  for (const Json& symbol : results[7]) {
    symbols += 1 + symbol.value("children", Json::array()).size();
  }
  EXPECT_EQ(symbols, 100000u);
  EXPECT_GT(served.peakKib, 0);
  EXPECT_LT(served.peakKib, 150 * 1024) << "KiB at the peak";
}

// Where each editor line of `deck` starts: a line ends at a carriage
// return, a line feed or the two together.
std::vector<std::size_t> editorLineStarts(const std::string& deck) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = deck.find_first_of("\r\n"); at != std::string::npos;
       at = deck.find_first_of("\r\n", at)) {
    at += deck.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    starts.push_back(at);
  }
  return starts;
}

struct Request {
  std::string method;
  Json params;
};

// An editor's session with the server on `deck`, its file DECK.DCK in
// `dir`, with positions counted in bytes of the editor's UTF-8: the
// results of `requests`, in their order, each request naming the deck.
std::vector<Json> sessionResults(const ScratchDirectory& dir,
                                 const SavedDeck& deck,
                                 const std::vector<Request>& requests) {
  const std::string uri = uriOf(dir.path() + "/DECK.DCK");
  const int firstId = 100;
  std::string messages =
      framed({{"jsonrpc", "2.0"},
              {"id", 1},
              {"method", "initialize"},
              {"params",
               {{"capabilities",
                 {{"general", {{"positionEncodings", {"utf-8"}}}}}}}}}) +
      framed({{"jsonrpc", "2.0"},
              {"method", "textDocument/didOpen"},
              {"params",
               {{"textDocument",
                 {{"uri", uri},
                  {"languageId", "decktag"},
                  {"version", 1},
                  {"text", deck.text}}}}}});
  for (std::size_t i = 0; i < requests.size(); ++i) {
    Json params = requests[i].params;
    params["textDocument"] = {{"uri", uri}};
    messages += framed({{"jsonrpc", "2.0"},
                        {"id", firstId + static_cast<int>(i)},
                        {"method", requests[i].method},
                        {"params", params}});
  }
  messages += framed({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}) +
              framed({{"jsonrpc", "2.0"}, {"method", "exit"}});
  dir.write("DECK.DCK", deck.found);
  dir.write("messages", messages);
  const ProgramResult served = runProgram(
      "/bin/sh", {"-c", "exec \"$0\" < messages", kServer}, dir.path());
  EXPECT_EQ(served.status, 0) << served.err;
  std::vector<Json> results(requests.size());
  StringByteInput input(served.out);
  MessageReader reader(input);
  for (Frame frame = reader.next(); frame.kind == Frame::Kind::kMessage;
       frame = reader.next()) {
    const Json message = *parseJson(frame.content);
    if (message.contains("result") && message["id"] == 1) {
      EXPECT_EQ(message["result"]["capabilities"]["positionEncoding"], "utf-8");
    }
    if (!message.contains("result") || !message["id"].is_number()) continue;
    const int id = message["id"];
    if (id >= firstId && id - firstId < static_cast<int>(results.size())) {
      results[static_cast<std::size_t>(id - firstId)] = message["result"];
    }
  }
  return results;
}

// A deck the editor saves as it reads it.
std::vector<Json> sessionResults(const ScratchDirectory& dir,
                                 const std::string& deck,
                                 const std::vector<Request>& requests) {
  return sessionResults(dir, SavedDeck{deck, deck, deck}, requests);
}

// What the server claims an edit it offers makes of the card it edits:
// the tag decktag writes ("tag \"BRDG_1         001\""), or kUntagged.
const std::string kUntagged = "untagged";

// A quick fix or a completion item: the edit of one editor line and its
// claim.
struct Offer {
  std::string what;
  std::size_t line = 0;
  std::size_t first = 0;
  std::size_t end = 0;
  std::string newText;
  std::string claim;
};

Offer offerOf(const std::string& what, const Json& edit, std::string claim) {
  const Json& range = edit["range"];
  EXPECT_EQ(range["start"]["line"], range["end"]["line"]) << what;
  return {what,
          range["start"]["line"],
          range["start"]["character"],
          range["end"]["character"],
          edit["newText"],
          std::move(claim)};
}

// A fix's title ends with the tag it gives.
std::vector<Offer> fixOffers(const Json& actions, const std::string& uri) {
  std::vector<Offer> offers;
  for (const Json& action : actions) {
    const std::string title = action["title"];
    const std::size_t tag = title.rfind(": tag \"");
    if (tag == std::string::npos) {
      ADD_FAILURE() << "a fix that names no tag: " << title;
      continue;
    }
    offers.push_back(offerOf(title, action["edit"]["changes"][uri][0],
                             title.substr(tag + 2)));
  }
  return offers;
}

// An item's detail is the tag it gives, or says that the card stays
// untagged.
std::vector<Offer> completionOffers(const Json& list) {
  const std::string untagged = "(untagged as the line stands)";
  std::vector<Offer> offers;
  for (const Json& item : list["items"]) {
    const std::string detail = item["detail"];
    std::string claim = detail;
    if (detail.size() >= untagged.size() &&
        detail.compare(detail.size() - untagged.size(), untagged.size(),
                       untagged) == 0) {
      claim = kUntagged;
    } else if (detail.rfind("tag \"", 0) != 0) {
      ADD_FAILURE() << "an item that tells no outcome: " << detail;
      continue;
    }
    offers.push_back(offerOf(item["label"], item["textEdit"], claim));
  }
  return offers;
}

// decktag's run of a deck: its records (98 columns each) and what it
// says of each.
struct Run {
  std::vector<std::string> records;
  std::vector<std::string> says;
};

Run runOf(const ScratchDirectory& dir, const std::string& deck) {
  Run run;
  dir.write("RUN.DCK", deck);
  const ProgramResult result =
      runProgram(kProgram, {"RUN.DCK", "RUN"}, dir.path());
  const std::optional<std::string> written = dir.read("RUN.QEL");
  if (result.status != 0 || !written) {
    ADD_FAILURE() << "decktag failed: " << result.err;
    return run;
  }
  for (std::size_t at = 0; at + 98 <= written->size(); at += 100) {
    run.records.push_back(written->substr(at, 98));
  }
  run.says = saysOfTheRun(result.out);
  run.says.resize(run.records.size());
  return run;
}

// A tag field as the server's messages quote a name, as explain does:
// a byte outside printable ASCII written as \xHH, in either encoding of
// the deck.
std::string quotedAsTold(const std::string& field) {
  std::string quoted = "\"";
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += c;
    } else {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      quoted += "\\x";
      quoted += kDigits[byte >> 4];
      quoted += kDigits[byte & 0x0F];
    }
  }
  return quoted + '"';
}

// Makes each offer on the editor's text of the deck, saves it, and runs
// the saved deck through decktag: the edited card's record holds the tag
// the offer names, or is untagged as the offer says.
class OfferCheck {
 public:
  OfferCheck(const ScratchDirectory& dir, std::string deck,
             bool oneByte = false)
      : dir_(dir),
        deck_(std::move(deck)),
        oneByte_(oneByte),
        starts_(editorLineStarts(deck_)) {}

  void expectHolds(const Offer& offer, const std::string& where) {
    const std::size_t lineStart = starts_.at(offer.line);
    const std::string edited =
        saved(deck_.substr(0, lineStart + offer.first) + offer.newText +
              deck_.substr(lineStart + offer.end));
    const Run run = runOf(dir_, edited);
    const std::size_t card = recordsBefore(offer.line);
    const std::string what =
        where + ", line " + std::to_string(offer.line + 1) + ": " + offer.what;
    ASSERT_LT(card, run.records.size()) << what;
    const std::string& record = run.records[card];
    // The record is the edited line's.
    std::string start =
        edited.substr(editorLineStarts(edited).at(offer.line), 10);
    start = start.substr(0, start.find_first_of("\r\n"));
    EXPECT_EQ(record.substr(0, start.size()), start) << what;
    if (offer.claim == kUntagged) {
      EXPECT_NE(run.says[card], "") << what;
    } else {
      EXPECT_EQ(run.says[card], "") << what;
      EXPECT_EQ("tag " + quotedAsTold(record.substr(80)), offer.claim) << what;
    }
    ++checked_;
  }

  std::size_t checked() const { return checked_; }

 private:
  // The file the editor saves of `text`.
  std::string saved(const std::string& text) const {
    return oneByte_ ? latin1Of(text) : text;
  }

  // The records of the deck up to the start of editor line `line`: the
  // number of the card that starts there, from 0.
  std::size_t recordsBefore(std::size_t line) {
    if (starts_.at(line) == 0) return 0;
    auto [known, added] = before_.try_emplace(line, 0);
    if (added) {
      known->second =
          runOf(dir_, saved(deck_.substr(0, starts_[line]))).records.size();
    }
    return known->second;
  }

  const ScratchDirectory& dir_;
  std::string deck_;
  bool oneByte_;
  std::vector<std::size_t> starts_;
  std::map<std::size_t, std::size_t> before_;
  std::size_t checked_ = 0;
};

Json positionAt(std::size_t line, std::size_t character) {
  return {{"line", line}, {"character", character}};
}

// Every fix the server offers for `deck`, and every completion item at
// the lines `completed` (in the keyword field at column 2 and at column
// 11, where the rules' words stand), made on the deck and run through
// decktag. The number of offers checked.
std::size_t expectOffersHold(const ScratchDirectory& dir, const SavedDeck& deck,
                             const std::vector<std::size_t>& completed,
                             const std::string& where) {
  const std::size_t lastLine = editorLineStarts(deck.text).size() - 1;
  std::vector<Request> requests{
      {"textDocument/codeAction",
       {{"range",
         {{"start", positionAt(0, 0)}, {"end", positionAt(lastLine, 0)}}},
        {"context", {{"diagnostics", Json::array()}}}}}};
  for (std::size_t line : completed) {
    for (std::size_t character : {1, 10}) {
      requests.push_back({"textDocument/completion",
                          {{"position", positionAt(line, character)}}});
    }
  }
  const std::vector<Json> results = sessionResults(dir, deck, requests);
  OfferCheck check(dir, deck.text, deck.oneByte);
  const std::string uri = uriOf(dir.path() + "/DECK.DCK");
  for (const Offer& offer : fixOffers(results[0], uri)) {
    check.expectHolds(offer, where + ", fix");
  }
  for (std::size_t i = 1; i < results.size(); ++i) {
    for (const Offer& offer : completionOffers(results[i])) {
      check.expectHolds(offer, where + ", completion");
    }
  }
  return check.checked();
}

std::size_t expectOffersHold(const ScratchDirectory& dir,
                             const std::string& deck,
                             const std::vector<std::size_t>& completed,
                             const std::string& where) {
  return expectOffersHold(dir, SavedDeck{deck, deck, deck}, completed, where);
}

// Every fix and every completion on every line of the golden deck.
TEST(LspAgreementTest, OffersOnTheGoldenDeckTagAsTheyTell) {
  ScratchDirectory dir;
  dir.write("VELTRA.FND",
            dataFileOf(split(golden::readGolden("names.txt"), "\n")));
  const std::string deck = golden::readGolden("DECK.DCK");
  std::vector<std::size_t> lines(editorLineStarts(deck).size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
  EXPECT_GT(expectOffersHold(dir, deck, lines, "golden deck"), 300u);
}

// Every fix on random decks, and the completions on one line of each.
TEST(LspAgreementTest, OffersOnRandomDecksTagAsTheyTell) {
  const std::vector<std::string> tails = cardTails("\nDA");
  RandomPieces random(4051);
  std::size_t checked = 0;
  for (int round = 0; round < 30; ++round) {
    const RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    ScratchDirectory dir;
    dir.write("VELTRA.FND", dataFileOf(made.names));
    const std::size_t lines = editorLineStarts(made.deck).size();
    checked += expectOffersHold(dir, made.deck, {random.below(lines)},
                                "round " + std::to_string(round));
  }
  EXPECT_GT(checked, 150u);
}

// Completing BR|DG of a BRDG card keeps MAX in columns 11-13, and a key
// accepted on an empty line is filled up to column 11.
TEST(LspAgreementTest, CompletionKeepsTheCardTagged) {
  ScratchDirectory dir;
  dir.write("VELTRA.FND",
            readFile(std::string(DECKTAG_SAMPLE_DIR) + "/VELTRA.FND"));
  const std::string deck = "BRDG      MAX    12.50\r\n\r\n";
  const struct {
    std::size_t line;
    std::size_t character;
    std::string label;
    std::string lineAfter;
    std::string tag;
  } cases[] = {
      {0, 2, "BRDG", "BRDG      MAX    12.50", "BRDG_1"},
      {1, 0, "CLVRT", "CLVRT     ", "CLVRT_1"},
  };
  std::vector<Request> requests;
  for (const auto& c : cases) {
    requests.push_back({"textDocument/completion",
                        {{"position", positionAt(c.line, c.character)}}});
  }
  const std::vector<Json> results = sessionResults(dir, deck, requests);
  OfferCheck check(dir, deck);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    std::optional<Offer> accepted;
    for (const Offer& offer : completionOffers(results[i])) {
      if (offer.what == c.label) accepted = offer;
    }
    ASSERT_TRUE(accepted) << c.label;
    const std::string line =
        c.line == 0 ? deck.substr(0, deck.find('\r')) : std::string();
    EXPECT_EQ(line.substr(0, accepted->first) + accepted->newText +
                  line.substr(std::min(accepted->end, line.size())),
              c.lineAfter);
    EXPECT_EQ(accepted->claim.substr(0, 5 + c.tag.size()), "tag \"" + c.tag);
    check.expectHolds(*accepted, c.label);
  }
}

}  // namespace
}  // namespace decktag::blackbox

namespace decktag::blackbox {
namespace {

// A deck of accents in the keyword field, in the columns the rules test
// and in the data columns; "BRDG?" stands for a character the file has
// no byte of.
const std::string kAccentedDeck =
    "TITLE     \xc9TUDE DU PONT\r\n"
    "BRDG\xe9     MAX    1\r\n"
    "BRDG      LEFT   \xe9\xe9 3.0\r\n"
    "CLVRT     BOX    \xb0 4.0\r\n"
    "CULV\xc9RT   BOX\r\n"
    "\xe9"
    "BRDG     MAX\r\n"
    "BRDG      M\xc1X    1\r\n"
    "BRDG?     MAX    1\r\n"
    "DA\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9 100.0\r\n"
    "HYDROLOGY \xff\r\n"
    "END\r\n";

// The accented deck as the editor holds it: the file's question mark a
// character beyond U+00FF.
std::string accentedText() {
  std::string text = textOfLatin1(kAccentedDeck);
  return text.replace(text.find("BRDG?"), 5, "BRDG\xc4\x80");
}

class LspEncodingAgreementTest : public ::testing::Test {
 protected:
  LspEncodingAgreementTest() {
    dir.write("VELTRA.FND",
              readFile(std::string(DECKTAG_SAMPLE_DIR) + "/VELTRA.FND"));
  }
  ScratchDirectory dir;
};

// The file decides how the editor's text is read: one byte a character
// when it is no UTF-8, its UTF-8 bytes when it is. In each the server's
// warnings are decktag's on the file the editor saves.
TEST_F(LspEncodingAgreementTest, TheServerReadsTheBytesOfTheDecksFile) {
  const std::string utf8 = accentedText();
  SavedDeck latin1 = latin1Deck(kAccentedDeck);
  latin1.text = utf8;
  const std::size_t untaggedOfLatin1 = expectAgreement(dir, latin1, "latin-1");
  const std::size_t untaggedOfUtf8 =
      expectAgreement(dir, SavedDeck{utf8, utf8, utf8}, "UTF-8");
  // The BRDG cards with an e acute and with a character beyond U+00FF
  // before their blanks are tagged in the one and not in the other.
  EXPECT_EQ(untaggedOfLatin1, 4u);
  EXPECT_EQ(untaggedOfUtf8, untaggedOfLatin1 + 2);
}

// decktag.deckEncoding overrides the guess from the file: the server
// reads the text as the file the editor will save, whatever it found.
TEST_F(LspEncodingAgreementTest, TheDeckEncodingSettingOverridesTheGuess) {
  const std::string utf8 = accentedText();
  const SavedDeck cases[] = {
      {utf8, kAccentedDeck, utf8, false, {{"decktag.deckEncoding", "utf-8"}}},
      {utf8,
       utf8,
       kAccentedDeck,
       true,
       {{"decktag", {{"deckEncoding", "latin-1"}}}}},
      {utf8, "", kAccentedDeck, true, {{"decktag.deckEncoding", "latin-1"}}},
  };
  for (const SavedDeck& c : cases) {
    EXPECT_GT(expectAgreement(dir, c, jsonText(c.options)), 0u);
  }
}

// Quick fixes and completion on a file of one byte a character: a key
// with an accent is written in the editor's characters, filled up to
// column 11 in the file's bytes, over the characters of the bytes it
// replaces; each offer, made in the editor's text and saved, tags the
// card as it tells.
TEST_F(LspEncodingAgreementTest, OffersOnADeckOfOneByteACharacterTagAsTold) {
  dir.write("VELTRA.FND", dataFileOf({"CULVERT_1", "PONT\xc9_1", "QUAI_1"}));
  const SavedDeck deck = latin1Deck(
      "PONT\xc9     12.0\r\n"
      "PONTE     \xe9 1.0\r\n"
      "PO\xe9       3.0\r\n");
  const std::vector<Json> results = sessionResults(
      dir, deck,
      {{"textDocument/codeAction",
        {{"range", {{"start", positionAt(0, 0)}, {"end", positionAt(2, 0)}}},
         {"context", {{"diagnostics", Json::array()}}}}},
       {"textDocument/completion", {{"position", positionAt(2, 1)}}}});
  const std::vector<Offer> fixes =
      fixOffers(results[0], uriOf(dir.path() + "/DECK.DCK"));
  const std::vector<Offer> items = completionOffers(results[1]);
  ASSERT_EQ(fixes.size(), 6u);
  ASSERT_EQ(items.size(), 3u);
  // Each best offer of the key with the accent: its line, its first and
  // end characters (UTF-8 units) and its text.
  const struct {
    std::string what;
    const Offer& offer;
    std::size_t line;
    std::size_t first;
    std::size_t end;
    std::string newText;
  } cases[] = {
      {"fix of PONTE", fixes[0], 1, 0, 5, "PONT\xc3\x89"},
      // "PO\xe9" and two blanks: five bytes, six units.
      {"fix of PO\xc3\xa9", fixes[3], 2, 0, 6, "PONT\xc3\x89"},
      // Ten bytes of the file, eleven units.
      {"completion", items[1], 2, 0, 11, "PONT\xc3\x89     "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.offer.line, c.line) << c.what;
    EXPECT_EQ(c.offer.first, c.first) << c.what;
    EXPECT_EQ(c.offer.end, c.end) << c.what;
    EXPECT_EQ(c.offer.newText, c.newText) << c.what;
    EXPECT_EQ(c.offer.claim, "tag \"PONT\\xC9_1        002\"") << c.what;
  }
  OfferCheck check(dir, deck.text, true);
  for (const Offer& offer : fixes) check.expectHolds(offer, "fix");
  for (const Offer& offer : items) check.expectHolds(offer, "completion");
  EXPECT_EQ(check.checked(), 9u);
}

// `deck` with bytes of U+0080 to U+00FF put in anywhere but inside a
// line end.
std::string withHighBytes(RandomPieces& random, const std::string& deck) {
  std::string with;
  for (const char byte : deck) {
    if (random.below(8) == 0 && (with.empty() || with.back() != '\r')) {
      with += static_cast<char>(0x80 + random.below(0x80));
    }
    with += byte;
  }
  return with;
}

// Random tables and decks with such bytes, in files of one byte a
// character.
TEST_F(LspEncodingAgreementTest, RandomDecksOfOneByteACharacter) {
  const std::vector<std::string> tails = cardTails("\nDA");
  RandomPieces random(4111);
  std::size_t untagged = 0;
  for (int round = 0; round < 12; ++round) {
    const RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    dir.write("VELTRA.FND", dataFileOf(made.names));
    untagged +=
        expectAgreement(dir, latin1Deck(withHighBytes(random, made.deck)),
                        "round " + std::to_string(round));
  }
  EXPECT_GT(untagged, 30u);
}

// Every fix on such decks, and the completions on one line of each.
TEST_F(LspEncodingAgreementTest, OffersOnRandomDecksOfOneByteACharacter) {
  const std::vector<std::string> tails = cardTails("\nDA");
  RandomPieces random(4127);
  std::size_t checked = 0;
  for (int round = 0; round < 12; ++round) {
    const RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    dir.write("VELTRA.FND", dataFileOf(made.names));
    const SavedDeck deck = latin1Deck(withHighBytes(random, made.deck));
    const std::size_t lines = editorLineStarts(deck.text).size();
    checked += expectOffersHold(dir, deck, {random.below(lines)},
                                "round " + std::to_string(round));
  }
  EXPECT_GT(checked, 300u);
}

}  // namespace
}  // namespace decktag::blackbox
