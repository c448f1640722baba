#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/platform_error.h"
#include "platform/screen_model.h"

namespace decktag {
namespace {

using std::chrono::milliseconds;

std::vector<std::string> rowsOf(const ScreenModel& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    rows.emplace_back(screen.rowText(row));
  }
  return rows;
}

// What a renderer was asked to draw: the screen as it stood then, and
// whether every cell had to be drawn.
struct Frame {
  bool clearPending;
  std::vector<std::string> rows;
  int cursorRow;
  int cursorColumn;
};

class FrameRecorder : public ScreenRenderer {
 public:
  explicit FrameRecorder(Clock clock) : ScreenRenderer(std::move(clock)) {}

  void beeped(const ScreenModel&) override {}
  void finish(const ScreenModel& screen) override { draw(screen); }

  std::vector<Frame> frames;

 private:
  void draw(const ScreenModel& screen) override {
    frames.push_back(
        {clearPending(), rowsOf(screen), screen.row(), screen.column()});
    frameDrawn();
  }
};

// A console drawn by a frame recorder, on a clock the test moves on.
struct WatchedConsole {
  milliseconds now{1000};
  int clockLooks = 0;
  FrameRecorder renderer{[this] {
    ++clockLooks;
    return now;
  }};
  Console console{&renderer};

  void expectLastFrameShowsTheScreen() const {
    ASSERT_FALSE(renderer.frames.empty());
    const Frame& frame = renderer.frames.back();
    EXPECT_EQ(frame.rows, rowsOf(console.screen()));
    EXPECT_EQ(frame.cursorRow, console.screen().row());
    EXPECT_EQ(frame.cursorColumn, console.screen().column());
  }
};

// The first frame and the one after a clear draw every cell; a clear is
// drawn at once, without waiting for a frame to be due.
TEST(ScreenRendererTest, ClearIsDrawnAtOnceAndInEveryCell) {
  WatchedConsole watched;
  const std::vector<Frame>& frames = watched.renderer.frames;
  watched.console.flush();
  watched.console.flush();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0].clearPending);
  EXPECT_FALSE(frames[1].clearPending);

  watched.console.write("gone with the clear");
  watched.console.clear();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(frames[2].clearPending);
  watched.expectLastFrameShowsTheScreen();
  watched.console.flush();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_FALSE(frames[3].clearPending);
}

// While the run goes on, moves, writes and line ends draw at most one
// frame in each frame interval, and the clock is seldom looked at.
TEST(ScreenRendererTest, FramesAreThrottledWhileTheRunGoesOn) {
  struct Case {
    const char* what;
    int operationsPerStep;
    std::function<PlatformError(Console&, int)> step;
  };
  std::string keptText = "LINE: 000000";
  const Case cases[] = {
      {"cursor moves", 1,
       [](Console& console, int step) {
         return console.moveTo(2, 1 + step % ScreenModel::kColumns);
       }},
      {"writes", 1,
       [](Console& console, int) {
         console.write("x");
         return PlatformError::none();
       }},
      {"line ends", 1,
       [](Console& console, int) {
         console.endLine();
         return PlatformError::none();
       }},
      // Told as a move, a write and a line end, with the screen as it
      // stands after the whole line.
      {"whole lines", 3,
       [](Console& console, int step) {
         return console.writeLine(2, "LINE: " + std::to_string(step));
       }},
      // The same for a kept line, its bytes turned in place from line to
      // line: a frame that falls due draws it.
      {"kept lines", 3,
       [&keptText](Console& console, int step) {
         const std::string text = std::to_string(100000 + step % 100000);
         std::copy(text.begin(), text.end(), keptText.begin() + 6);
         return console.writeKeptLine(2, keptText);
       }},
      {"empty kept lines", 2,
       [](Console& console, int) {
         return console.writeKeptLine(2, std::string_view());
       }},
  };
  constexpr int kOperations = 2000;
  constexpr int kLook = ScreenRenderer::kOperationsPerClockLook;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WatchedConsole watched;
    const std::vector<Frame>& frames = watched.renderer.frames;
    int steps = 0;
    auto stepUntilAFrameOr = [&](int operations) {
      const std::size_t before = frames.size();
      for (int done = 0; done < operations && frames.size() == before;
           done += c.operationsPerStep) {
        ASSERT_TRUE(c.step(watched.console, ++steps).ok());
      }
    };

    watched.console.clear();
    const int looksAfterClear = watched.clockLooks;
    stepUntilAFrameOr(kOperations);
    // No time has passed since the clear's frame: nothing is drawn, and
    // the clock was seldom looked at.
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_LE(watched.clockLooks - looksAfterClear, kOperations / kLook + 1);

    watched.now += FramePacing::kFrameInterval - milliseconds(1);
    stepUntilAFrameOr(2 * kLook);
    EXPECT_EQ(frames.size(), 1u);

    watched.now += milliseconds(1);
    stepUntilAFrameOr(kLook);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[1].clearPending);
    watched.expectLastFrameShowsTheScreen();
  }
}

TEST(ScreenRendererTest, FlushAlwaysDraws) {
  WatchedConsole watched;
  const std::vector<Frame>& frames = watched.renderer.frames;
  watched.console.clear();
  ASSERT_TRUE(watched.console.moveTo(12, 1).ok());
  watched.console.write("Critical Error Occured: ");
  EXPECT_EQ(frames.size(), 1u);
  watched.console.flush();
  ASSERT_EQ(frames.size(), 2u);
  watched.expectLastFrameShowsTheScreen();
  EXPECT_EQ(frames[1].cursorRow, 12);
  EXPECT_EQ(frames[1].cursorColumn, 25);
  // Also with nothing changed since the last frame.
  watched.console.flush();
  EXPECT_EQ(frames.size(), 3u);
}

}  // namespace
}  // namespace decktag
