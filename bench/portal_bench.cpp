#include <benchmark/benchmark.h>

#include "portal/portal_encoding.h"

namespace {

kombira::core::BetMatrix Bets(int32_t count) {
  kombira::core::BetMatrix store(count, 7);
  for (int32_t b = 1; b <= count; ++b) {
    const int first = 1 + b % 46;
    for (int c = 0; c < 5; ++c) store.Set(b, c + 1, static_cast<uint8_t>(first + c));
    store.Set(b, 6, static_cast<uint8_t>(1 + b % 11));
    store.Set(b, 7, 12);
  }
  return store;
}

// Sends of tens of thousands of bets: the encoded text and the post body built from it.
void BM_EncodeAndBuildBody(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  const kombira::core::BetMatrix bets = Bets(count);
  const kombira::portal::PortalCheck check{"1234567891", 6};
  for (auto _ : state) {
    const auto encoded =
        kombira::portal::EncodePortalBets(kombira::portal::kPortalGameId, 6, bets, count);
    std::string body = kombira::portal::BuildPortalPostBody(kombira::portal::kPortalGameId, check,
                                                            count, *encoded);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EncodeAndBuildBody)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
