#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/progress.h"

namespace kombira::testing {

// Records what long work reports and answers its stop question with `stop`.
struct RecordingProgress : core::Progress {
  std::vector<std::string> captions;
  std::vector<std::pair<int64_t, int64_t>> steps;  // (done, total)
  int yields = 0;
  bool stop = false;

  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void SetStep(int64_t done, int64_t total) override { steps.emplace_back(done, total); }
  void Yield() override { ++yields; }
  bool StopRequested() override { return stop; }
};

}  // namespace kombira::testing
