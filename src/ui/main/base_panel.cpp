#include "ui/main/base_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

using workflow::BaseMode;

constexpr CaptionRow kCaptions[] = {
    {"lblTitDesdeCero", "Desde cero ...", "From zero .....", CaptionKind::Text},
    {"lblTitDesdeFichero", "Desde fichero", "From file .......", CaptionKind::Text},
    {"lblTitFichero", "Fichero :", "File :", CaptionKind::Text},
    {"cmdDesdeFichero", "Ascii", "Ascii", CaptionKind::Text},
    {"cmdDesdeFichero", "Abrir una combinación en ASCII", "Open ASCII file", CaptionKind::ToolTip},
    {"cmdAbrirBASE", "Abrir una BASE y filtros en XML", "Open XML file and filters",
     CaptionKind::ToolTip},
    {"cmdGuardarBASE", "Guardar una BASE y filtros en XML", "Save XML file and filters",
     CaptionKind::ToolTip},
    {"txtFicheroASCII", "Fichero de apuestas importado", "Imported tickets file",
     CaptionKind::AccessibleName},
    {"txtFicheroBASE", "Fichero de la base XML", "XML base file", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<BasePanel>(); });

}  // namespace

BasePanel::BasePanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picBase"));
  setProperty("role", "panel");
  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(4);

  m_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(this);
    option->setObjectName(Indexed("optBase", i));
    m_group->addButton(option, i);
    m_options[static_cast<size_t>(i)] = option;
  }
  m_options[0]->setChecked(true);
  m_tit_desde_cero = MakeBuddyLabel(this, "lblTitDesdeCero", m_options[0]);
  m_tit_desde_fichero = MakeBuddyLabel(this, "lblTitDesdeFichero", m_options[1]);
  auto* modes = new QHBoxLayout;
  modes->addWidget(m_options[0]);
  modes->addWidget(m_tit_desde_cero);
  modes->addSpacing(16);
  modes->addWidget(m_options[1]);
  modes->addWidget(m_tit_desde_fichero);
  modes->addStretch(1);
  layout->addLayout(modes, 0, 0, 1, 4);

  m_tit_fichero = MakeLabel(this, "lblTitFichero");
  m_fichero_ascii = new QLineEdit(this);
  m_fichero_ascii->setObjectName(QStringLiteral("txtFicheroASCII"));
  m_fichero_ascii->setReadOnly(true);
  m_desde_fichero = new QPushButton(this);
  m_desde_fichero->setObjectName(QStringLiteral("cmdDesdeFichero"));
  m_desde_fichero->setIcon(QIcon(QStringLiteral(":/icons/fichero.svg")));
  layout->addWidget(m_tit_fichero, 1, 0);
  layout->addWidget(m_fichero_ascii, 1, 1, 1, 2);
  layout->addWidget(m_desde_fichero, 1, 3);

  m_fichero_base = new QLineEdit(this);
  m_fichero_base->setObjectName(QStringLiteral("txtFicheroBASE"));
  m_fichero_base->setReadOnly(true);
  QToolButton* open = MakeImageButton(this, "cmdAbrirBASE", "abrir", 20);
  QToolButton* save = MakeImageButton(this, "cmdGuardarBASE", "guardar", 20);
  auto* base_icon = new QLabel(this);
  base_icon->setPixmap(QIcon(QStringLiteral(":/icons/resumen.svg")).pixmap(18, 18));
  layout->addWidget(base_icon, 2, 0, Qt::AlignRight);
  layout->addWidget(m_fichero_base, 2, 1);
  layout->addWidget(open, 2, 2);
  layout->addWidget(save, 2, 3);
  layout->setColumnStretch(1, 1);

  connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
    emit modeRequested(id == 0 ? BaseMode::FromZero : BaseMode::FromFile);
  });
  connect(m_desde_fichero, &QPushButton::clicked, this, &BasePanel::importRequested);
  connect(open, &QToolButton::clicked, this, &BasePanel::openRequested);
  connect(save, &QToolButton::clicked, this, &BasePanel::saveRequested);
}

void BasePanel::Show(const workflow::WorkingState& state) {
  const bool from_zero = state.base_mode == BaseMode::FromZero;
  {
    const QSignalBlocker blocker(m_group);
    m_options[from_zero ? 0 : 1]->setChecked(true);
  }
  m_tit_fichero->setVisible(!from_zero);
  m_fichero_ascii->setVisible(!from_zero);
  m_desde_fichero->setVisible(!from_zero);
  // The option not chosen reads as a link (it is one: a click switches to it), the chosen one as
  // plain text.
  for (ClickLabel* label : {m_tit_desde_cero, m_tit_desde_fichero}) {
    const bool chosen = (label == m_tit_desde_cero) == from_zero;
    label->setProperty("role", chosen ? "chosen-mode" : "mode-link");
    label->setCursor(chosen ? Qt::ArrowCursor : Qt::PointingHandCursor);
    label->style()->unpolish(label);
    label->style()->polish(label);
  }
}

void BasePanel::ShowFiles(const files::BaseFileState& base) {
  m_fichero_base->setText(ToQString(base.name));
  m_fichero_base->setToolTip(ToQString(base.path));
  m_fichero_ascii->setText(ToQString(files::FileNameOf(base.imported_path)));
  m_fichero_ascii->setToolTip(ToQString(base.imported_path));
}

bool BasePanel::HasImportedFile() const { return !m_fichero_ascii->text().isEmpty(); }

void BasePanel::SetLocked(bool locked) { setEnabled(!locked); }

void BasePanel::Retranslate(core::UiLanguage language) {
  ApplyCaptions(this, kCaptions, language);
  m_options[0]->setAccessibleName(m_tit_desde_cero->text());
  m_options[1]->setAccessibleName(m_tit_desde_fichero->text());
}

}  // namespace kombira::ui
