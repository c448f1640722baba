// A run on the Windows file system, stopped as the system stops a
// console program whose window is closed: the console's handler is
// called on a thread of its own while the run writes the output deck.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "dictionary/data_file_builder.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/windows/windows_break_request.h"
#include "platform/windows/windows_file_system.h"
#include "run/conversion_run.h"
#include "support/card_record.h"
#include "testing/fake_environment.h"
#include "testing/fake_keyboard.h"
#include "testing/fake_report_stream.h"
#include "testing/fake_standard_streams.h"
#include "testing/scratch_directory.h"
#include "testing/transcript.h"

namespace decktag {
namespace {

constexpr int kCards = 400000;
constexpr std::size_t kRecordBytes = CardRecord::kWidth + 2;

std::uintmax_t sizeOf(const std::string& path) {
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(path, missing);
  return missing ? 0 : size;
}

struct EventCase {
  const char* what;
  unsigned long event;
  int status;
};

class WindowsEndingRunTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(WindowsEndingRunTest, OutputDeckKeepsWholeRecordsOnly) {
  ScratchDirectory dir;
  ASSERT_TRUE(dir.ok());
  dir.write("VELTRA.FND", data_file_builder::dataFileBytes({"BRDG"}));
  std::string deck;
  for (int i = 0; i < kCards; ++i) deck += "BRDG      MAX    1\r\n";
  dir.write("IN", deck);
  std::filesystem::current_path(dir.pathOf(""));

  Transcript transcript;
  Console console;
  FakeReportStream report(transcript, console);
  FakeKeyboard keyboard(transcript);
  keyboard.isInteractive = true;
  FakeEnvironment environment;
  environment.tail = " IN OUT";
  std::atomic<bool> runOver{false};
  std::atomic<bool> handlerReturnedEarly{false};
  std::thread system;
  std::optional<int> status;
  {
    WindowsBreakRequest breakRequest;
    WindowsFileSystem files{FileWaits(&breakRequest)};
    FakeStandardStreams streams;
    Platform platform{console, report,      keyboard, breakRequest,
                      files,   environment, streams};
    // As the system does: the handler on a thread of its own, once the
    // run has written some of the output deck.
    system = std::thread([&] {
      const std::string out = dir.pathOf("OUT.QEL");
      while (sizeOf(out) == 0 && !runOver) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      WindowsBreakRequest::handleControlEvent(GetParam().event);
      handlerReturnedEarly = !runOver;
    });
    ConversionRun run(platform);
    status = run.run();
    runOver = true;
    // The handler returns once the request is gone, not before.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(handlerReturnedEarly);
  }
  system.join();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  EXPECT_EQ(status, GetParam().status);
  EXPECT_FALSE(handlerReturnedEarly);
  // Stopped, with every record written whole; nobody is left to answer
  // a key prompt.
  const std::uintmax_t size = sizeOf(dir.pathOf("OUT.QEL"));
  EXPECT_EQ(size % kRecordBytes, 0u) << size;
  EXPECT_LT(size, kCards * kRecordBytes);
  EXPECT_EQ(keyboard.waits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ControlEvents, WindowsEndingRunTest,
    ::testing::Values(
        EventCase{"Closed", WindowsBreakRequest::kCloseEvent, 129},
        EventCase{"LoggedOff", WindowsBreakRequest::kLogoffEvent, 143},
        EventCase{"ShutDown", WindowsBreakRequest::kShutdownEvent, 143}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace decktag
