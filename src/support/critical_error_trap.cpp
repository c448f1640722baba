#include "support/critical_error_trap.h"

#include "platform/console.h"
#include "platform/error_numbers.h"
#include "support/exit_status.h"
#include "support/fatal_runtime_report.h"
#include "support/open_files.h"

namespace decktag {

CriticalErrorTrap::CriticalErrorTrap(Console& console,
                                     FatalRuntimeReport& report,
                                     OpenFiles& files)
    : console_(console), report_(report), files_(files) {}

int CriticalErrorTrap::handle(RunError error,
                              std::string_view currentFileName) {
  // The trap's text begins wherever the last output left the cursor.
  console_.beep();
  console_.writeItem(kTrapText);
  console_.writeNumberItem(error.number());
  console_.endLine();
  if (error.number() == error::kFileNotFound) {
    return endAfterFileNotFound(currentFileName);
  }
  return report_.show(error);
}

int CriticalErrorTrap::endAfterFileNotFound(std::string_view currentFileName) {
  console_.endLine();
  console_.writeItem(kCannotFindText);
  console_.writeItem(currentFileName);
  console_.endLine();
  console_.endLine();
  // Closing the files ends the run; a failure there is not the trap's
  // any more.
  if (RunError closing = files_.closeAll(); !closing.ok()) {
    return report_.show(closing);
  }
  return exit_status::kErrorEnd;
}

}  // namespace decktag
