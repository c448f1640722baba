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
  // waits for one key typed after the prompt. Nothing otherwise. A
  // prompt that standard output lost asks nobody: no key is waited for.
  void promptForKey();

  // After a prompt that standard output lost, the line for standard
  // error that says so: "decktag: cannot write the key prompt to
  // standard output: ended without waiting for a key". Empty otherwise.
  std::string promptNotice() const;

  // The report's line for `error`, without its line ends: the message
  // text, then " in line 0 of module MIRDAL   at address HHHH:HHHH".
  static std::string reportLine(RunError error);

 private:
  void writeReport(RunError error);

  Console& console_;
  ReportStream& report_;
  Keyboard& keyboard_;
  OpenFiles& files_;
  bool promptLost_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_FATAL_RUNTIME_REPORT_H_
