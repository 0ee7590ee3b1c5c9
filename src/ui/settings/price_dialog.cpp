#include "ui/settings/price_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "files/settings.h"
#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"frmCambiarPrecioApuesta", "Cambiar Precio", "Change Prize", CaptionKind::Title},
    {"lblPrecio", "Precio", "Prize", CaptionKind::Text},
    {"lblEuro", "Euros", "Euros", CaptionKind::ToolTip},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter&) {
  return std::make_unique<PriceDialog>(core::kSpanish, 1.0);
});

}  // namespace

PriceDialog::PriceDialog(core::UiLanguage language, double price, QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::Anyway, language) {
  setObjectName(QStringLiteral("frmCambiarPrecioApuesta"));

  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("lblPrecio"));
  m_box = new QLineEdit(this);
  m_box->setObjectName(QStringLiteral("txtPrecioporApuesta"));
  m_box->setMaxLength(5);
  m_box->setAlignment(Qt::AlignRight);
  m_box->setMinimumWidth(m_box->fontMetrics().horizontalAdvance(QStringLiteral("000,000")));
  InstallDecimalKeyFilter(m_box);
  m_box->installEventFilter(this);
  title->setBuddy(m_box);
  auto* euro = new QLabel(QString::fromUtf8("€"), this);
  euro->setObjectName(QStringLiteral("lblEuro"));
  auto* plus = new QPushButton(QStringLiteral("+"), this);
  plus->setObjectName(QStringLiteral("cmdMas"));
  auto* minus = new QPushButton(QStringLiteral("-"), this);
  minus->setObjectName(QStringLiteral("cmdMenos"));
  for (QPushButton* button : {plus, minus}) {
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+++")) + 16);
  }
  auto* back = new QPushButton(this);
  back->setObjectName(QStringLiteral("cmdVolver"));
  back->setDefault(true);

  auto* row = new QHBoxLayout;
  row->addWidget(title);
  row->addWidget(minus);
  row->addWidget(m_box, 1);
  row->addWidget(euro);
  row->addWidget(plus);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(back, 0, Qt::AlignRight);

  connect(plus, &QPushButton::clicked, this, &PriceDialog::Increase);
  connect(minus, &QPushButton::clicked, this, &PriceDialog::Decrease);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_box, &QLineEdit::editingFinished, this, &PriceDialog::NormalizeText);

  m_box->setText(ToQString(files::PriceBoxText(price)));
  Retranslate(language);
}

CaptionTable PriceDialog::Captions() const { return kCaptions; }

void PriceDialog::Increase() { m_box->setText(ToQString(files::PricePlus(ToStd(m_box->text())))); }

void PriceDialog::Decrease() { m_box->setText(ToQString(files::PriceMinus(ToStd(m_box->text())))); }

void PriceDialog::NormalizeText() {
  m_box->setText(ToQString(files::PriceOnLeave(ToStd(m_box->text()))));
}

double PriceDialog::Price() {
  NormalizeText();
  return files::PriceOnClose(ToStd(m_box->text()));
}

bool PriceDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box && event->type() == QEvent::FocusIn) {
    // Select after the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

bool PriceDialog::BeforeClose() {
  NormalizeText();
  return true;
}

}  // namespace kombira::ui
