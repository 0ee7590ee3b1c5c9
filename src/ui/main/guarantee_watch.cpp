#include "ui/main/guarantee_watch.h"

#include <QThread>

#include "analysis/guarantee_texts.h"
#include "platform/display_locale.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

GuaranteeWatch::GuaranteeWatch(QObject* parent) : QObject(parent) {}

GuaranteeWatch::~GuaranteeWatch() {
  Cancel();
  Wait();
}

void GuaranteeWatch::Start(const workflow::WorkingState& state) {
  Cancel();
  const int promised = analysis::PromisedHitLevel(state.reduction.reduction_type);
  if (!analysis::GuaranteeMayFallShort(state.reduction) || state.counts.reduced_bets == 0 ||
      state.counts.filtered_bets == 0) {
    return;
  }
  // The thread works on its own copy: the window may change the state meanwhile.
  auto copy = std::make_shared<workflow::WorkingState>();
  copy->selected_numbers = state.selected_numbers;
  copy->filtered_system = state.filtered_system;
  copy->reduced_system = state.reduced_system;
  copy->counts = state.counts;
  copy->ui_language = state.ui_language;
  auto stop = std::make_shared<std::atomic_bool>(false);
  m_stop = stop;
  const int generation = ++m_generation;
  const core::NumberFormat format =
      platform::LocaleNumberFormat(platform::DisplayLocale(state.ui_language));
  QThread* thread = QThread::create([this, copy, stop, generation, promised, format] {
    // Runs on this thread only: nothing to show, just the stop flag to look at.
    struct StopFlag : core::Progress {
      explicit StopFlag(const std::atomic_bool& flag) : flag(flag) {}
      bool StopRequested() override { return flag.load(); }
      const std::atomic_bool& flag;
    } progress(*stop);
    const analysis::GuaranteeRun run =
        analysis::RunGuarantees(*copy, analysis::GuaranteeMode::Filtered, 5, progress);
    if (!run.Ok() || stop->load()) return;
    const QString text = ToQString(
        analysis::GuaranteeShortfallText(run.Shown(), promised, copy->ui_language, format));
    QMetaObject::invokeMethod(this, [this, generation, text] {
      if (generation == m_generation) emit measured(text);
    });
  });
  Wait();  // an earlier, cancelled thread ends first
  m_thread = thread;
  thread->start();
}

void GuaranteeWatch::Cancel() {
  ++m_generation;
  if (m_stop) m_stop->store(true);
}

void GuaranteeWatch::Wait() {
  if (m_thread == nullptr) return;
  m_thread->wait();
  delete m_thread;
  m_thread = nullptr;
}

}  // namespace kombira::ui
