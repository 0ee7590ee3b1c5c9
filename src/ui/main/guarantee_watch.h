#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "workflow/working_state.h"

class QThread;

namespace kombira::ui {

// Measures, after a calculation and away from the window's thread, whether the reduced system
// still keeps the guarantee of its reduction type against the filtered bets, when a bet count or
// a percentage below 100 may have cut it short. Any later change of the state cancels it.
class GuaranteeWatch : public QObject {
  Q_OBJECT
 public:
  explicit GuaranteeWatch(QObject* parent = nullptr);
  ~GuaranteeWatch() override;

  // Starts a measurement of a copy of what it needs; nothing when no cut is possible.
  void Start(const workflow::WorkingState& state);
  // Forgets the running measurement (its result will not be shown).
  void Cancel();
  // Waits for a measurement to end (tests, screenshots).
  void Wait();

 signals:
  // "4 si 5 no garantizado: 32,8 %", or empty when the guarantee is kept.
  void measured(const QString& text);

 private:
  QThread* m_thread = nullptr;
  std::shared_ptr<std::atomic_bool> m_stop;
  int m_generation = 0;
};

}  // namespace kombira::ui
