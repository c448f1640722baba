// The pieces that turn a classified card into what the run writes and
// shows: the tag field, picture filling, the status line drawn on the
// screen model, and a warning.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "deck_maker.h"
#include "dictionary/card_dictionary.h"
#include "output/console_display.h"
#include "output/picture.h"
#include "output/status_line.h"
#include "output/tag_field.h"
#include "output/tag_field_table.h"
#include "platform/byte_output.h"
#include "platform/console.h"
#include "platform/terminal/buffered_output.h"
#include "platform/terminal/plain_stream_sink.h"
#include "platform/terminal/terminal_renderer.h"
#include "support/card_record.h"

namespace decktag {
namespace {

// The line counter of a run, within the six positions of the status
// line: the benchmarks run for many millions of iterations.
std::uint64_t nextLineCounter(std::uint64_t counter) {
  return counter == 999999 ? 1 : counter + 1;
}

// Standard output that keeps nothing.
class DiscardingOutput : public ByteOutput {
 public:
  void write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
  }
};

void BM_TagField(benchmark::State& state) {
  int index = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(makeTagField("MANY SECT_2", index));
    if (++index > 500) index = 1;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TagField);

void BM_TagRecord(benchmark::State& state) {
  CardRecord record = CardRecord::fromLine("DA        100.0   1");
  int index = 1;
  for (auto _ : state) {
    std::array<char, 18> field = makeTagField("DA_2", index);
    record.overwrite(81, std::string_view(field.data(), field.size()));
    benchmark::DoNotOptimize(record);
    if (++index > 500) index = 1;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TagRecord);

// The same as a run tags its records: the line made the record in the
// room it is written from, the field put there straight from the table
// of the benchmark's names.
void BM_TagRecordFromTable(benchmark::State& state) {
  const CardDictionary dictionary =
      CardDictionary::fromNames(bench::benchmarkNames());
  const TagFieldTable table(dictionary);
  std::array<char, kRecordWidth> bytes{};
  const RecordRoom record(bytes);
  int index = 1;
  for (auto _ : state) {
    makeRecord(record, "DA        100.0   1");
    putTagField(record, table.field(index));
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
    if (++index > dictionary.count()) index = 1;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TagRecordFromTable);

void BM_FillStatusPicture(benchmark::State& state) {
  constexpr Picture kStatus("LINE: ######  CARD: &   ERRS: ######");
  PictureLine line;
  std::uint64_t counter = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    const PictureItem items[] = {PictureItem::fromNumber(counter),
                                 PictureItem::fromBytes("BR"),
                                 PictureItem::fromNumber(counter / 40)};
    kStatus.fill(items, line);
    benchmark::DoNotOptimize(line.text().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FillStatusPicture);

// The status line as the display keeps it, one card after the other.
void BM_FillStatusLine(benchmark::State& state) {
  StatusLine status;
  std::uint64_t counter = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    benchmark::DoNotOptimize(status.fill(counter, "BR", counter / 40).data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FillStatusLine);

// The status line of every card on the screen model alone, no sink.
void BM_ShowStatus(benchmark::State& state) {
  Console console;
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("BRDG      MAX  1.0");
  std::uint64_t counter = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    display.showStatus(counter, record, counter / 40);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowStatus);

// The same with standard output redirected: every line also goes to
// the plain stream.
void BM_ShowStatusPlainStream(benchmark::State& state) {
  DiscardingOutput out;
  BufferedOutput buffered(out);
  PlainStreamSink sink(buffered);
  Console console(&sink);
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("BRDG      MAX  1.0");
  std::uint64_t counter = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    display.showStatus(counter, record, counter / 40);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowStatusPlainStream);

// The same on a terminal, whose renderer draws a frame whenever its clock
// has moved on by a frame interval; here the clock advances one
// millisecond per look.
void BM_ShowStatusOnTerminal(benchmark::State& state) {
  DiscardingOutput out;
  std::chrono::milliseconds now{0};
  TerminalRenderer renderer(
      out, [] { return TerminalSize{}; }, [&now] { return ++now; });
  Console console(&renderer);
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("BRDG      MAX  1.0");
  std::uint64_t counter = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    display.showStatus(counter, record, counter / 40);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowStatusOnTerminal);

void BM_ShowWarning(benchmark::State& state) {
  Console console;
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("hydrology data 12.0");
  std::uint64_t counter = 0;
  int warningRow = 0;
  for (auto _ : state) {
    counter = nextLineCounter(counter);
    display.showWarning(CardOutcome::Kind::kNoMatch, counter, record,
                        warningRow);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowWarning);

}  // namespace
}  // namespace decktag
