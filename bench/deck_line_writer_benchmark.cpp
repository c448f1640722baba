// Writing card records through DeckLineWriter's 512-byte buffer to a
// file that keeps nothing, so that only the buffering is measured.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "support/card_record.h"
#include "support/deck_line_writer.h"

namespace decktag {
namespace {

// Every operation reports success at once, so the writer under test stays on its normal path and
// no storage cost enters the timing.
class DiscardingFile : public OutputFile {
 public:
  PlatformError cut() override { return PlatformError::none(); }
  PlatformError write(const char* data, std::size_t size) override {
    // Marks the pointer as used, so the compiler cannot drop the work of handing the bytes over
    // although they go nowhere.
    benchmark::DoNotOptimize(data);
    written += size;
    return PlatformError::none();
  }
  std::optional<std::uint64_t> size() override { return std::nullopt; }
  PlatformError cutBack(std::uint64_t) override {
    return PlatformError::none();
  }
  FileIdentity identity() const override { return {}; }
  PlatformError close() override { return PlatformError::none(); }

  std::uint64_t written = 0;
};

void BM_WriteRecords(benchmark::State& state) {
  // One writer, owning its file, serves all iterations: bytes still buffered after one record
  // carry over to the next, which spreads the cost of write-outs over many records.
  DeckLineWriter writer(std::make_unique<DiscardingFile>());
  // Built before the timed loop, so making the record from its line is not measured.
  const CardRecord record = CardRecord::fromLine(
      "XSEC          1234.56   7890.12     12.34   5678.90    100.00");
  for (auto _ : state) {
    benchmark::DoNotOptimize(writer.writeLine(record.text()));
  }
  // Counts the full record width plus two bytes for the line end, not the length of the shorter
  // literal above.
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (CardRecord::kWidth + 2)));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_WriteRecords);

// The same record made in the writer's room and written from there, as
// the run writes its records.
void BM_WriteRecordsInPlace(benchmark::State& state) {
  DeckLineWriter writer(std::make_unique<DiscardingFile>());
  const std::string_view line =
      "XSEC          1234.56   7890.12     12.34   5678.90    100.00";
  for (auto _ : state) {
    makeRecord(writer.recordRoom(), line);
    benchmark::DoNotOptimize(writer.writeRecord());
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (CardRecord::kWidth + 2)));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_WriteRecordsInPlace);

}  // namespace
}  // namespace decktag
