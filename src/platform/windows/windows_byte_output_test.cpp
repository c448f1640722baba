#include "platform/windows/windows_byte_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_text.h"
#include "testing/scratch_directory.h"

namespace decktag {
namespace {

// Standard output redirected into a file has that file's identity, the
// one the run's decks have, so that the run can refuse it; a device or
// a pipe keeps nothing written and has none.
TEST(WindowsByteOutputTest, OnlyADiskFileHasAnIdentity) {
  ScratchDirectory dir;
  dir.write("OUT.QEL", "earlier\r\n");
  const HANDLE file =
      ::CreateFileW(toWide(dir.pathOf("OUT.QEL")).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::optional<FileIdentity> deck =
      windowsFileIdentity(dir.pathOf("OUT.QEL"));
  ASSERT_TRUE(deck);
  EXPECT_EQ(WindowsByteOutput(file).identity(), deck);
  ::CloseHandle(file);

  const HANDLE null =
      ::CreateFileW(L"NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(null, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WindowsByteOutput(null).identity(), std::nullopt);
  ::CloseHandle(null);

  HANDLE reader;
  HANDLE writer;
  ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
  EXPECT_EQ(WindowsByteOutput(writer).identity(), std::nullopt);
  ::CloseHandle(reader);
  ::CloseHandle(writer);
}

// A pipe whose reader has gone takes nothing: every byte is counted as
// lost, with the system's error for the first failure.
TEST(WindowsByteOutputTest, APipeWithoutReaderLosesEveryByte) {
  HANDLE reader;
  HANDLE writer;
  ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
  ::CloseHandle(reader);
  WindowsByteOutput out(writer);
  out.write("LINE 1\r\n");
  out.write("LINE 22\r\n");
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.loss().bytes, 17u);
  EXPECT_EQ(out.loss().reason.rfind("Windows error ", 0), 0u)
      << out.loss().reason;
  ::CloseHandle(writer);
}

}  // namespace
}  // namespace decktag
