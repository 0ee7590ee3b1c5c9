#include "ui/filters/number_grid.h"

#include <QGridLayout>

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

// Chosen: yellow background; not chosen: no background and blue text.
constexpr char kStyle[] = R"(
QLabel[role="gridnumber"] { color: rgb(0,0,192); background: transparent;
  border: 1px solid #dde3ec; border-radius: 5px; font-weight: bold; min-width: 24px;
  min-height: 20px; }
QLabel[role="gridnumber"][chosen="true"] { background: rgb(255,255,128); border: 1px solid #d4c200; }
QLabel[role="gridnumber"]:disabled { color: #b4bccb; border: 1px solid #eef1f5; }
QLabel[role="gridnumber"]:focus { border: 2px solid #1e5aa8; }
)";

}  // namespace

NumberGrid::NumberGrid(const QString& prefix, int columns, QWidget* parent) : QWidget(parent) {
  setStyleSheet(QString::fromLatin1(kStyle));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (int i = 0; i < 50; ++i) {
    auto* label = new ClickLabel(this);
    label->setObjectName(prefix + QLatin1Char('_') + QString::number(i));
    label->setText(QString::number(i + 1));
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", "gridnumber");
    label->setEnabled(false);
    layout->addWidget(label, i / columns, i % columns);
    m_labels[static_cast<size_t>(i)] = label;
    connect(label, &ClickLabel::clicked, this, [this, i] { Toggle(i + 1); });
  }
}

void NumberGrid::SetSelectable(const std::array<bool, 51>& selected) {
  m_selectable = selected;
  for (int n = 1; n <= 50; ++n) m_labels[static_cast<size_t>(n - 1)]->setEnabled(selected[n]);
}

void NumberGrid::Show(filters::NumberFlags* setting) {
  m_setting = setting;
  m_flags = setting != nullptr ? *setting : filters::NumberFlags{};
  bool dropped = false;
  for (int n = 1; n <= 50; ++n) {
    uint8_t& flag = m_flags[static_cast<size_t>(n - 1)];
    if (flag != 0 && !m_selectable[static_cast<size_t>(n)]) {
      flag = 0;
      dropped = true;
    }
  }
  if (dropped) Store();
  ShowFlags();
}

void NumberGrid::Toggle(int number) {
  if (number < 1 || number > 50 || !m_selectable[static_cast<size_t>(number)]) return;
  uint8_t& flag = m_flags[static_cast<size_t>(number - 1)];
  flag = flag == 1 ? 0 : 1;
  Store();
  ShowFlags();
  emit edited();
}

void NumberGrid::Clear() {
  m_flags.fill(0);
  Store();
  ShowFlags();
  emit cleared();
}

void NumberGrid::ShowFlags() {
  for (size_t i = 0; i < m_labels.size(); ++i) {
    SetStyleProperty(m_labels[i], "chosen", m_flags[i] == 1);
  }
}

void NumberGrid::Store() {
  if (m_setting != nullptr) *m_setting = m_flags;
}

}  // namespace kombira::ui
