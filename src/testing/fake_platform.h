#ifndef DECKTAG_TESTING_FAKE_PLATFORM_H_
#define DECKTAG_TESTING_FAKE_PLATFORM_H_

#include "platform/console.h"
#include "platform/platform.h"
#include "testing/fake_break_request.h"
#include "testing/fake_environment.h"
#include "testing/fake_keyboard.h"
#include "testing/fake_report_stream.h"
#include "testing/fake_standard_streams.h"
#include "testing/memory_file_system.h"
#include "testing/recording_console_sink.h"
#include "testing/transcript.h"

namespace decktag {

// Stand-ins for the machine, so that whole runs can be played in
// memory. Every fake writes what happens to it into one shared
// transcript, which shows the order of events across the console, the
// report stream and the keyboard.
struct FakePlatform {
  // The data file lies in the working directory and holds one empty
  // name, which every card line hits: every record is tagged with index
  // 1, and nothing is shown but the status line.
  FakePlatform();

  Platform platform() {
    return Platform{console, report,      keyboard, breakRequest,
                    files,   environment, streams};
  }

  Transcript transcript;
  RecordingConsoleSink sink{transcript};
  Console console{&sink};
  FakeReportStream report{transcript, console};
  FakeKeyboard keyboard{transcript};
  FakeBreakRequest breakRequest;
  MemoryFileSystem files;
  FakeEnvironment environment;
  FakeStandardStreams streams;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_PLATFORM_H_
