#include "support/fatal_runtime_report.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/report_stream.h"
#include "support/error_messages.h"
#include "support/exit_status.h"
#include "support/open_files.h"

namespace decktag {

namespace {

constexpr const char* kModuleName = "MIRDAL  ";
constexpr const char* kKeyPrompt = "Hit any key to return to system";

std::string fourHexDigits(std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits(4, '0');
  for (int i = 3; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value = static_cast<std::uint16_t>(value >> 4);
  }
  return digits;
}

// A short fixed pause before the prompt reads a key; it does not look
// at the keyboard.
void busyCountdown() {
  for (int outer = 0; outer < 200; ++outer) {
    volatile int inner = 1000;
    while (inner > 0) {
      inner = inner - 1;
    }
  }
}

}  // namespace

FatalRuntimeReport::FatalRuntimeReport(Console& console, ReportStream& report,
                                       Keyboard& keyboard, OpenFiles& files)
    : console_(console), report_(report), keyboard_(keyboard), files_(files) {}

std::string FatalRuntimeReport::reportLine(RunError error) {
  std::string line(errorMessageText(error.number()));
  line += " in ";
  line += "line ";
  line += "0";
  line += " of ";
  line += "module ";
  line += kModuleName;
  line += " at address ";
  line += fourHexDigits(error.location().high);
  line += ":";
  line += fourHexDigits(error.location().low);
  return line;
}

void FatalRuntimeReport::writeReport(RunError error) {
  // The report goes on where the screen's output left off, so whatever
  // the console still holds back must come out first.
  console_.flush();
  report_.endLine();
  report_.write(reportLine(error));
  report_.endLine();
}

int FatalRuntimeReport::show(RunError error) {
  writeReport(error);
  if (RunError closing = files_.closeAll(); !closing.ok()) {
    // The output deck may have lost its last lines: say so too. Every
    // file counts as closed now, so closing again finds nothing to do.
    writeReport(closing);
    files_.closeAll();
  }
  promptForKey();
  console_.flush();
  report_.flush();
  return exit_status::kErrorEnd;
}

std::string FatalRuntimeReport::promptNotice() const {
  if (!promptLost_) return {};
  return "decktag: cannot write the key prompt to standard output: ended "
         "without waiting for a key";
}

void FatalRuntimeReport::promptForKey() {
  if (!keyboard_.interactive()) return;
  console_.flush();
  report_.endLine();
  report_.write(kKeyPrompt);
  if (!report_.flush()) {
    // Nobody was asked for a key: waiting for one could hold the run
    // for good.
    promptLost_ = true;
    return;
  }
  busyCountdown();
  // Only a key pressed after the prompt ends the run.
  keyboard_.discardWaiting();
  keyboard_.waitForKey();
  report_.endLine();
  report_.flush();
}

}  // namespace decktag
