// The command line, from the raw command tail to the end of a whole run
// in memory.
//
// The command text and its words are checked against a plain model of
// how the command line is read: the text is collapsed by deleting one
// space of a pair at a time, then split with a running position, the
// slow and obvious way. The whole run then gets the same tail, a card
// deck and a few other files: whatever the tail holds, the run ends
// with one of its exit statuses, every file is closed, no file but the
// output deck changes, a refused command line creates nothing, and
// whatever was written is made of whole tagged records.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/break_request.h"
#include "run/command_line.h"
#include "run/conversion_run.h"
#include "support/exit_status.h"
#include "testing/fake_platform.h"

namespace {

using decktag::CommandLine;

void check(bool condition) {
  if (!condition) std::abort();
}

// The command text made step by step: skip the leading spaces, cut at
// the first carriage return or NUL, upper-case a to z, append a space.
std::string modelCommandText(std::string_view tail) {
  std::size_t start = 0;
  while (start < tail.size() && tail[start] == ' ') ++start;
  std::string text;
  for (std::size_t i = start; i < tail.size(); ++i) {
    char c = tail[i];
    if (c == '\r' || c == '\0') break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    text += c;
  }
  return text + ' ';
}

// What the splitting rules make of a command text: the words, or no
// value when an eleventh word does not fit the argument table.
std::optional<std::vector<std::string>> modelWords(std::string text) {
  std::vector<std::string> words;
  if (text.size() <= 1) return words;
  for (std::size_t pair = text.find("  "); pair != std::string::npos;
       pair = text.find("  ")) {
    text.erase(pair + 1, 1);
  }
  // Positions count from 1: a word begins at p and ends before the
  // space at j.
  std::size_t p = 1;
  do {
    if (words.size() == CommandLine::kArgumentSlots) return std::nullopt;
    std::size_t j = text.find(' ', p - 1) + 1;
    std::string word = text.substr(p - 1, j - p);
    while (!word.empty() && word.front() == ' ') word.erase(0, 1);
    while (!word.empty() && word.back() == ' ') word.pop_back();
    words.push_back(word);
    p = j + 1;
  } while (text.size() > p);
  return words;
}

// The output deck's name when the rules take the command line.
std::optional<std::string> acceptedOutputName(
    const std::vector<std::string>& words) {
  if (words.size() != 2) return std::nullopt;
  std::string output = words[1];
  if (output.find(".QEL") == std::string::npos) {
    if (output.find('.') != std::string::npos) return std::nullopt;
    output += ".QEL";
  }
  if (output.size() > 12 || output == words[0]) return std::nullopt;
  return output;
}

void checkCommandText(std::string_view tail, const std::string& text) {
  check(text == modelCommandText(tail));
  check(!text.empty() && text.back() == ' ');
}

void checkWords(const std::string& text,
                const std::optional<std::vector<std::string>>& expected) {
  decktag::Result<std::vector<std::string>> words =
      CommandLine::splitWords(text);
  if (!expected) {
    check(!words.ok() && words.error().number() == 9);
    return;
  }
  check(words.ok() && words.value() == *expected);
  for (const std::string& word : words.value()) {
    check(!word.empty() && word.find(' ') == std::string::npos);
  }
}

// Files that the command line can name, some of them the card deck
// under another name.
std::map<std::string, std::string> plantFiles(
    FuzzedDataProvider& data, decktag::MemoryFileSystem& files) {
  const std::string deck = data.ConsumeRandomLengthString(3000);
  if (data.ConsumeBool()) files.addFile("IN", deck);
  if (data.ConsumeBool()) {
    files.addFile("DECK.QEL", deck);
    files.addLink("LINK.QEL", "DECK.QEL");
  }
  if (data.ConsumeBool()) files.addFile("OUT.QEL", "earlier contents");
  std::map<std::string, std::string> before;
  for (const char* name :
       {"IN", "DECK.QEL", "LINK.QEL", "OUT.QEL", "VELTRA.FND"}) {
    if (auto bytes = files.contents(name)) before[name] = *bytes;
  }
  return before;
}

// Every record is a 98-byte card record tagged with the data file's one
// empty name, then carriage return and line feed.
void checkRecords(const std::string& written) {
  check(written.size() % 100 == 0);
  for (std::size_t at = 0; at < written.size(); at += 100) {
    check(written.compare(at + 80, 20, std::string(15, ' ') + "001\r\n") == 0);
  }
}

bool isLinkedPair(const std::string& name) {
  return name == "DECK.QEL" || name == "LINK.QEL";
}

// The names under which the output deck's bytes can be seen.
bool showsOutputDeck(const std::string& name, const std::string& output) {
  return name == output || (isLinkedPair(name) && isLinkedPair(output));
}

void checkWholeRun(FuzzedDataProvider& data, const std::string& tail,
                   const std::optional<std::vector<std::string>>& words) {
  decktag::FakePlatform fake;
  fake.environment.tail = tail;
  fake.breakRequest.requestAtLook = data.ConsumeIntegralInRange(0, 60);
  const std::map<std::string, std::string> before =
      plantFiles(data, fake.files);
  const std::optional<std::string> output =
      words ? acceptedOutputName(*words) : std::nullopt;

  const int status = decktag::ConversionRun(fake.platform()).run();

  namespace exit_status = decktag::exit_status;
  check(status == exit_status::kNormalEnd || status == exit_status::kErrorEnd ||
        status == exit_status::kStartupMessage ||
        status == decktag::BreakRequest::kKeyboardStatus);
  check(fake.files.openFiles() == 0);
  // A break is looked for before the command line is read.
  if (!words) {
    check(status == exit_status::kErrorEnd ||
          status == decktag::BreakRequest::kKeyboardStatus);
  }
  if (status == exit_status::kStartupMessage) check(words && !output);
  if (words && !output) {
    check(status == exit_status::kStartupMessage ||
          status == decktag::BreakRequest::kKeyboardStatus);
  }
  // The card deck is only read, under whatever name the output deck has.
  const std::string input = output ? words.value()[0] : std::string();
  for (const auto& [name, bytes] : before) {
    if (output && showsOutputDeck(name, *output) &&
        !showsOutputDeck(name, input)) {
      continue;
    }
    check(fake.files.contents(name) == bytes);
  }
  if (!output) return;
  if (!before.count(input) && !before.count(*output)) {
    // A card deck that is not there is found missing before the output
    // deck is made.
    check(!fake.files.exists(*output));
  }
  std::optional<std::string> written = fake.files.contents(*output);
  auto earlier = before.find(*output);
  if (written && (earlier == before.end() || earlier->second != *written)) {
    checkRecords(*written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes,
                                      std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string tail = data.ConsumeRandomLengthString(400);
  const std::string text = CommandLine::makeCommandText(tail);
  checkCommandText(tail, text);
  const std::optional<std::vector<std::string>> words = modelWords(text);
  checkWords(text, words);
  checkWholeRun(data, tail, words);
  return 0;
}
