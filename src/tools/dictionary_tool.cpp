#include "tools/dictionary_tool.h"

#include <algorithm>
#include <limits>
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
#include "tools/dictionary_listing.h"

namespace decktag::dictionary_tool {

namespace {

using Operands = std::vector<std::string>;

// Where the commands read and write their files.
struct ToolFiles {
  FileSystem& files;
  FileReplacer& replacer;
};

// What a command is given: its operands, whether its one option was
// given, and the output format asked for.
struct Invocation {
  Operands operands;
  bool option = false;
  std::string format = "text";
};

constexpr std::string_view kToolHelp =
    R"(Usage: decktag-dict COMMAND ARGUMENTS...

Lists, checks and builds data files (VELTRA.FND): the ordered table of
card names that decktag tags card decks with.

Commands:
  list FILE         one line per name: card index, key length, name
  check FILE        report what keeps cards from being tagged as meant
  explain FILE DECK tell for every card of DECK what decktag does with it
  build NAMES OUT   write a data file from a list of names, one per line

Options may stand anywhere among a command's arguments, and one that
takes a value takes it after "=" or as the next word ("--format=gnu" or
"--format gnu"). "--" ends the options, before the command or among its
arguments, so that the words after it are file names whatever they
begin with.

Run "decktag-dict COMMAND --help" for more on a command, and
"decktag-dict --version" for the version.
)";

constexpr std::string_view kListHelp = R"(Usage: decktag-dict list FILE

Loads the data file FILE as decktag does and shows one line per name: its
card index, its key length (the length of its match key, the part before
the first "_") and the name in double quotes. Bytes that would not show
are written as \xHH, a quote as \" and a backslash as \\.

Exit status: 0, or 2 when FILE cannot be read or loaded.
)";

constexpr std::string_view kCheckHelp =
    R"(Usage: decktag-dict check [--format=FORMAT] FILE

Loads the data file FILE as decktag does and reports, with card indices
and names:
  - a match key smaller than the one before it: the scan stops early for
    lines that begin with it, and the names it hides are listed;
  - a name that stands twice: the later one is never assigned;
  - an empty name, or one that begins with "_": it hits every line;
  - a name no card can ever be tagged with: every line that reaches it
    also hits a name of the same key, or of a shorter key that begins
    its own, and no rule settles them its way; or the scan stops before
    it for every line that begins with its key;
  - each name that the variant rules or the no-hit fallback assign and
    FILE lacks, where some card line can reach the rule;
  - two names whose cards get the same tag in columns 81-98 (a name of
    16 bytes or more covers the index digits), so that the output deck
    cannot tell them apart: with a card of each.
Each finding is followed by an example card line that shows it and what
decktag does with that line. Names longer than 40 bytes are cut.

  --format=text  the findings in words and a closing line, the default
  --format=json  one JSON object per finding, on a line of its own: kind,
                 index, name, otherIndex, otherName, hidden, why,
                 message and examples (each with before, line, outcome
                 and explanation); no closing line

Exit status: 0 when FILE is clean, 1 when problems were found, 2 when
FILE cannot be read or loaded.
)";

constexpr std::string_view kExplainHelp =
    R"(Usage: decktag-dict explain [--untagged] [--format=FORMAT] FILE DECK

Loads the data file FILE and reads the card deck DECK as decktag does
(lines end as the deck's first line end tells, NUL bytes are dropped,
Ctrl-Z ends the deck, blank lines are left out), classifies every card
with decktag's own classifier, continuation rules included, and shows
one line per card: the line number as decktag counts it, the card's
first 18 columns, and either the tag decktag writes into columns 81-98
with the reason, or why the card is written untagged: no key begins it,
several names hit it and no rule settles them, or the name its rule
assigns is not in FILE. A summary line closes.

  --untagged     show only the cards written untagged
  --format=text  the lines above, the default
  --format=gnu   one line "DECK:LINE:COLUMN: warning: MESSAGE" per card
                 written untagged, MESSAGE being decktag's warning and
                 the reason; LINE counts every line an editor shows,
                 blank ones included, and COLUMN is the byte column of
                 the card's keyword. Notes, in the same form, tell
                 where decktag reads several editor lines as one card
                 and where a Ctrl-Z hides the rest of the file. No
                 summary.
  --format=json  one JSON object per card, on a line of its own: line,
                 editorLine, editorLines, column, endColumn, card,
                 outcome, then tag, index and name or message, and
                 reason. Every byte of the deck is one character of a
                 string, \u0080 to \u00ff for bytes from 128 up. No
                 summary.

A line longer than 32766 bytes ends the command there with status 2,
the line named.

Exit status: 0 when every card is tagged, 1 when some are not, 2 when
FILE or DECK cannot be read or loaded.
)";

constexpr std::string_view kBuildHelp = R"(Usage: decktag-dict build NAMES OUT

Writes the data file OUT from the text file NAMES, which holds one card
name per line (lines end with LF or CR LF), in the order given: an 80-byte
header, all zeros but for the name-table offset 80 at byte 72 and the
name-table length at byte 76, then every name followed by a NUL byte.
The names are not sorted: keep their match keys in ascending byte order,
and run "decktag-dict check OUT" on the result.

OUT is replaced whole: the new file is written beside it, flushed to the
disk and renamed over it, so that a decktag run loading OUT meanwhile
sees the old file or the new one. On any failure (a full disk, a file
size limit) OUT is left as it was. An OUT that is not a regular file (a
directory, a device or a FIFO) is refused and left as it is. File names
are taken exactly as given, their case included; whether "veltra.fnd"
names VELTRA.FND is the file system's rule (not on Linux, on Windows it
does).

Refused: an empty list, more than 500 names, a name that holds a NUL byte
or is longer than 32767 bytes, and an OUT that is NAMES itself.

Exit status: 0, or 2 when NAMES cannot be read or is refused, or OUT
cannot be written.
)";

// The tool says what failed by its number alone: where is plain from
// the message around it.
std::string errorText(int number) {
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

int listCommand(const Invocation& invocation, ToolFiles tool, std::ostream& out,
                std::ostream& err) {
  const Operands& operands = invocation.operands;
  std::optional<CardDictionary> dictionary =
      loadDataFile(operands[0], tool.files, err);
  if (!dictionary) return kFailed;
  dictionary_listing::write(*dictionary, out);
  return kClean;
}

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

// No limit but what the memory holds.
constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max() - 1;

// The whole of a file, or one byte more than `limit` when it is longer.
PlatformResult<std::string> readAll(InputFile& file, std::size_t limit) {
  std::string text;
  char block[4096];
  while (text.size() <= limit) {
    PlatformResult<std::size_t> got = file.read(block, sizeof block);
    if (!got.ok()) return got.error();
    if (got.value() == 0) break;
    text.append(block, got.value());
  }
  if (text.size() > limit) text.resize(limit + 1);
  return text;
}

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
  PlatformResult<std::string> text = readAll(*file, kWholeFile);
  file->close();
  if (!text.ok()) {
    err << "decktag-dict: cannot read " << quoteControlBytes(deckPath) << ": "
        << errorText(text.error().number()) << '\n';
    return kFailed;
  }
  DeckExplainer::Options options;
  options.untaggedOnly = invocation.option;
  options.format = invocation.format == "gnu"    ? DeckExplainer::Format::kGnu
                   : invocation.format == "json" ? DeckExplainer::Format::kJson
                                                 : DeckExplainer::Format::kText;
  options.deckName = deckPath;
  const DeckExplainer::Explained explained =
      DeckExplainer(*dictionary).explain(text.value(), options, out);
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

struct Command {
  std::string_view name;
  std::string_view operandNames;
  std::size_t operandCount;
  // The one option the command takes, or empty.
  std::string_view option;
  // The values --format takes, apart by blanks; empty when the command
  // has one format only.
  std::string_view formats;
  std::string_view help;
  int (*run)(const Invocation&, ToolFiles, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"list", "FILE", 1, "", "", kListHelp, listCommand},
    {"check", "FILE", 1, "", "text json", kCheckHelp, checkCommand},
    {"explain", "FILE DECK", 2, "--untagged", "text gnu json", kExplainHelp,
     explainCommand},
    {"build", "NAMES OUT", 2, "", "", kBuildHelp, buildCommand},
};

constexpr std::string_view kFormatWord = "--format";
constexpr std::string_view kFormatOption = "--format=";

bool isFormatOf(const Command& command, std::string_view format) {
  std::string_view formats = command.formats;
  while (!formats.empty()) {
    const std::size_t blank = std::min(formats.find(' '), formats.size());
    if (formats.substr(0, blank) == format) return true;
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
