#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/binomial.h"
#include "files/arn_file.h"
#include "support/recording_calculation_ui.h"
#include "workflow/base_import.h"

namespace {

using namespace kombira;

std::filesystem::path BenchFolder() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kombira_import_bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// Every combination once, last rank first, so the rebuild has to put them all in order.
std::string AllCombinationsFile(bool separated) {
  const std::filesystem::path path =
      BenchFolder() / (separated ? "all_separated.txt" : "all_compact.txt");
  std::string text;
  text.reserve(static_cast<std::size_t>(core::kTotalCombinations) * 23);
  uint8_t c[5];
  char line[32];
  for (int32_t r = core::kTotalCombinations; r >= 1; --r) {
    core::UnrankInto(r, 5, 50, c);
    const int stars = 1 + r % 11;
    if (separated) {
      std::snprintf(line, sizeof line, "%02d %02d %02d %02d %02d %02d %02d\r\n", c[0], c[1], c[2],
                    c[3], c[4], stars, stars + 1);
    } else {
      std::snprintf(line, sizeof line, "%02d%02d%02d%02d%02d*%02d%02d\r\n", c[0], c[1], c[2], c[3],
                    c[4], stars, stars + 1);
    }
    text += line;
  }
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

void ImportAll(benchmark::State& state, bool separated) {
  const std::string path = AllCombinationsFile(separated);
  kombira::testing::RecordingCalculationUi ui(0, true);
  for (auto _ : state) {
    workflow::WorkingState working;
    const workflow::ImportResult result =
        workflow::ImportBaseFromFile(working, ui, path, workflow::BetsReader());
    if (working.imported_count != core::kTotalCombinations) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(result);
  }
}

// Reading a file of 2,118,760 lines, the repeat sweep and the rebuild in rank order.
void BM_ImportEveryCombinationCompact(benchmark::State& state) { ImportAll(state, false); }
BENCHMARK(BM_ImportEveryCombinationCompact)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ImportEveryCombinationSeparated(benchmark::State& state) { ImportAll(state, true); }
BENCHMARK(BM_ImportEveryCombinationSeparated)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int32_t kArnBets = 1'000'000;
const std::string kKey = files::ArnKey(files::kDefaultArnKeyWord, "123456");

core::BetMatrix MillionBets() {
  core::BetMatrix bets(kArnBets, 7);
  for (int32_t r = 1; r <= kArnBets; ++r) {
    core::UnrankInto(r, 5, 50, bets.Row(r));
    bets.Set(r, 6, static_cast<uint8_t>(1 + r % 11));
    bets.Set(r, 7, 12);
  }
  return bets;
}

void BM_WriteArnMillionBets(benchmark::State& state) {
  const core::BetMatrix bets = MillionBets();
  const std::string path = (BenchFolder() / "million.ARN").string();
  for (auto _ : state) {
    const files::FileResult written = files::WriteArnFile(
        kKey, path, bets, files::kArnGameName, kArnBets, core::NoProgress(), core::kSpanish);
    if (!written.ok) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteArnMillionBets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadArnMillionBets(benchmark::State& state) {
  const std::string path = (BenchFolder() / "million_read.ARN").string();
  files::WriteArnFile(kKey, path, MillionBets(), files::kArnGameName, kArnBets, core::NoProgress(),
                      core::kSpanish);
  for (auto _ : state) {
    core::BetMatrix store;
    core::Tallies tallies;
    if (files::ReadArnFile(kKey, path, store, tallies, {}) != kArnBets)
      state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadArnMillionBets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
