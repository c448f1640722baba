/*
 * Checks edits by their effect: the function under test computes each row's edit while the table
 * is built, and the edit is then applied and compared with the whole expected line, so a shift in
 * the data columns shows. Different edits can give the same line, so each of the three edit
 * builders also gets one exact comparison of the edit itself. The last test covers card lines that
 * differ from their editor line, and the edits that are refused.
 */
#include "lsp/card_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace decktag {
namespace {

// Each edit made on its line: the text after it, and the columns the
// edit replaced, which a client's text edit covers.
struct EditCase {
  std::string what;
  std::string line;
  // Computed from a second copy of the row's line, so both copies have to change together.
  CardEdit edit;
  std::string after;
};

void expectEdits(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    // A mismatch does not end the loop, so one run reports every bad row, told apart by `what`.
    EXPECT_EQ(card_edit::applied(c.line, c.edit), c.after) << c.what;
  }
}

TEST(CardEditTest, KeywordReplacedKeepsTheDataColumns) {
  using card_edit::keywordReplaced;
  // BRDG needs two bytes more than DA but finds one blank, so in "DA X" the X moves from byte 3 to
  // byte 4.
  const std::vector<EditCase> cases = {
      {"shorter key filled up", "CULVERT   BOX",
       keywordReplaced("CULVERT   BOX", 7, "CLVRT"), "CLVRT     BOX"},
      {"longer key takes the blanks", "BRD  X",
       keywordReplaced("BRD  X", 3, "BRDG"), "BRDG X"},
      {"as far as there are blanks", "DA X", keywordReplaced("DA X", 2, "BRDG"),
       "BRDGX"},
      {"at the line's end", "BRD", keywordReplaced("BRD", 3, "BRDG"), "BRDG"},
      {"indented keyword moved to column 1", "  DA  1",
       keywordReplaced("  DA  1", 4, "DA"), "DA    1"},
  };
  expectEdits(cases);
  // An edit from 1 to 7 with "LVRT  " would give the same line, so only this comparison shows that
  // the whole keyword is replaced.
  EXPECT_EQ(keywordReplaced("CULVERT   BOX", 7, "CLVRT"),
            (CardEdit{0, 7, "CLVRT  "}));
}

TEST(CardEditTest, KeywordFieldFilledToColumnEleven) {
  using card_edit::keywordFieldFilled;
  // CULVERTBOXES has 12 bytes, two more than the field. CLVRT and 7 blanks take their place, so
  // the 1 stays at byte 13.
  const std::vector<EditCase> cases = {
      {"the rest stays", "BRDG      MAX    12.50",
       keywordFieldFilled("BRDG      MAX    12.50", "BRDG"),
       "BRDG      MAX    12.50"},
      {"a shorter key", "BRDG      MAX",
       keywordFieldFilled("BRDG      MAX", "DA"), "DA        MAX"},
      {"empty line padded", "", keywordFieldFilled("", "CLVRT"), "CLVRT     "},
      {"short line padded", "BR", keywordFieldFilled("BR", "BRDG"),
       "BRDG      "},
      {"keyword running past the field replaced whole", "CULVERTBOXES 1",
       keywordFieldFilled("CULVERTBOXES 1", "CLVRT"),
       "CLVRT" + std::string(8, ' ') + "1"},
      {"long key takes the blanks after the field", "MET         2",
       keywordFieldFilled("MET         2", "METHOD-PUMP"), "METHOD-PUMP 2"},
      {"a blank field keeps the word after it", "           X",
       keywordFieldFilled("           X", "DA"),
       "DA" + std::string(9, ' ') + "X"},
  };
  expectEdits(cases);
  // The edit ends at 2, the line's length, while its text fills all ten columns of the field.
  EXPECT_EQ(keywordFieldFilled("BR", "BRDG"), (CardEdit{0, 2, "BRDG      "}));
}

TEST(CardEditTest, WordWrittenInItsColumns) {
  using card_edit::wordWritten;
  // Column 11 is byte 10. LEFT covers bytes 10 to 13, so the T of RIGHT at byte 14 is blanked too.
  // The 3.0 begins at byte 13, right after MAX, and stays.
  const std::vector<EditCase> cases = {
      {"over what stands there", "BRDG      MIN    1",
       wordWritten("BRDG      MIN    1", 11, "MAX"), "BRDG      MAX    1"},
      {"a word cut in two blanked to its end", "BRDG      RIGHT  1",
       wordWritten("BRDG      RIGHT  1", 11, "LEFT"), "BRDG      LEFT   1"},
      {"a word one column late moved", "BRDG       MAX    1",
       wordWritten("BRDG       MAX    1", 11, "MAX"), "BRDG      MAX     1"},
      {"a short line filled up", "BRDG", wordWritten("BRDG", 11, "MAX"),
       "BRDG      MAX"},
      {"a line ending in the columns", "BRDG      LE",
       wordWritten("BRDG      LE", 11, "LEFT"), "BRDG      LEFT"},
      {"blanks before data", "BRDG         3.0",
       wordWritten("BRDG         3.0", 11, "MAX"), "BRDG      MAX3.0"},
      {"up to where a typed word ends", "BRDG      MAXI 1",
       wordWritten("BRDG      MAXI 1", 11, "MAX", 14), "BRDG      MAX  1"},
  };
  expectEdits(cases);
  // A pure insertion at the line's end: six blanks lead from byte 4 to byte 10, where MAX begins.
  EXPECT_EQ(wordWritten("BRDG", 11, "MAX"), (CardEdit{4, 4, "      MAX"}));
}

// The card line decktag reads after the edit of the editor line: its
// NULs dropped, the rest of a card that runs on past the editor line
// kept, and nothing for text that would make other lines.
TEST(CardEditTest, EditedCardLine) {
  const struct {
    std::string what;
    std::string cardLine;
    // Joined from pieces where it holds a NUL, since a string made from one plain literal would
    // end there.
    std::string editorLine;
    // Its columns count the editor line's NULs: the X after "DA", a NUL and three blanks is byte 6
    // here but byte 5 of the card line.
    CardEdit edit;
    std::optional<std::string> edited;
  } cases[] = {
      {"plain",
       "CULVERT   BOX",
       "CULVERT   BOX",
       {0, 7, "CLVRT  "},
       "CLVRT     BOX"},
      {"a NUL in the keyword",
       "CULVERT   BOX",
       std::string("CUL") + '\0' + "VERT   BOX",
       {0, 8, "CLVRT  "},
       "CLVRT     BOX"},
      {"a NUL before the edit",
       "DA   X",
       std::string("DA") + '\0' + "   X",
       {6, 7, "Y"},
       "DA   Y"},
      {"the card runs on past a line feed",
       "BRDG\n   MAX",
       "BRDG",
       {4, 4, "      MAX"},
       "BRDG      MAX\n   MAX"},
      {"a card line that does not begin with the editor line",
       "DA",
       "DB",
       {0, 1, "X"},
       std::nullopt},
      {"a carriage return in the text",
       "DA",
       "DA",
       {0, 2, "D\rA"},
       std::nullopt},
      {"a line feed", "DA", "DA", {0, 2, "D\nA"}, std::nullopt},
      {"a NUL", "DA", "DA", {0, 2, std::string("D") + '\0'}, std::nullopt},
      {"the end-of-file mark", "DA", "DA", {0, 2, "D\x1a"}, std::nullopt},
      {"an edit past the editor line", "DA", "DA", {0, 3, "X"}, std::nullopt},
  };
  for (const auto& c : cases) {
    // An edit that ends past the editor line gives nothing as well, as 0 to 3 does on the two
    // bytes of DA.
    EXPECT_EQ(card_edit::editedCardLine(c.cardLine, c.editorLine, c.edit),
              c.edited)
        << c.what;
  }
}

}  // namespace
}  // namespace decktag
