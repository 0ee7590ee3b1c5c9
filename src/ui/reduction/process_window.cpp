#include "ui/reduction/process_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

// Yield is called after every pick of the engine; serving the event loop that often would slow
// the reduction down, so events are served at most every 30 ms (enough for a smooth repaint and a
// prompt stop button).
constexpr int kEventIntervalMs = 30;

constexpr CaptionRow kCaptions[] = {
    {"frmVentanaProceso", "Reduciendo...", "Covering...", CaptionKind::Title},
    {"lblTitTipo", "Tipo :", "Type :", CaptionKind::Text},
    {"lblTitMetodo", "Método :", "Method :", CaptionKind::Text},
    {"lblTitApuestas", "Apuestas :", "Tickets :", CaptionKind::Text},
    {"lblTitPrecio", "Precio :", "Price :", CaptionKind::Text},
    {"lblTitCicloActual", "Ciclo actual :", "Current cycle :", CaptionKind::Text},
    {"cmdDETENER", "Detener el proceso", "Stop", CaptionKind::ToolTip},
    {"lblTitCompactando", "Compactando, quedan :", "Compacting, time left :", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter&) {
  return std::make_unique<FrmVentanaProceso>(core::kSpanish, 1.0);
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

FrmVentanaProceso::FrmVentanaProceso(core::UiLanguage language, double bet_price, QWidget* parent)
    : QDialog(parent), m_language(language), m_bet_price(bet_price) {
  setObjectName(QStringLiteral("frmVentanaProceso"));
  // A modal progress window: no close, minimise or maximise box (it closes itself when the
  // reduction ends), and a fixed size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setStyleSheet(QStringLiteral(
      "#frmVentanaProceso { background: #f8f9fb; }"
      "QLabel[role=\"title\"] { color: #495057; }"
      "QLabel[role=\"value\"] { color: #0b2e6b; font-weight: bold; }"
      "#lblApuestasVP { color: #0000c0; font-size: 15pt; }"
      "#picFondoProgressBar { border: 1px solid #adb5bd; border-radius: 4px; background: white; "
      "height: 14px; text-align: center; }"
      "#picFondoProgressBar::chunk { background: #1e5aa8; border-radius: 3px; }"));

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

  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("picFondoProgressBar"));
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_progress->setTextVisible(false);
  m_progress->setMinimumWidth(220);

  m_stop_button = MakeImageButton(this, "cmdDETENER", "stop", 40);
  m_stop_button->setFocusPolicy(Qt::StrongFocus);
  connect(m_stop_button, &QToolButton::clicked, this, &FrmVentanaProceso::RequestStop);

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

void FrmVentanaProceso::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  m_stop_button->setAccessibleName(m_stop_button->toolTip());
}

reduction::ReductionResult FrmVentanaProceso::Run(
    const std::function<reduction::ReductionResult(reduction::ReductionView&)>& run) {
  m_stop = false;
  m_running = true;
  m_tit_compactando->hide();
  m_tiempo_restante->hide();
  show();
  raise();
  activateWindow();
  m_stop_button->setFocus();
  ServeEvents(true);
  struct EndOfRun {
    FrmVentanaProceso* window;
    ~EndOfRun() {
      window->m_stop = true;
      window->m_running = false;
      window->hide();
    }
  } end_of_run{this};
  return run(*this);
}

void FrmVentanaProceso::RequestStop() { m_stop = true; }

void FrmVentanaProceso::SetCaption(const std::string& text) { setWindowTitle(ToQString(text)); }

void FrmVentanaProceso::SetTypeText(const std::string& text) { m_tipo->setText(ToQString(text)); }

void FrmVentanaProceso::SetMethodText(const std::string& text) {
  m_metodo->setText(ToQString(text));
}

void FrmVentanaProceso::ShowBest(int32_t count, int32_t cycle, const QString& price) {
  m_apuestas->setText(FormatCount(count));
  m_precio->setText(price);
  if (cycle > 0) {
    m_apuestas->setToolTip(Tr(m_language, "Obtenida en el ciclo: ", "Cycle: ") +
                           QString::number(cycle));
    emit reducedCountChanged(count);
  } else {
    m_apuestas->setToolTip(QString());
  }
  ServeEvents(false);
}

void FrmVentanaProceso::SetBestCount(int32_t count, int32_t cycle) {
  ShowBest(count, cycle, FormatPrice(count * m_bet_price));
}

void FrmVentanaProceso::SetBestCountPlainPrice(int32_t count, int32_t cycle) {
  QLocale plain;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  ShowBest(count, cycle, plain.toString(count * m_bet_price, 'g', 15) + QStringLiteral(" Euros"));
}

void FrmVentanaProceso::SetAdjustedCount(int32_t count) { emit reducedCountChanged(count); }

void FrmVentanaProceso::SetCyclesText(const std::string& text) {
  m_ciclos->setText(ToQString(text));
  ServeEvents(false);
}

void FrmVentanaProceso::CycleCompleted(int32_t cycle) {
  emit cycleCompleted(static_cast<int>(cycle));
  ServeEvents(true);
}

void FrmVentanaProceso::SetProgress(int percent) {
  m_progress->setValue(std::clamp(percent, 0, 100));
}

void FrmVentanaProceso::HideStopButton() { m_stop_button->hide(); }

void FrmVentanaProceso::CompactionStarted(int32_t seconds) {
  // A stop that ended the cycles starts the compaction; the next one ends it.
  m_stop = false;
  setWindowTitle(Tr(m_language, "Compactando...", "Compacting..."));
  m_tit_compactando->show();
  m_tiempo_restante->show();
  m_progress->setValue(0);
  m_shown_count = -1;
  CompactionProgress(m_shown_count, seconds);
}

void FrmVentanaProceso::CompactionProgress(int32_t best_count, double seconds_left) {
  m_tiempo_restante->setText(QStringLiteral("%1 s").arg(
      FormatCount(static_cast<int32_t>(std::ceil(std::max(0.0, seconds_left))))));
  if (best_count > 0 && best_count != m_shown_count) {
    const bool smaller = m_shown_count > 0;
    m_shown_count = best_count;
    m_apuestas->setText(FormatCount(best_count));
    m_precio->setText(FormatPrice(best_count * m_bet_price));
    if (smaller) {
      m_apuestas->setToolTip(Tr(m_language, "Obtenida al compactar", "Found by compaction"));
      emit reducedCountChanged(best_count);
    }
  }
  ServeEvents(false);
}

void FrmVentanaProceso::Yield() { ServeEvents(false); }

bool FrmVentanaProceso::StopRequested() { return m_stop; }

void FrmVentanaProceso::ServeEvents(bool force) {
  if (!force && m_since_events.elapsed() < kEventIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  m_since_events.restart();
}

void FrmVentanaProceso::closeEvent(QCloseEvent* event) {
  // Refused for the whole run: after a stop the exact-count adjustment may still be working.
  if (m_running) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void FrmVentanaProceso::reject() {
  // Escape must not close the window in the middle of a run either.
  if (m_running) return;
  QDialog::reject();
}

}  // namespace kombira::ui
