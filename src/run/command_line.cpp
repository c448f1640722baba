/*
 * Turns the raw command tail into the names of the input and output decks. readDeckNames passes
 * the tail through makeCommandText and splitWords and then checks the two words. Too many words
 * for the table is an error; the other refusals show a message and give a successful result that
 * holds no names.
 */
#include "run/command_line.h"

#include <array>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "support/error_locations.h"

namespace decktag {

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Collapses every run of spaces into one. The text ends in a space.
std::string collapseSpaces(std::string_view text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed += c;
  }
  return collapsed;
}

}  // namespace

CommandLine::CommandLine(const Platform& platform) : platform_(platform) {}

std::string CommandLine::makeCommandText(std::string_view commandTail) {
  std::size_t start = commandTail.find_first_not_of(' ');
  if (start == std::string_view::npos) start = commandTail.size();
  std::string_view rest = commandTail.substr(start);
  // The length 2 is needed, since the literal would otherwise end at its null character. Without
  // either character the whole rest is kept.
  rest = rest.substr(0, rest.find_first_of(std::string_view("\r\0", 2)));
  std::string text(rest);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Closes the last word, so splitWords finds a space after each one. An empty tail becomes a
  // single space, which counts as no words.
  text += ' ';
  return text;
}

Result<std::vector<std::string>> CommandLine::splitWords(
    std::string_view text) {
  // Slot 0 of the argument table is never used.
  std::array<std::string, kArgumentSlots + 1> table;
  int count = 0;
  if (text.size() > 1) {
    const std::string collapsed = collapseSpaces(text);
    std::size_t p = 0;
    // For "A B " the first word ends at 1 and p becomes 2; the second ends at 3 and p becomes 4,
    // where 4 > 5 ends the loop.
    do {
      ++count;
      std::size_t j = collapsed.find(' ', p);
      std::string_view word = std::string_view(collapsed).substr(p, j - p);
      // Checked before the store, which would otherwise run past the table.
      if (count > kArgumentSlots) {
        return RunError(error::kSubscriptOutOfRange,
                        location::kCommandLineWords);
      }
      table[static_cast<std::size_t>(count)] = std::string(word);
      p = j + 1;
    } while (collapsed.size() > p + 1);
  }
  return std::vector<std::string>(table.begin() + 1, table.begin() + 1 + count);
}

Result<std::optional<DeckNames>> CommandLine::readDeckNames() {
  Result<std::vector<std::string>> words =
      splitWords(makeCommandText(platform_.environment.commandTail()));
  if (!words.ok()) return words.error();
  auto refuse =
      [this](std::string_view text,
             std::string_view value = {}) -> Result<std::optional<DeckNames>> {
    showMessage(text, value);
    return std::optional<DeckNames>();
  };

  if (words->size() != 2) return refuse(kWordCountMessage);
  std::string input = words.value()[0];
  std::string output = words.value()[1];
  // The extension counts anywhere in the name. Without it any dot leads to a refusal, even one in
  // a folder's name.
  if (!contains(output, kOutputExtension)) {
    if (contains(output, ".")) {
      return refuse(kExtensionMessage, kOutputExtension);
    }
    output += kOutputExtension;
  }
  // Measured with the added extension.
  if (output.size() > kMaxOutputNameLength) {
    return refuse(kNameLengthMessage, output);
  }
  // Also catches an output that equals the input only once extended.
  if (output == input) return refuse(kSameNameMessage);

  return std::optional<DeckNames>(
      DeckNames{std::move(input), std::move(output)});
}

void CommandLine::showMessage(std::string_view text, std::string_view value) {
  message_ = std::string(text).append(value);
  Console& console = platform_.console;
  console.beep();
  // The message row always lies on the screen.
  static_assert(kMessageRow >= 1 && kMessageRow <= ScreenModel::kRows);
  console.moveTo(kMessageRow, 1);
  console.write(text);
  console.write(value);
  console.endLine();
}

}  // namespace decktag
