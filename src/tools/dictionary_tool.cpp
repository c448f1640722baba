#include "tools/dictionary_tool.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "support/error_messages.h"
#include "support/version.h"
#include "tools/dictionary_check.h"
#include "tools/dictionary_listing.h"

namespace decktag {

namespace {

using Operands = std::vector<std::string>;

constexpr std::string_view kToolHelp =
    R"(usage: decktag-dict COMMAND ARGUMENTS...

Lists, checks and builds data files (VELTRA.FND): the ordered table of
card names that decktag tags card decks with.

Commands:
  list FILE         one line per name: card index, key length, name
  check FILE        report what keeps cards from being tagged as meant
  build NAMES OUT   write a data file from a list of names, one per line

Run "decktag-dict COMMAND --help" for more on a command, and
"decktag-dict --version" for the version.
)";

constexpr std::string_view kListHelp = R"(usage: decktag-dict list FILE

Loads the data file FILE as decktag does and shows one line per name: its
card index, its key length (the length of its match key, the part before
the first "_") and the name in double quotes. Bytes that would not show
are written as \xHH, a quote as \" and a backslash as \\.

Exit status: 0, or 2 when FILE cannot be read or loaded.
)";

constexpr std::string_view kCheckHelp = R"(usage: decktag-dict check FILE

Loads the data file FILE as decktag does and reports, with card indices
and names:
  - a match key smaller than the one before it: the scan stops early for
    lines that begin with it, and the names it hides are listed;
  - a name that stands twice: the later one is never assigned;
  - an empty name, or one that begins with "_": it hits every line;
  - each name that the variant rules or the no-hit fallback assign and
    FILE lacks.

Exit status: 0 when FILE is clean, 1 when problems were found, 2 when
FILE cannot be read or loaded.
)";

constexpr std::string_view kBuildHelp = R"(usage: decktag-dict build NAMES OUT

Writes the data file OUT from the text file NAMES, which holds one card
name per line (lines end with LF or CR LF), in the order given: an 80-byte
header, all zeros but for the name-table offset 80 at byte 72 and the
name-table length at byte 76, then every name followed by a NUL byte.
The names are not sorted: keep their match keys in ascending byte order,
and run "decktag-dict check OUT" on the result.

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

// Opens and loads a data file, reporting a failure on `err`.
std::optional<CardDictionary> loadDataFile(const std::string& path,
                                           FileSystem& files,
                                           std::ostream& err) {
  PlatformResult<std::unique_ptr<InputFile>> file =
      files.openForReading(path, OpenRole::kDataFile);
  if (!file.ok()) {
    err << "decktag-dict: cannot open " << path << ": "
        << errorText(file.error().number()) << '\n';
    return std::nullopt;
  }
  Result<CardDictionary> loaded = CardDictionary::load(*file.value());
  file.value()->close();
  if (!loaded.ok()) {
    err << "decktag-dict: cannot load " << path << ": "
        << errorText(loaded.error().number()) << '\n';
    return std::nullopt;
  }
  return std::move(loaded.value());
}

int listCommand(const Operands& operands, FileSystem& files, std::ostream& out,
                std::ostream& err) {
  std::optional<CardDictionary> dictionary =
      loadDataFile(operands[0], files, err);
  if (!dictionary) return DictionaryTool::kFailed;
  DictionaryListing::write(*dictionary, out);
  return DictionaryTool::kClean;
}

int checkCommand(const Operands& operands, FileSystem& files, std::ostream& out,
                 std::ostream& err) {
  const std::string& path = operands[0];
  std::optional<CardDictionary> dictionary = loadDataFile(path, files, err);
  if (!dictionary) return DictionaryTool::kFailed;
  std::vector<DictionaryProblem> problems =
      DictionaryCheck::findProblems(*dictionary);
  for (const DictionaryProblem& problem : problems) {
    out << DictionaryCheck::describe(*dictionary, problem);
  }
  if (problems.empty()) {
    out << path << ": " << dictionary->count() << " names, no problems\n";
    return DictionaryTool::kClean;
  }
  out << path << ": " << dictionary->count() << " names, " << problems.size()
      << (problems.size() == 1 ? " problem\n" : " problems\n");
  return DictionaryTool::kProblemsFound;
}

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

PlatformError writeAll(OutputFile& file, const std::string& bytes) {
  if (PlatformError e = file.cut(); !e.ok()) return e;
  if (PlatformError e = file.write(bytes.data(), bytes.size()); !e.ok()) {
    return e;
  }
  return file.close();
}

int buildCommand(const Operands& operands, FileSystem& files, std::ostream& out,
                 std::ostream& err) {
  const std::string& listPath = operands[0];
  const std::string& outPath = operands[1];
  PlatformResult<std::unique_ptr<InputFile>> list =
      files.openForReading(listPath, OpenRole::kCardDeck);
  if (!list.ok()) {
    err << "decktag-dict: cannot open " << listPath << ": "
        << errorText(list.error().number()) << '\n';
    return DictionaryTool::kFailed;
  }
  PlatformResult<std::string> text =
      readAll(*list.value(), DataFileBuilder::kMaxListSize);
  if (!text.ok()) {
    err << "decktag-dict: cannot read " << listPath << ": "
        << errorText(text.error().number()) << '\n';
    return DictionaryTool::kFailed;
  }
  if (text.value().size() > DataFileBuilder::kMaxListSize) {
    err << "decktag-dict: " << listPath
        << " is too large for a data file: more than 500 names or a name "
           "longer than 32767 bytes\n";
    return DictionaryTool::kFailed;
  }
  std::vector<std::string> names = DataFileBuilder::splitNameList(text.value());
  if (std::optional<std::string> why = DataFileBuilder::whyRefused(names)) {
    err << "decktag-dict: " << listPath << ": " << *why << '\n';
    return DictionaryTool::kFailed;
  }

  PlatformResult<std::unique_ptr<OutputFile>> output =
      files.openForWriting(outPath, list.value()->identity());
  if (!output.ok()) {
    if (output.error().number() == error::kFileAlreadyOpen) {
      err << "decktag-dict: " << outPath << " is the names list " << listPath
          << " itself; it is left as it is\n";
    } else {
      err << "decktag-dict: cannot open " << outPath << ": "
          << errorText(output.error().number()) << '\n';
    }
    return DictionaryTool::kFailed;
  }
  list.value()->close();
  if (PlatformError e =
          writeAll(*output.value(), DataFileBuilder::dataFileBytes(names));
      !e.ok()) {
    err << "decktag-dict: cannot write " << outPath << ": "
        << errorText(e.number()) << '\n';
    return DictionaryTool::kFailed;
  }
  out << outPath << ": " << names.size()
      << (names.size() == 1 ? " name\n" : " names\n");
  return DictionaryTool::kClean;
}

struct Command {
  std::string_view name;
  std::string_view operandNames;
  std::size_t operandCount;
  std::string_view help;
  int (*run)(const Operands&, FileSystem&, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"list", "FILE", 1, kListHelp, listCommand},
    {"check", "FILE", 1, kCheckHelp, checkCommand},
    {"build", "NAMES OUT", 2, kBuildHelp, buildCommand},
};

bool isHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h";
}

bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

int usageError(std::ostream& err, const std::string& message,
               std::string_view help) {
  err << "decktag-dict: " << message << '\n'
      << "Run \"decktag-dict " << help << "--help\" for usage.\n";
  return DictionaryTool::kFailed;
}

int runCommand(const Command& command, const Operands& arguments,
               FileSystem& files, std::ostream& out, std::ostream& err) {
  const std::string helpPrefix = std::string(command.name) + " ";
  Operands operands;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isHelp(argument)) {
      out << command.help;
      return DictionaryTool::kClean;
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
                          std::to_string(operands.size()) +
                          (operands.size() == 1 ? " argument" : " arguments"),
                      helpPrefix);
  }
  return command.run(operands, files, out, err);
}

}  // namespace

int DictionaryTool::run(const std::vector<std::string>& arguments,
                        FileSystem& files, std::ostream& out,
                        std::ostream& err) {
  if (arguments.empty()) return usageError(err, "no command given", "");
  const std::string& first = arguments[0];
  if (isHelp(first)) {
    out << kToolHelp;
    return kClean;
  }
  // Only as the one word: "decktag-dict --version list" is no request.
  if (first == "--version" && arguments.size() == 1) {
    out << "decktag-dict " << kVersion << '\n';
    return kClean;
  }
  for (const Command& command : kCommands) {
    if (first == command.name) {
      return runCommand(command,
                        Operands(arguments.begin() + 1, arguments.end()), files,
                        out, err);
    }
  }
  if (isOption(first)) return usageError(err, "unknown option " + first, "");
  return usageError(err, "unknown command " + first, "");
}

}  // namespace decktag
