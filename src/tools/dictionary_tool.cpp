#include "tools/dictionary_tool.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "platform/control_bytes.h"
#include "platform/error_numbers.h"
#include "platform/file_replacer.h"
#include "platform/file_system.h"
#include "support/deck_line_reader.h"
#include "support/error_messages.h"
#include "support/version.h"
#include "tools/deck_explainer.h"
#include "tools/dictionary_check.h"
#include "tools/dictionary_check_json.h"
#include "tools/dictionary_check_text.h"
#include "tools/dictionary_listing.h"
#include "tools/dictionary_tool_help.h"

namespace decktag::dictionary_tool {

namespace {

using Operands = std::vector<std::string>;

// Where the commands read and write their files.
struct ToolFiles {
  // Both are borrowed and must outlive the command. Passing ToolFiles by value copies the
  // references, not what they refer to.
  FileSystem& files;
  FileReplacer& replacer;
};

// What a command is given: its operands, whether its one option was
// given, and the output format asked for.
struct Invocation {
  // Holds exactly operandCount entries once runCommand calls a command, so the command functions
  // index it without a test.
  Operands operands;
  // Becomes true only for explain, since its --untagged is the one option that kCommands names.
  bool option = false;
  // Keeps "text" when no --format is given; any other value has passed isFormatOf for the command
  // that runs.
  std::string format = "text";
};

// The tool says what failed by its number alone: where is plain from
// the message around it.
std::string errorText(int number) {
  // Number 53 gives "error 53, File not found". The text before it and the line end after it are
  // the caller's.
  return "error " + std::to_string(number) + ", " +
         std::string(errorMessageText(number));
}

// Opens a file for reading, or reports on `err` why not and gives none.
std::unique_ptr<InputFile> openOrReport(const std::string& path, OpenRole role,
                                        FileSystem& files, std::ostream& err) {
  PlatformResult<std::unique_ptr<InputFile>> file =
      files.openForReading(path, role);
  if (!file.ok()) {
    err << "decktag-dict: cannot open " << quoteControlBytes(path) << ": "
        << errorText(file.error().number()) << '\n';
    return nullptr;
  }
  return std::move(file.value());
}

// Opens and loads a data file, reporting a failure on `err`. The file is
// one the user names, as decktag's card deck is, and is opened in that
// role: the same cause gives the same error number in both programs (a
// file that is not there is 53, "File not found"). decktag's own role
// for its data file is the reopening of a file its search has just
// found, whose failures mean something else.
std::optional<CardDictionary> loadDataFile(const std::string& path,
                                           FileSystem& files,
                                           std::ostream& err) {
  std::unique_ptr<InputFile> file =
      openOrReport(path, OpenRole::kCardDeck, files, err);
  if (!file) return std::nullopt;
  Result<CardDictionary> loaded = CardDictionary::load(*file);
  file->close();
  if (!loaded.ok()) {
    err << "decktag-dict: cannot load " << quoteControlBytes(path) << ": "
        << errorText(loaded.error().number()) << '\n';
    return std::nullopt;
  }
  return std::move(loaded.value());
}

// Ends with kClean for every file that loads, whatever the order of its names: judging them is
// left to check.
int listCommand(const Invocation& invocation, ToolFiles tool, std::ostream& out,
                std::ostream& err) {
  const Operands& operands = invocation.operands;
  std::optional<CardDictionary> dictionary =
      loadDataFile(operands[0], tool.files, err);
  if (!dictionary) return kFailed;
  dictionary_listing::write(*dictionary, out);
  return kClean;
}

// 1 gives "1 name"; 0 and 2 give "0 names" and "2 names".
std::string namesText(int count) {
  return std::to_string(count) + (count == 1 ? " name" : " names");
}

int checkCommand(const Invocation& invocation, ToolFiles tool,
                 std::ostream& out, std::ostream& err) {
  const std::string& path = invocation.operands[0];
  std::optional<CardDictionary> dictionary =
      loadDataFile(path, tool.files, err);
  if (!dictionary) return kFailed;
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(*dictionary);
  if (invocation.format == "json") {
    for (const DictionaryProblem& problem : problems) {
      out << dictionary_check::json(*dictionary, problem) << '\n';
    }
    return problems.empty() ? kClean : kProblemsFound;
  }
  for (const DictionaryProblem& problem : problems) {
    out << dictionary_check::describe(*dictionary, problem);
  }
  if (problems.empty()) {
    out << quoteControlBytes(path) << ": " << namesText(dictionary->count())
        << ", no problems\n";
    return kClean;
  }
  out << quoteControlBytes(path) << ": " << namesText(dictionary->count())
      << ", " << problems.size()
      << (problems.size() == 1 ? " problem\n" : " problems\n");
  return kProblemsFound;
}

// The whole of a file, or one byte more than `limit` when it is longer.
PlatformResult<std::string> readAll(InputFile& file, std::size_t limit) {
  std::string text;
  char block[4096];
  // Goes on at exactly `limit` bytes, because only one more read tells a file that just fits from
  // one that is too long. With a limit of 5000 and full blocks, the size goes from 4096 to 8192
  // and is then cut to 5001.
  while (text.size() <= limit) {
    PlatformResult<std::size_t> got = file.read(block, sizeof block);
    // What was read before the failure is given up: the caller gets either text or an error, not a
    // part with no sign that it is one.
    if (!got.ok()) return got.error();
    // A read of zero bytes is the end of the file, not a failure.
    if (got.value() == 0) break;
    text.append(block, got.value());
  }
  // The extra byte is the caller's sign that the file is too long. limit + 1 must not wrap around
  // to 0, which is why kWholeFile stays one below the largest size_t.
  if (text.size() > limit) text.resize(limit + 1);
  return text;
}

// A file whose first failed read is kept, so that it is told as the
// file's failure, not as decktag's reading of the deck.
class FailureNotingFile : public InputFile {
 public:
  explicit FailureNotingFile(InputFile& file) : file_(file) {}
  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    PlatformResult<std::size_t> got = file_.read(buffer, size);
    if (!got.ok() && !failure_) failure_ = got.error();
    return got;
  }
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    return file_.readAt(offset, buffer, size);
  }
  FileIdentity identity() const override { return file_.identity(); }
  PlatformError close() override { return PlatformError::none(); }
  const std::optional<PlatformError>& failure() const { return failure_; }

 private:
  InputFile& file_;
  std::optional<PlatformError> failure_;
};

// Where decktag's reading of the deck fails, in the editor's line
// numbers and in decktag's.
void reportReadFailure(const std::string& deckPath,
                       const DeckReadFailure& failure, std::ostream& err) {
  err << "decktag-dict: cannot read " << quoteControlBytes(deckPath) << ": ";
  if (failure.error.number() == error::kIllegalFunctionCall) {
    err << "the line on editor line " << failure.position.line + 1
        << " (decktag's line " << failure.lineNumber << ") is longer than "
        << DeckLineReader::kMaxLineLength << " bytes: ";
  }
  err << errorText(failure.error.number()) << '\n';
}

int explainCommand(const Invocation& invocation, ToolFiles tool,
                   std::ostream& out, std::ostream& err) {
  const std::string& dataPath = invocation.operands[0];
  const std::string& deckPath = invocation.operands[1];
  std::optional<CardDictionary> dictionary =
      loadDataFile(dataPath, tool.files, err);
  if (!dictionary) return kFailed;
  std::unique_ptr<InputFile> file =
      openOrReport(deckPath, OpenRole::kCardDeck, tool.files, err);
  if (!file) return kFailed;
  DeckExplainer::Options options;
  options.untaggedOnly = invocation.option;
  options.format = invocation.format == "gnu"    ? DeckExplainer::Format::kGnu
                   : invocation.format == "json" ? DeckExplainer::Format::kJson
                                                 : DeckExplainer::Format::kText;
  options.deckName = deckPath;
  FailureNotingFile deck(*file);
  const DeckExplainer::Explained explained =
      DeckExplainer(*dictionary).explain(deck, options, out);
  file->close();
  if (deck.failure()) {
    err << "decktag-dict: cannot read " << quoteControlBytes(deckPath) << ": "
        << errorText(deck.failure()->number()) << '\n';
    return kFailed;
  }
  if (explained.failure) {
    reportReadFailure(deckPath, *explained.failure, err);
    return kFailed;
  }
  if (options.format == DeckExplainer::Format::kText) {
    DeckExplainer::writeSummary(explained.counts, out);
  }
  return explained.counts.untagged() == 0 ? kClean : kProblemsFound;
}

int buildCommand(const Invocation& invocation, ToolFiles tool,
                 std::ostream& out, std::ostream& err) {
  const Operands& operands = invocation.operands;
  const std::string& listPath = operands[0];
  const std::string& outPath = operands[1];
  std::unique_ptr<InputFile> list =
      openOrReport(listPath, OpenRole::kCardDeck, tool.files, err);
  if (!list) return kFailed;
  PlatformResult<std::string> text =
      readAll(*list, data_file_builder::kMaxListSize);
  if (!text.ok()) {
    err << "decktag-dict: cannot read " << quoteControlBytes(listPath) << ": "
        << errorText(text.error().number()) << '\n';
    return kFailed;
  }
  if (text.value().size() > data_file_builder::kMaxListSize) {
    err << "decktag-dict: " << quoteControlBytes(listPath)
        << " is too large for a data file: more than 500 names or a name "
           "longer than 32767 bytes\n";
    return kFailed;
  }
  std::vector<std::string> names =
      data_file_builder::splitNameList(text.value());
  if (std::optional<std::string> why = data_file_builder::whyRefused(names)) {
    err << "decktag-dict: " << quoteControlBytes(listPath) << ": " << *why
        << '\n';
    return kFailed;
  }

  // A device or a FIFO named as the data file would be lost to a file
  // put in its place; one that holds names cannot be read as one anyway.
  if (!tool.replacer.mayReplace(outPath)) {
    err << "decktag-dict: " << quoteControlBytes(outPath)
        << " is not a regular file (a directory, a device or a FIFO); it "
           "is left as it is\n";
    return kFailed;
  }
  // The old data file stays whole until the new one is on the disk.
  const FileIdentity listIdentity = list->identity();
  list->close();
  const ReplaceResult written = tool.replacer.replace(
      outPath, data_file_builder::dataFileBytes(names), listIdentity);
  if (written.error.number() == error::kFileAlreadyOpen) {
    err << "decktag-dict: " << quoteControlBytes(outPath)
        << " is the names list " << quoteControlBytes(listPath)
        << " itself; it is left as it is\n";
    return kFailed;
  }
  if (!written.ok()) {
    // One error number stands for many causes: the system's words name
    // the one that happened.
    err << "decktag-dict: cannot write " << quoteControlBytes(outPath) << ": ";
    if (written.systemCause.empty()) {
      err << errorText(written.error.number());
    } else {
      err << written.systemCause << " (" << errorText(written.error.number())
          << ")";
    }
    err << "; it is left as it was\n";
    return kFailed;
  }
  out << quoteControlBytes(outPath) << ": " << names.size()
      << (names.size() == 1 ? " name\n" : " names\n");
  return kClean;
}

// One row per command: what runCommand needs to parse the arguments, and the function it then
// hands them to.
struct Command {
  std::string_view name;
  // Used for the wording only, as in "build takes NAMES OUT, given 1 argument". The test is on
  // operandCount, so the two must agree.
  std::string_view operandNames;
  std::size_t operandCount;
  // The one option the command takes, or empty.
  std::string_view option;
  // The values --format takes, apart by blanks; empty when the command
  // has one format only.
  std::string_view formats;
  std::string_view help;
  // Returns the exit status. A plain function pointer lets the whole table be constexpr.
  int (*run)(const Invocation&, ToolFiles, std::ostream&, std::ostream&);
};

// Parsing follows these rows. As list has neither an option nor formats, "list --format=json" is
// refused as an unknown option. A new command needs its row here and a line in kToolHelp.
constexpr Command kCommands[] = {
    {"list", "FILE", 1, "", "", kListHelp, listCommand},
    {"check", "FILE", 1, "", "text json", kCheckHelp, checkCommand},
    {"explain", "FILE DECK", 2, "--untagged", "text gnu json", kExplainHelp,
     explainCommand},
    {"build", "NAMES OUT", 2, "", "", kBuildHelp, buildCommand},
};

constexpr std::string_view kFormatWord = "--format";
// The "=" is part of the match, so "--format json" in two words is refused as an unknown option.
constexpr std::string_view kFormatOption = "--format=";

// Compares whole words, so "js" does not pass for "json". An empty format is refused too, as long
// as single blanks part the words in the table.
bool isFormatOf(const Command& command, std::string_view format) {
  std::string_view formats = command.formats;
  while (!formats.empty()) {
    // For "text json" blank is 4, and "json" is left after five bytes are taken off. There find
    // gives npos, which min brings down to the size, 4.
    const std::size_t blank = std::min(formats.find(' '), formats.size());
    if (formats.substr(0, blank) == format) return true;
    // Behind the last word blank + 1 would be one past the end, and remove_prefix must not be
    // given more than the size.
    formats.remove_prefix(std::min(blank + 1, formats.size()));
  }
  return false;
}

// The formats of a command for a message: "text, gnu, json".
std::string formatsText(const Command& command) {
  std::string text(command.formats);
  for (std::size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 2)) {
    text.replace(blank, 1, ", ");
  }
  return text;
}

bool isHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h";
}

// A lone "-" counts as an operand. The size test also keeps argument[0] from being read when the
// argument is empty.
bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

std::string argumentsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

int usageError(std::ostream& err, const std::string& message,
               std::string_view help) {
  err << "decktag-dict: " << quoteControlBytes(message) << '\n'
      << "Run \"decktag-dict " << help << "--help\" for usage.\n";
  return kFailed;
}

// The value of --format, from "--format=VALUE" or from the word after
// "--format"; `next` is moved past the word it took.
std::optional<std::string> formatValue(const Operands& arguments,
                                       std::size_t& next) {
  const std::string& argument = arguments[next];
  if (argument.starts_with(kFormatOption)) {
    return argument.substr(kFormatOption.size());
  }
  if (next + 1 == arguments.size()) return std::nullopt;
  return arguments[++next];
}

bool isFormatOption(std::string_view argument) {
  return argument == kFormatWord || argument.starts_with(kFormatOption);
}

// Runs a command on the arguments after its name; `optionsEnded` when a
// "--" before the command ended the options already.
int runCommand(const Command& command, const Operands& arguments,
               bool optionsEnded, ToolFiles tool, std::ostream& out,
               std::ostream& err) {
  const std::string helpPrefix = std::string(command.name) + " ";
  Invocation invocation;
  Operands& operands = invocation.operands;
  for (std::size_t next = 0; next < arguments.size(); ++next) {
    const std::string& argument = arguments[next];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isHelp(argument)) {
      out << command.help;
      return kClean;
    } else if (!optionsEnded && !command.option.empty() &&
               argument == command.option) {
      invocation.option = true;
    } else if (!optionsEnded && !command.formats.empty() &&
               isFormatOption(argument)) {
      std::optional<std::string> format = formatValue(arguments, next);
      if (!format) {
        return usageError(err,
                          std::string(command.name) +
                              ": --format needs a value, one of " +
                              formatsText(command),
                          helpPrefix);
      }
      invocation.format = *format;
      if (!isFormatOf(command, invocation.format)) {
        return usageError(err,
                          std::string(command.name) + ": unknown format \"" +
                              invocation.format + "\"",
                          helpPrefix);
      }
    } else if (!optionsEnded && isOption(argument)) {
      return usageError(
          err, std::string(command.name) + ": unknown option " + argument,
          helpPrefix);
    } else {
      operands.push_back(argument);
    }
  }
  if (operands.size() != command.operandCount) {
    return usageError(err,
                      std::string(command.name) + " takes " +
                          std::string(command.operandNames) + ", given " +
                          argumentsText(operands.size()),
                      helpPrefix);
  }
  return command.run(invocation, tool, out, err);
}

}  // namespace

int run(const std::vector<std::string>& arguments, FileSystem& files,
        FileReplacer& replacer, std::ostream& out, std::ostream& err) {
  // "--" ends the options before the command too, so that a script may
  // put it first whatever words follow.
  const bool optionsEnded = !arguments.empty() && arguments[0] == "--";
  const std::size_t start = optionsEnded ? 1 : 0;
  if (arguments.size() == start) return usageError(err, "no command given", "");
  const std::string& first = arguments[start];
  if (!optionsEnded && isHelp(first)) {
    out << kToolHelp;
    return kClean;
  }
  if (!optionsEnded && first == "--version") {
    if (arguments.size() > 1) {
      return usageError(err,
                        "--version takes no arguments, given " +
                            argumentsText(arguments.size() - 1),
                        "");
    }
    out << versionText("decktag-dict");
    return kClean;
  }
  for (const Command& command : kCommands) {
    if (first == command.name) {
      return runCommand(
          command,
          Operands(arguments.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                   arguments.end()),
          optionsEnded, ToolFiles{files, replacer}, out, err);
    }
  }
  if (!optionsEnded && isOption(first)) {
    return usageError(err, "unknown option " + first, "");
  }
  return usageError(err, "unknown command " + first, "");
}

}  // namespace decktag::dictionary_tool
