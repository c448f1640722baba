#ifndef DECKTAG_RUN_COMMAND_LINE_H_
#define DECKTAG_RUN_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/run_error.h"

namespace decktag {

// The card deck and the output deck, as the command line names them.
struct DeckNames {
  std::string input;
  std::string output;
};

// Turns the command line into the two deck names.
//
// The command line must name the card deck and then the output deck.
// The output deck gets the extension ".QEL" when its name has no "." at
// all; with it, the name may be at most 12 characters long and must
// differ from the card deck's name. Otherwise one start-up message is
// shown at row 10 and the run ends before any file is opened.
class CommandLine {
 public:
  static constexpr std::string_view kOutputExtension = ".QEL";
  static constexpr std::size_t kMaxOutputNameLength = 12;
  static constexpr int kArgumentSlots = 10;

  static constexpr std::string_view kWordCountMessage =
      "Parameters required on command line are input file and output file";
  static constexpr std::string_view kExtensionMessage =
      "Output file must have extension of: ";
  static constexpr std::string_view kNameLengthMessage = "Invalid file name: ";
  static constexpr std::string_view kSameNameMessage =
      "Input file can not equal output file";
  static constexpr int kMessageRow = 10;

  explicit CommandLine(const Platform& platform);

  // Reads the command tail and gives the deck names, or shows the
  // start-up message of the first rule that fails and gives none. More
  // words than the argument table holds fail with error 9.
  Result<std::optional<DeckNames>> readDeckNames();
  // The command tail without its leading spaces, cut at the first
  // carriage return or NUL, its letters a to z in upper case, and one
  // space appended.
  static std::string makeCommandText(std::string_view commandTail);
  // The words of a command text, in order. Fails with error 9 at the
  // eleventh word.
  static Result<std::vector<std::string>> splitWords(std::string_view text);

  // The start-up message shown, with its value; empty when none was.
  const std::string& message() const { return message_; }

 private:
  void showMessage(std::string_view text, std::string_view value = {});

  Platform platform_;
  std::string message_;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_COMMAND_LINE_H_
