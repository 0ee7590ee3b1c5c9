#include "ui/main/wait_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lbltituloProgress", "Guardando por favor espere ...", "Saving please wait ...",
     CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<WaitPanel>(); });

}  // namespace

WaitPanel::WaitPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picVentanaEspera"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 18, 28, 18);
  m_caption = MakeLabel(this, "lbltituloProgress");
  m_caption->setAlignment(Qt::AlignCenter);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("picFondoProgressBar"));
  m_bar->setRange(0, 100);
  m_bar->setTextVisible(false);
  m_bar->setMinimumWidth(260);
  layout->addWidget(m_caption);
  layout->addWidget(m_bar);
  hide();

  m_timer1 = new QTimer(this);
  m_timer1->setObjectName(QStringLiteral("Timer1"));
  m_timer1->setInterval(5);
  connect(m_timer1, &QTimer::timeout, this, [this] {
    auto* random = QRandomGenerator::global();
    const QColor colour(random->bounded(256), random->bounded(256), random->bounded(256));
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  });
}

void WaitPanel::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
}

void WaitPanel::SetCaption(const std::string& text) {
  m_caption->setText(ToQString(text));
  Place();
}

void WaitPanel::ShowSavingCaption() { Retranslate(m_language); }

void WaitPanel::ShowWaiting(bool visible) {
  if (visible) {
    Place();
    show();
    raise();
  } else {
    hide();
  }
}

void WaitPanel::ShowProgressBar(bool visible) {
  m_bar->setValue(0);
  m_bar->setVisible(visible);
  Place();
}

void WaitPanel::SetProgress(double fraction) {
  m_bar->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100));
}

void WaitPanel::StartFlashing() { m_timer1->start(); }

void WaitPanel::StopFlashing() {
  m_timer1->stop();
  m_caption->setStyleSheet(QString());
}

void WaitPanel::Place() {
  QWidget* host = parentWidget();
  if (host == nullptr) return;
  const QSize size = sizeHint().expandedTo(QSize(340, 0));
  setGeometry((host->width() - size.width()) / 2, (host->height() - size.height()) / 2,
              size.width(), size.height());
}

}  // namespace kombira::ui
