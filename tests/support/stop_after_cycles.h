#pragma once

#include <cstdint>

#include "reduction/reduction.h"

namespace kombira::testing {

// A reduction window whose user presses "stop" once `limit` cycles have completed, so that
// reductions that would cycle until stopped end, and end the same way every run.
class StopAfterCycles : public reduction::ReductionView {
 public:
  explicit StopAfterCycles(int32_t limit) : m_limit(limit) {}
  void CycleCompleted(int32_t cycle) override { m_cycles = cycle; }
  bool StopRequested() override { return m_cycles >= m_limit; }

 private:
  int32_t m_limit;
  int32_t m_cycles = 0;
};

}  // namespace kombira::testing
