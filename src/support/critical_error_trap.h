#ifndef DECKTAG_SUPPORT_CRITICAL_ERROR_TRAP_H_
#define DECKTAG_SUPPORT_CRITICAL_ERROR_TRAP_H_

#include <string_view>

#include "support/run_error.h"

namespace decktag {

class Console;
class FatalRuntimeReport;
class OpenFiles;

// Where every error that no step handles itself ends the run. It beeps
// and writes "Critical Error Occured: " with the error number on the
// console. A file that could not be found (error 53) is then named and
// the run ends; every other error goes on to the fatal runtime report.
class CriticalErrorTrap {
 public:
  static constexpr std::string_view kTrapText = "Critical Error Occured: ";
  static constexpr std::string_view kCannotFindText = "Cannot find file: ";

  CriticalErrorTrap(Console& console, FatalRuntimeReport& report,
                    OpenFiles& files);

  // Reports `error` and ends the run: returns the exit status.
  // `currentFileName` is the file most recently being opened.
  int handle(RunError error, std::string_view currentFileName);

 private:
  int endAfterFileNotFound(std::string_view currentFileName);

  Console& console_;
  FatalRuntimeReport& report_;
  OpenFiles& files_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_CRITICAL_ERROR_TRAP_H_
