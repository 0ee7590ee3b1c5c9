#include "ui/filters/figure_column.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitFiguras", "FIGURAS", "FIGURES", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<FigureColumn>(); });

constexpr std::array<const char*, 7> kFigureNames = {"5-0",   "4-1",     "3-2",      "3-1-1",
                                                     "2-2-1", "2-1-1-1", "1-1-1-1-1"};

}  // namespace

FigureColumn::FigureColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picFiguras"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setVerticalSpacing(3);
  auto* heading = new QLabel(this);
  heading->setObjectName(QStringLiteral("lblTitFiguras"));
  heading->setProperty("role", "header");
  layout->addWidget(heading, 0, 0, 1, 3, Qt::AlignHCenter);
  for (int f = 0; f < 7; ++f) {
    auto* number = new QLabel(QStringLiteral("%1.").arg(f + 1), this);
    auto* name = new QLabel(QString::fromLatin1(kFigureNames[static_cast<size_t>(f)]), this);
    name->setObjectName(QStringLiteral("lblFigura_%1").arg(f));
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("chkFigura_%1").arg(f));
    name->setBuddy(box);
    layout->addWidget(number, f + 1, 0);
    layout->addWidget(name, f + 1, 1);
    layout->addWidget(box, f + 1, 2);
    m_boxes[static_cast<size_t>(f)] = box;
    connect(box, &QCheckBox::clicked, this, &FigureColumn::clicked);
  }
  layout->setColumnStretch(1, 1);
}

void FigureColumn::Show(const filters::FigureFlags& flags) {
  for (size_t f = 0; f < m_boxes.size(); ++f) m_boxes[f]->setChecked(flags[f] == 1);
}

filters::FigureFlags FigureColumn::Flags() const {
  filters::FigureFlags flags{};
  for (size_t f = 0; f < m_boxes.size(); ++f) flags[f] = m_boxes[f]->isChecked() ? 1 : 0;
  return flags;
}

void FigureColumn::Retranslate(core::UiLanguage language) {
  ApplyCaptions(this, kCaptions, language);
}

}  // namespace kombira::ui
