/*
 * Holds the tool's usage text and one help text for each of its four commands, as compile-time
 * string views that need no setup and can be shared by including sources. The texts are raw string
 * literals, so quotes, backslashes and line breaks reach the reader exactly as typed here. They
 * state rules that the commands carry out elsewhere, such as limits, exit statuses and output
 * forms, so a change to a command's behaviour has to be made here as well.
 */
#ifndef DECKTAG_TOOLS_DICTIONARY_TOOL_HELP_H_
#define DECKTAG_TOOLS_DICTIONARY_TOOL_HELP_H_

#include <string_view>

// What decktag-dict prints when asked for help: the tool's usage, and
// each command's, kept apart from the commands they describe.
namespace decktag::dictionary_tool {

// The text starts right after the opening parenthesis, because a line break there would print as
// an empty first line and the tests expect "Usage:" at the very start. It may contain a quote
// followed by a parenthesis, as after "--format gnu", but a parenthesis followed by a quote would
// end the literal.
inline constexpr std::string_view kToolHelp =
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

inline constexpr std::string_view kListHelp = R"(Usage: decktag-dict list FILE

Loads the data file FILE as decktag does and shows one line per name: its
card index, its key length (the length of its match key, the part before
the first "_") and the name in double quotes. Bytes that would not show
are written as \xHH, a quote as \" and a backslash as \\.

Exit status: 0, or 2 when FILE cannot be read or loaded.
)";

// A key that begins another key is the smaller of the two, so DA must stand before DAM. The figure
// of 16 bytes follows from the tag's layout: columns 81-98 are 18 columns, the last three hold the
// index, and so a name of up to 15 bytes leaves the digits whole.
inline constexpr std::string_view kCheckHelp =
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

inline constexpr std::string_view kExplainHelp =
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

// The size of the result can be worked out from this layout: the names DA_1, DA_2 and TITLE take
// 80 + 5 + 5 + 6 = 96 bytes, the NUL after each name included. The offset and the length fill
// bytes 72-75 and 76-79, the end of the header.
inline constexpr std::string_view kBuildHelp =
    R"(Usage: decktag-dict build NAMES OUT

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

}  // namespace decktag::dictionary_tool

#endif  // DECKTAG_TOOLS_DICTIONARY_TOOL_HELP_H_
