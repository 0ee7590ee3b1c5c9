#include "ui/filters/count_picker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/control_help.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmAciertos", "ACIERTOS", "SUCCESSES", CaptionKind::Title},
    {"imgTodos", "Selecciona todos los aciertos", "Select all", CaptionKind::ToolTip},
    {"imgNinguno", "Inicializa todos los aciertos", "Ini all", CaptionKind::ToolTip},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter&) {
  return std::make_unique<CountPicker>(core::kSpanish, 0, 5, std::array<uint8_t, 6>{});
});

// Selected: blue background, white text; not selected: white background, black text (entries
// 9, 15 and 0 of the 16-colour palette). A count outside the picker's range is dimmed.
constexpr char kStyle[] = R"(
QLabel[role="count"] { background: rgb(255,255,255); color: rgb(0,0,0); border: 1px solid #9aa5b8;
  border-radius: 6px; font-weight: bold; font-size: 12pt; min-width: 34px; min-height: 30px; }
QLabel[role="count"][selected="true"] { background: rgb(0,0,255); color: rgb(255,255,255); }
QLabel[role="count"]:disabled { color: #9aa5b8; border: 1px solid #d3dbe6; }
QLabel[role="count"][selected="true"]:disabled { background: #8c9ad8; color: #f0f0f0; }
QLabel[role="count"]:focus { border: 2px solid #1e5aa8; }
)";

}  // namespace

CountPicker::CountPicker(core::UiLanguage language, int picker_min, int picker_max,
                         const std::array<uint8_t, 6>& selection, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOnly, language),
      m_min(picker_min),
      m_max(picker_max),
      m_selection(selection) {
  setObjectName(QStringLiteral("frmAciertos"));
  setModal(true);
  setStyleSheet(QString::fromLatin1(kStyle));

  auto* counts = new QHBoxLayout;
  counts->setSpacing(6);
  for (int c = 0; c < 6; ++c) {
    auto* label = new ClickLabel(this);
    label->setObjectName(QStringLiteral("lblAciertos_%1").arg(c));
    label->setText(QString::number(c));
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", "count");
    label->setEnabled(InRange(c));
    counts->addWidget(label);
    m_labels[static_cast<size_t>(c)] = label;
    connect(label, &ClickLabel::clicked, this, [this, c] { Toggle(c); });
  }
  auto* all = MakeImageButton(this, "imgTodos", "todos", 22);
  auto* none = MakeImageButton(this, "imgNinguno", "limpiar", 22);
  auto* back = new QPushButton(this);
  back->setObjectName(QStringLiteral("cmdVolver"));
  back->setIcon(QIcon(QStringLiteral(":/icons/volver.svg")));
  back->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(all);
  bottom->addWidget(none);
  bottom->addStretch(1);
  bottom->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(counts);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(all, &QToolButton::clicked, this, &CountPicker::SelectAll);
  connect(none, &QToolButton::clicked, this, &CountPicker::SelectNone);
  connect(back, &QPushButton::clicked, this, [this] { CloseThroughButton(); });

  ShowSelection();
  Retranslate(language);
}

CaptionTable CountPicker::Captions() const { return kCaptions; }

void CountPicker::Toggle(int count) {
  if (count < 0 || count > 5 || !InRange(count)) return;
  uint8_t& entry = m_selection[static_cast<size_t>(count)];
  entry = entry == 1 ? 0 : 1;
  ShowSelection();
}

void CountPicker::SelectAll() {
  for (int c = m_min; c <= m_max; ++c) m_selection[static_cast<size_t>(c)] = 1;
  ShowSelection();
}

void CountPicker::SelectNone() {
  for (int c = m_min; c <= m_max; ++c) m_selection[static_cast<size_t>(c)] = 0;
  ShowSelection();
}

void CountPicker::ShowSelection() {
  for (size_t c = 0; c < m_labels.size(); ++c) {
    SetStyleProperty(m_labels[c], "selected", m_selection[c] == 1);
  }
}

QString CountSummary(const filters::CountFlags& flags) {
  QStringList counts;
  for (size_t c = 0; c < flags.size(); ++c) {
    if (flags[c] == 1) counts << QString::number(c);
  }
  return counts.join(QLatin1Char(','));
}

void EditCountsWithPicker(QWidget* parent, core::UiLanguage language, int picker_min,
                          int picker_max, filters::CountFlags& flags) {
  std::array<uint8_t, 6> selection{};
  for (size_t c = 0; c < flags.size(); ++c) selection[c] = flags[c] == 1 ? 1 : 0;
  CountPicker picker(language, picker_min, picker_max, selection, parent);
  if (parent != nullptr) {
    picker.setWindowTitle(ToQString(
        filters::CountPickerTitle(ToStd(picker.windowTitle()), ToStd(parent->windowTitle()))));
  }
  picker.exec();
  for (size_t c = 0; c < flags.size(); ++c) flags[c] = picker.Selection()[c] == 1 ? 1 : 0;
}

}  // namespace kombira::ui
