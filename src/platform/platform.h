#ifndef DECKTAG_PLATFORM_PLATFORM_H_
#define DECKTAG_PLATFORM_PLATFORM_H_

namespace decktag {

class BreakRequest;
class Console;
class Environment;
class FileSystem;
class Keyboard;
class ReportStream;
class StandardStreams;

// Everything the run needs from the machine, in one place, so that a
// whole run can be played in memory.
struct Platform {
  Console& console;
  ReportStream& report;
  Keyboard& keyboard;
  BreakRequest& breakRequest;
  FileSystem& files;
  Environment& environment;
  StandardStreams& streams;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_PLATFORM_H_
