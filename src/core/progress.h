#pragma once

#include <cstdint>
#include <string>

namespace kombira::core {

// How a long operation reports while it runs: what it is doing, how far it has come and whether
// the user asked it to stop. The engine calls it at the points its loops already check; a window,
// the tool or a test decides what each call shows. Every function does nothing by default, so a
// caller that shows nothing passes NoProgress().
class Progress {
 public:
  virtual ~Progress() = default;

  // What the work is doing now ("Analizando ...", the name of a filter).
  virtual void SetCaption(const std::string& /*text*/) {}
  // `done` of `total` steps; a total of 0 means it is not known (bets read from a file).
  virtual void SetStep(int64_t /*done*/, int64_t /*total*/) {}
  // A check point: lets a window repaint and its stop button act. Loops call it very often, so
  // it must be cheap when nothing is pending.
  virtual void Yield() {}
  // True once the work should stop; work that cannot stop never asks.
  virtual bool StopRequested() { return false; }
};

// A step as a whole percent 0..100 (0 while the total is not known).
int PercentOf(int64_t done, int64_t total);

// The do-nothing version: no caption, no steps, never stops.
Progress& NoProgress();

}  // namespace kombira::core
