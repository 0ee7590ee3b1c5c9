#include "ui/reduction/process_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "reduction/run_texts.h"
#include "ui/common/ui_common.h"
#include "ui/common/window_progress.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmVentanaProceso", "Reduciendo...", "Covering...", CaptionKind::Title},
    {"lblTitTipo", "Tipo :", "Type :", CaptionKind::Text},
    {"lblTitMetodo", "Método :", "Method :", CaptionKind::Text},
    {"lblTitApuestas", "Apuestas :", "Tickets :", CaptionKind::Text},
    {"lblTitPrecio", "Precio :", "Price :", CaptionKind::Text},
    {"lblTitCicloActual", "Ciclo actual :", "Current cycle :", CaptionKind::Text},
    {"cmdDETENER", "Detener el proceso", "Stop", CaptionKind::ToolTip},
    {"lblTitCompactando", "Compactando, quedan :", "Compacting, time left :", CaptionKind::Text},
    {"lblTitTiempo", "Tiempo :", "Time :", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter&) {
  return std::make_unique<ProcessWindow>(core::kSpanish, 1.0);
});

QLabel* MakeLabel(QWidget* parent, const char* name, bool value) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  if (value) {
    label->setProperty("role", "value");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(
        label->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00 Euros")));
  }
  return label;
}

}  // namespace

ProcessWindow::ProcessWindow(core::UiLanguage language, double bet_price, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOnly, language), m_bet_price(bet_price) {
  setObjectName(QStringLiteral("frmVentanaProceso"));
  // A modal progress window without close, minimise or maximise box (it closes itself when the
  // reduction ends), and a fixed size.
  setWindowModality(Qt::ApplicationModal);
  setStyleSheet(QStringLiteral(
      "#frmVentanaProceso { background: #f8f9fb; }"
      "QLabel[role=\"title\"] { color: #495057; }"
      "QLabel[role=\"value\"] { color: #0b2e6b; font-weight: bold; }"
      "#lblApuestasVP { color: #0000c0; font-size: 15pt; }"
      "#picFondoProgressBar { border: 1px solid #adb5bd; border-radius: 4px; background: white; "
      "height: 14px; text-align: center; }"
      "#picFondoProgressBar::chunk { background: #1e5aa8; border-radius: 3px; }"
      "QLabel[role=\"note\"] { color: #495057; }"
      "#lblMejorHastaAhora { color: #0b2e6b; }"));

  m_tit_tipo = MakeLabel(this, "lblTitTipo", false);
  m_tit_metodo = MakeLabel(this, "lblTitMetodo", false);
  m_tit_apuestas = MakeLabel(this, "lblTitApuestas", false);
  m_tit_precio = MakeLabel(this, "lblTitPrecio", false);
  m_tit_ciclo = MakeLabel(this, "lblTitCicloActual", false);
  for (QLabel* title : {m_tit_tipo, m_tit_metodo, m_tit_apuestas, m_tit_precio, m_tit_ciclo})
    title->setProperty("role", "title");
  m_tipo = MakeLabel(this, "lblTipo", true);
  m_metodo = MakeLabel(this, "lblMetodo", true);
  m_apuestas = MakeLabel(this, "lblApuestasVP", true);
  m_precio = MakeLabel(this, "lblPrecioVP", true);
  m_ciclos = MakeLabel(this, "lblCiclos", true);
  m_tit_compactando = MakeLabel(this, "lblTitCompactando", false);
  m_tit_compactando->setProperty("role", "title");
  m_tiempo_restante = MakeLabel(this, "lblTiempoRestante", true);
  m_tit_tiempo = MakeLabel(this, "lblTitTiempo", false);
  m_tit_tiempo->setProperty("role", "title");
  m_tiempo = MakeLabel(this, "lblTiempo", true);
  // What a run with cycles is doing, in words: it goes on until Detener, which keeps the best.
  m_mejor = MakeLabel(this, "lblMejorHastaAhora", false);
  m_mejor->setProperty("role", "note");
  m_nota_detener = MakeLabel(this, "lblNotaDetener", false);
  m_nota_detener->setProperty("role", "note");
  m_nota_detener->setWordWrap(true);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(6);
  const QLabel* rows[5][2] = {{m_tit_tipo, m_tipo},
                              {m_tit_metodo, m_metodo},
                              {m_tit_apuestas, m_apuestas},
                              {m_tit_precio, m_precio},
                              {m_tit_ciclo, m_ciclos}};
  for (int r = 0; r < 5; ++r) {
    grid->addWidget(const_cast<QLabel*>(rows[r][0]), r, 0);
    grid->addWidget(const_cast<QLabel*>(rows[r][1]), r, 1);
  }
  // Shown only while a compaction runs after the cycles.
  grid->addWidget(m_tit_compactando, 5, 0);
  grid->addWidget(m_tiempo_restante, 5, 1);
  m_tit_compactando->hide();
  m_tiempo_restante->hide();
  grid->addWidget(m_tit_tiempo, 6, 0);
  grid->addWidget(m_tiempo, 6, 1);
  grid->addWidget(m_mejor, 7, 0, 1, 2);
  grid->addWidget(m_nota_detener, 8, 0, 1, 2);

  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("picFondoProgressBar"));
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_progress->setTextVisible(false);
  m_progress->setMinimumWidth(220);

  m_stop_button = MakeImageButton(this, "cmdDETENER", "stop", 40);
  m_stop_button->setFocusPolicy(Qt::StrongFocus);
  connect(m_stop_button, &QToolButton::clicked, this, &ProcessWindow::RequestStop);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_progress, 1);
  bottom->addWidget(m_stop_button);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(bottom);

  Retranslate(language);
  m_since_events.start();
}

CaptionTable ProcessWindow::Captions() const { return kCaptions; }

void ProcessWindow::RetranslateComputed(core::UiLanguage language) {
  m_stop_button->setAccessibleName(m_stop_button->toolTip());
  m_nota_detener->setText(ToQString(reduction::StopKeepsBestText(language)));
  m_nota_detener->setMinimumWidth(
      m_nota_detener->fontMetrics().horizontalAdvance(m_nota_detener->text()) / 2);
  ShowBestSoFar();
}

void ProcessWindow::ShowBestSoFar() {
  m_mejor->setText(ToQString(reduction::BestSoFarText(ToStd(FormatCount(m_best_count)),
                                                      m_best_count, m_best_cycle, Language())));
}

void ProcessWindow::ShowElapsed() {
  const int64_t seconds = m_run_clock.isValid() ? m_run_clock.elapsed() / 1000 : 0;
  m_tiempo->setText(ToQString(reduction::ElapsedText(seconds)));
}

reduction::ReductionResult ProcessWindow::Run(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  m_stop = false;
  m_stop_pressed = false;
  m_running = true;
  m_best_count = 0;
  m_best_cycle = 0;
  ShowBestSoFar();
  m_run_clock.start();
  ShowElapsed();
  m_tit_compactando->hide();
  m_tiempo_restante->hide();
  show();
  raise();
  activateWindow();
  m_stop_button->setFocus();
  ServeEvents(true);
  struct EndOfRun {
    ProcessWindow* window;
    ~EndOfRun() {
      window->m_stop = true;
      window->m_running = false;
      window->hide();
    }
  } end_of_run{this};
  return run(*this);
}

void ProcessWindow::RequestStop() {
  m_stop = true;
  m_stop_pressed = m_running;
}

void ProcessWindow::SetCaption(const std::string& text) { setWindowTitle(ToQString(text)); }

void ProcessWindow::SetTypeText(const std::string& text) { m_tipo->setText(ToQString(text)); }

void ProcessWindow::SetMethodText(const std::string& text) { m_metodo->setText(ToQString(text)); }

void ProcessWindow::ShowBest(int32_t count, int32_t cycle, const QString& price) {
  m_apuestas->setText(FormatCount(count));
  m_precio->setText(price);
  if (cycle > 0) {
    m_apuestas->setToolTip(Tr(Language(), "Obtenida en el ciclo: ", "Cycle: ") +
                           QString::number(cycle));
    m_best_count = count;
    m_best_cycle = cycle;
    ShowBestSoFar();
    emit reducedCountChanged(count);
  } else {
    m_apuestas->setToolTip(QString());
  }
  ServeEvents(false);
}

void ProcessWindow::SetBestCount(int32_t count, int32_t cycle) {
  ShowBest(count, cycle, FormatPrice(count * m_bet_price));
}

void ProcessWindow::SetBestCountPlainPrice(int32_t count, int32_t cycle) {
  QLocale plain;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  ShowBest(count, cycle, plain.toString(count * m_bet_price, 'g', 15) + QStringLiteral(" Euros"));
}

void ProcessWindow::SetAdjustedCount(int32_t count) { emit reducedCountChanged(count); }

void ProcessWindow::SetCyclesText(const std::string& text) {
  m_ciclos->setText(ToQString(text));
  ServeEvents(false);
}

void ProcessWindow::CycleCompleted(int32_t cycle) {
  emit cycleCompleted(static_cast<int>(cycle));
  ServeEvents(true);
}

void ProcessWindow::SetStep(int64_t done, int64_t total) {
  m_progress->setValue(core::PercentOf(done, total));
}

void ProcessWindow::HideStopButton() { m_stop_button->hide(); }

void ProcessWindow::CompactionStarted(int32_t seconds) {
  // Cycles that ended by themselves go on compacting until the time is up or Detener; a press
  // of Detener that ended the cycles ends the whole run with the best system verified so far.
  m_stop = m_stop_pressed;
  setWindowTitle(Tr(Language(), "Compactando...", "Compacting..."));
  m_tit_compactando->show();
  m_tiempo_restante->show();
  m_progress->setValue(0);
  m_shown_count = -1;
  CompactionProgress(m_shown_count, seconds);
}

void ProcessWindow::CompactionProgress(int32_t best_count, double seconds_left) {
  m_tiempo_restante->setText(QStringLiteral("%1 s").arg(
      FormatCount(static_cast<int32_t>(std::ceil(std::max(0.0, seconds_left))))));
  if (best_count > 0 && best_count != m_shown_count) {
    const bool smaller = m_shown_count > 0;
    m_shown_count = best_count;
    m_apuestas->setText(FormatCount(best_count));
    m_precio->setText(FormatPrice(best_count * m_bet_price));
    if (smaller) {
      // The line under the count says the same best as the count itself.
      m_apuestas->setToolTip(Tr(Language(), "Obtenida al compactar", "Found by compaction"));
      m_best_count = best_count;
      m_best_cycle = reduction::kFoundByCompaction;
      ShowBestSoFar();
      emit reducedCountChanged(best_count);
    }
  }
  ServeEvents(false);
}

void ProcessWindow::Yield() { ServeEvents(false); }

bool ProcessWindow::StopRequested() { return m_stop; }

// Yield comes after every pick of the engine; serving the events that often would slow the
// reduction down, so they are served at most every kEventIntervalMs unless forced.
void ProcessWindow::ServeEvents(bool force) {
  if (!force && m_since_events.elapsed() < kEventIntervalMs) return;
  ShowElapsed();
  WindowProgress::KeepAlive();
  m_since_events.restart();
}

}  // namespace kombira::ui
