#ifndef DECKTAG_SUPPORT_FATAL_RUNTIME_REPORT_H_
#define DECKTAG_SUPPORT_FATAL_RUNTIME_REPORT_H_

#include <string>

#include "support/run_error.h"

namespace decktag {

class Console;
class Keyboard;
class OpenFiles;
class ReportStream;

// Ends the run after an error other than 53: writes the error's message
// text and location to the report stream, closes every open file and,
// on an interactive console, waits for one key.
class FatalRuntimeReport {
 public:
  FatalRuntimeReport(Console& console, ReportStream& report, Keyboard& keyboard,
                     OpenFiles& files);

  // Shows the report for `error` and ends the run; returns the exit
  // status. A failure while the files are closed gets a report of its
  // own.
  int show(RunError error);

  // On an interactive console: "Hit any key to return to system", then
  // waits for one key typed after the prompt. Nothing otherwise.
  void promptForKey();

  // The report's line for `error`, without its line ends: the message
  // text, then " in line 0 of module MIRDAL   at address HHHH:HHHH".
  static std::string reportLine(RunError error);

 private:
  void writeReport(RunError error);

  Console& console_;
  ReportStream& report_;
  Keyboard& keyboard_;
  OpenFiles& files_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_FATAL_RUNTIME_REPORT_H_
