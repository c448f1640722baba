// The pieces that turn a classified card into what the run writes and
// shows: the tag field, picture filling, the status line drawn on the
// screen model, and a warning.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "output/console_display.h"
#include "output/picture.h"
#include "output/tag_field.h"
#include "platform/console.h"
#include "support/card_record.h"

namespace decktag {
namespace {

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

void BM_FillStatusPicture(benchmark::State& state) {
  constexpr Picture kStatus("LINE: ######  CARD: &   ERRS: ######");
  PictureLine line;
  std::uint64_t counter = 0;
  for (auto _ : state) {
    ++counter;
    const PictureItem items[] = {PictureItem::fromUnsigned(counter),
                                 PictureItem::fromBytes("BR"),
                                 PictureItem::fromUnsigned(counter / 40)};
    benchmark::DoNotOptimize(kStatus.fill(items, line));
    benchmark::DoNotOptimize(line.text().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FillStatusPicture);

// The status line of every card on the screen model alone, no sink.
void BM_ShowStatus(benchmark::State& state) {
  Console console;
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("BRDG      MAX  1.0");
  std::uint64_t counter = 0;
  for (auto _ : state) {
    ++counter;
    benchmark::DoNotOptimize(display.showStatus(counter, record, counter / 40));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowStatus);

void BM_ShowWarning(benchmark::State& state) {
  Console console;
  ConsoleDisplay display(console);
  const CardRecord record = CardRecord::fromLine("hydrology data 12.0");
  std::uint64_t counter = 0;
  int warningRow = 0;
  for (auto _ : state) {
    ++counter;
    benchmark::DoNotOptimize(display.showWarning(CardOutcome::Kind::kNoMatch,
                                                 counter, record, warningRow));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowWarning);

}  // namespace
}  // namespace decktag
