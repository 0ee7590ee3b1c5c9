#include "ui/main/toolbar_panel.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"imgCalcular", "Calcular", "Generate", CaptionKind::Text},
    {"imgCalcular", "Calcular", "Generate", CaptionKind::ToolTip},
    {"imgGarantias", "Garantías", "Guarantees", CaptionKind::Text},
    {"imgGarantias", "Garantías", "Guarantees", CaptionKind::ToolTip},
    {"imgEscrutador", "Escrutador", "Checker", CaptionKind::Text},
    {"imgEscrutador", "Escrutador", "Checker", CaptionKind::ToolTip},
    {"imgAnalisis", "Análisis", "Analysis", CaptionKind::Text},
    {"imgAnalisis", "Análisis", "Analysis", CaptionKind::ToolTip},
    {"imgSellado", "Sellar", "Validate", CaptionKind::Text},
    {"imgSellado", "Sellar", "Validate", CaptionKind::ToolTip},
    {"imgAyuda", "Ayuda", "Help", CaptionKind::Text},
    {"imgAyuda", "Ayuda", "Help", CaptionKind::ToolTip},
    {"imgGuardarARN", "ARN", "ARN", CaptionKind::Text},
    {"imgGuardarARN", "Guardar en formato .ARN", "Guardar en formato .ARN", CaptionKind::ToolTip},
    {"imgEspana", "Español", "Español", CaptionKind::ToolTip},
    {"imgInglaterra", "English", "English", CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<ToolbarPanel>(); });

}  // namespace

ToolbarPanel::ToolbarPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picBarraHerramientas"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(2);
  auto tool = [&](const char* name, const char* icon, void (ToolbarPanel::*signal)()) {
    QToolButton* button = MakeImageButton(this, name, icon, 30);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setProperty("role", "toolbar");
    layout->addWidget(button);
    m_buttons.push_back(button);
    connect(button, &QToolButton::clicked, this, signal);
  };
  tool("imgCalcular", "calcular", &ToolbarPanel::calculateRequested);
  tool("imgGuardarARN", "guardar_arn", &ToolbarPanel::saveArnRequested);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::VLine);
  separator->setProperty("role", "separator");
  layout->addWidget(separator);
  tool("imgGarantias", "garantias", &ToolbarPanel::guaranteesRequested);
  tool("imgAnalisis", "analisis", &ToolbarPanel::analysisRequested);
  tool("imgEscrutador", "escrutador", &ToolbarPanel::checkerRequested);
  tool("imgSellado", "sellado", &ToolbarPanel::sealingRequested);
  layout->addStretch(1);
  m_espana = MakeImageButton(this, "imgEspana", "espana", 30);
  m_inglaterra = MakeImageButton(this, "imgInglaterra", "inglaterra", 30);
  for (QToolButton* flag : {m_espana, m_inglaterra}) {
    flag->setProperty("role", "flag");
    layout->addWidget(flag);
    m_buttons.push_back(flag);
  }
  layout->addSpacing(6);
  tool("imgAyuda", "ayuda", &ToolbarPanel::helpRequested);

  connect(m_espana, &QToolButton::clicked, this,
          [this] { emit languageRequested(core::kSpanish); });
  connect(m_inglaterra, &QToolButton::clicked, this,
          [this] { emit languageRequested(core::kEnglish); });
}

void ToolbarPanel::SetLocked(bool locked) {
  for (QToolButton* button : m_buttons) button->setEnabled(!locked);
}

void ToolbarPanel::Retranslate(core::UiLanguage language) {
  ApplyCaptions(this, kCaptions, language);
  m_espana->setAccessibleName(m_espana->toolTip());
  m_inglaterra->setAccessibleName(m_inglaterra->toolTip());
}

}  // namespace kombira::ui
