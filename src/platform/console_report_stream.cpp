/*
 * Forwards each report call straight to the console, holding no text back itself.
 */
#include "platform/console_report_stream.h"

#include "platform/console.h"

namespace decktag {

void ConsoleReportStream::write(std::string_view text) { console_.write(text); }

void ConsoleReportStream::endLine() { console_.endLine(); }

// True for a console without a sink, false once its sink has lost output.
bool ConsoleReportStream::flush() { return console_.flush(); }

}  // namespace decktag
