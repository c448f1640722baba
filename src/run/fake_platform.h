#ifndef DECKTAG_RUN_FAKE_PLATFORM_H_
#define DECKTAG_RUN_FAKE_PLATFORM_H_

// Stand-ins for the machine, so that whole runs can be played in memory.
// Every fake writes what happens to it into one shared transcript, which
// shows the order of events across the console, the report stream and
// the keyboard.

#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/data_file_builder.h"
#include "platform/break_request.h"
#include "platform/console.h"
#include "platform/console_sink.h"
#include "platform/environment.h"
#include "platform/keyboard.h"
#include "platform/memory_file_system.h"
#include "platform/platform.h"
#include "platform/report_stream.h"
#include "platform/screen_model.h"
#include "support/open_files.h"

namespace decktag {

using Transcript = std::vector<std::string>;

class RecordingConsoleSink : public ConsoleSink {
 public:
  explicit RecordingConsoleSink(Transcript& transcript)
      : transcript_(transcript) {}

  void cleared(const ScreenModel&) override { note("clear"); }
  void moved(const ScreenModel& screen) override {
    note("move " + std::to_string(screen.row()) + "," +
         std::to_string(screen.column()));
  }
  void written(const ScreenModel&, std::string_view bytes) override {
    if (!outOfMemoryAt.empty() &&
        bytes.find(outOfMemoryAt) != std::string_view::npos) {
      outOfMemoryAt.clear();
      throw std::bad_alloc();
    }
    note("write " + std::string(bytes));
  }
  void lineEnded(const ScreenModel&) override { note("endLine"); }
  void beeped(const ScreenModel&) override {
    ++beeps;
    note("beep");
  }
  void flush(const ScreenModel&) override { note("flush"); }

  int beeps = 0;
  // The first write that holds this text finds no memory.
  std::string outOfMemoryAt;

 private:
  void note(std::string event) { transcript_.push_back("console " + event); }
  Transcript& transcript_;
};

// Standard output as the report sees it. `text` holds every byte
// written, line ends as carriage return and line feed.
class FakeReportStream : public ReportStream {
 public:
  explicit FakeReportStream(Transcript& transcript) : transcript_(transcript) {}

  void write(std::string_view bytes) override {
    text += bytes;
    transcript_.push_back("report " + std::string(bytes));
  }
  void endLine() override {
    text += "\r\n";
    transcript_.push_back("report endLine");
  }
  void flush() override {
    flushedSize = text.size();
    transcript_.push_back("report flush");
  }

  std::string text;
  // How much of `text` had been flushed at the last flush.
  std::size_t flushedSize = 0;

 private:
  Transcript& transcript_;
};

class FakeKeyboard : public Keyboard {
 public:
  explicit FakeKeyboard(Transcript& transcript) : transcript_(transcript) {}

  bool interactive() const override { return isInteractive; }
  void discardWaiting() override {
    ++discards;
    transcript_.push_back("key discard");
  }
  void waitForKey() override {
    ++waits;
    transcript_.push_back("key wait");
  }

  bool isInteractive = false;
  int discards = 0;
  int waits = 0;

 private:
  Transcript& transcript_;
};

// Requested from its `requestAtLook`-th look on; never when that is 0.
class FakeBreakRequest : public BreakRequest {
 public:
  bool requested() const override {
    ++looks;
    return requestAtLook > 0 && looks >= requestAtLook;
  }
  int exitStatus() const override { return status; }
  bool fromKeyboard() const override { return status == kKeyboardStatus; }

  int requestAtLook = 0;
  // 130 for Ctrl-C; any other status stands for an end asked for from
  // outside.
  int status = kKeyboardStatus;
  mutable int looks = 0;
};

class FakeEnvironment : public Environment {
 public:
  std::string commandTail() const override { return tail; }
  std::string variable(const std::string& name) const override {
    if (outOfMemory) throw std::bad_alloc();
    auto it = variables.find(name);
    return it == variables.end() ? std::string() : it->second;
  }

  std::string tail;
  std::map<std::string, std::string> variables;
  // Reading a variable finds no memory.
  bool outOfMemory = false;
};

// Open files that close as told: `failures` are handed out one per
// closeAll, after them every close succeeds.
class FakeOpenFiles : public OpenFiles {
 public:
  explicit FakeOpenFiles(Transcript& transcript) : transcript_(transcript) {}

  RunError closeAll() override {
    ++closes;
    transcript_.push_back("files closeAll");
    if (failures.empty()) return RunError::none();
    RunError next = failures.front();
    failures.erase(failures.begin());
    return next;
  }

  std::vector<RunError> failures;
  int closes = 0;

 private:
  Transcript& transcript_;
};

struct FakePlatform {
  // The data file lies in the working directory and holds one empty
  // name, which every card line hits: every record is tagged with index
  // 1, and nothing is shown but the status line.
  FakePlatform() {
    files.addFile("VELTRA.FND", DataFileBuilder::dataFileBytes({""}));
  }

  Platform platform() {
    return Platform{console,      report, keyboard,
                    breakRequest, files,  environment};
  }

  Transcript transcript;
  RecordingConsoleSink sink{transcript};
  Console console{&sink};
  FakeReportStream report{transcript};
  FakeKeyboard keyboard{transcript};
  FakeBreakRequest breakRequest;
  MemoryFileSystem files;
  FakeEnvironment environment;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_FAKE_PLATFORM_H_
