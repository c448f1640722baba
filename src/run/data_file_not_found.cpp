#include "run/data_file_not_found.h"

#include <string>

#include "dictionary/data_file_search.h"
#include "platform/console.h"

namespace decktag {

namespace {

// The message's lines after the first stand under its text, not under
// "ERROR:".
constexpr std::string_view kIndent = "       ";

}  // namespace

void showDataFileNotFound(Console& console) {
  // Row 10, column 1 always lies on the screen.
  console.moveTo(10, 1);
  console.beep();
  console.write(DataFileSearch::kCannotFindText);
  console.write(DataFileSearch::kDataFileName);
  console.endLine();
  console.write(std::string(kIndent) +
                std::string(DataFileSearch::kWhereItMustBeText));
  console.endLine();
  console.endLine();
  console.write(std::string(kIndent) + "Program terminated");
  console.endLine();
}

}  // namespace decktag
