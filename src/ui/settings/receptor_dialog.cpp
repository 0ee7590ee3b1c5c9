#include "ui/settings/receptor_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/settings.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmCodigoReceptor", "Código de Receptor", "Receptor Code", CaptionKind::Title},
    {"lblCodigoReceptor", "Número de receptor de su administración de loterías (1 a 999999):",
     "Receptor number of your lottery shop (1 to 999999):", CaptionKind::Text},
    {"cmdAceptar", "&Aceptar", "&OK", CaptionKind::Text},
    {"cmdCancelar", "&Cancelar", "&Cancel", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) {
  return std::make_unique<ReceptorDialog>(prompter, core::kSpanish, QString());
});

}  // namespace

ReceptorDialog::ReceptorDialog(platform::Prompter& prompter, core::UiLanguage language,
                               const QString& code, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::Anyway, language), m_prompter(prompter), m_code(code) {
  setObjectName(QStringLiteral("frmCodigoReceptor"));
  auto* note = new QLabel(this);
  note->setObjectName(QStringLiteral("lblCodigoReceptor"));
  note->setWordWrap(true);
  m_box = new QLineEdit(code, this);
  m_box->setObjectName(QStringLiteral("txtCodigoReceptor"));
  m_box->setMaxLength(6);
  InstallDigitKeyFilter(m_box);
  note->setBuddy(m_box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdAceptar"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancelar"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(m_box);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ReceptorDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Retranslate(language);
}

CaptionTable ReceptorDialog::Captions() const { return kCaptions; }

bool ReceptorDialog::IsValidCode(const QString& text) {
  return files::NormalizeReceptorCode(ToStd(text)).has_value();
}

void ReceptorDialog::accept() {
  const QString text = m_box->text().trimmed();
  if (!IsValidCode(text)) {
    m_prompter.ShowMessage(
        kBoxTitle,
        ToStd(Tr(Language(), "ERROR: El código de receptor ha de ser un número de 1 a 999999",
                 "ERROR: The receptor code must be a number from 1 to 999999")),
        platform::MessageIcon::Error);
    m_box->setFocus();
    m_box->selectAll();
    return;
  }
  m_code = ToQString(*files::NormalizeReceptorCode(ToStd(text)));
  KombiraDialog::accept();
}

}  // namespace kombira::ui
