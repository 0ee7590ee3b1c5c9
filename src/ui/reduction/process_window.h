#pragma once

#include <QElapsedTimer>
#include <functional>

#include "core/universe.h"
#include "reduction/reduction.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace kombira::ui {

// frmVentanaProceso: the reduction window. Shown modally while one covering reduction runs on
// the user-interface thread; its Yield serves the event loop so that it repaints and the stop
// button (cmdDETENER) can set the stop flag.
class ProcessWindow : public KombiraDialog, public reduction::ReductionView {
  Q_OBJECT
 public:
  ProcessWindow(core::UiLanguage language, double bet_price, QWidget* parent = nullptr);

  // Shows the window, runs the reduction with this window as its view, and hides it again.
  reduction::ReductionResult Run(
      const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run);

  bool IsRunning() const { return m_running; }
  // Refused for the whole run: after a stop the exact-count adjustment may still be working.
  bool Busy() const override { return m_running; }
  // The stop button's action.
  void RequestStop();

  // reduction::ReductionView
  void SetCaption(const std::string& text) override;
  void SetTypeText(const std::string& text) override;
  void SetMethodText(const std::string& text) override;
  void SetBestCount(int32_t count, int32_t cycle) override;
  void SetBestCountPlainPrice(int32_t count, int32_t cycle) override;
  void SetAdjustedCount(int32_t count) override;
  void SetCyclesText(const std::string& text) override;
  void CycleCompleted(int32_t cycle) override;
  void SetStep(int64_t done, int64_t total) override;  // percent of 100
  void HideStopButton() override;
  void CompactionStarted(int32_t seconds) override;
  void CompactionProgress(int32_t best_count, double seconds_left) override;
  void Yield() override;
  bool StopRequested() override;

 signals:
  // An improvement or the exact-count adjustment: the main window shows it as its reduced count.
  void reducedCountChanged(int32_t count);
  void cycleCompleted(int cycle);

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  void ShowBest(int32_t count, int32_t cycle, const QString& price);
  void ShowBestSoFar();
  void ShowElapsed();
  void ServeEvents(bool force);

  double m_bet_price;
  bool m_running = false;
  bool m_stop = true;
  bool m_stop_pressed = false;  // by the user, during this run
  int32_t m_best_count = 0;
  int32_t m_best_cycle = 0;
  QElapsedTimer m_run_clock;
  QElapsedTimer m_since_events;

  QLabel* m_tit_tipo;
  QLabel* m_tit_metodo;
  QLabel* m_tit_apuestas;
  QLabel* m_tit_precio;
  QLabel* m_tit_ciclo;
  QLabel* m_tipo;
  QLabel* m_metodo;
  QLabel* m_apuestas;
  QLabel* m_precio;
  QLabel* m_ciclos;
  QLabel* m_tit_compactando;
  QLabel* m_tiempo_restante;
  QLabel* m_tit_tiempo;
  QLabel* m_tiempo;
  QLabel* m_mejor;
  QLabel* m_nota_detener;
  int32_t m_shown_count = -1;
  QProgressBar* m_progress;
  QToolButton* m_stop_button;
};

}  // namespace kombira::ui
