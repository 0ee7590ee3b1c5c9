#include "ui/price_dialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "ui/ui_common.h"

namespace kombira::ui {

namespace {

constexpr double kMaxPrice = 30.0;
constexpr double kStep = 0.1;

}  // namespace

FrmCambiarPrecioApuesta::FrmCambiarPrecioApuesta(core::UiLanguage language, double price,
                                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmCambiarPrecioApuesta"));
  setWindowTitle(Tr(language, "Cambiar Precio", "Change Prize"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* title = new QLabel(Tr(language, "Precio", "Prize"), this);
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
  euro->setToolTip(QStringLiteral("Euros"));
  auto* plus = new QPushButton(QStringLiteral("+"), this);
  plus->setObjectName(QStringLiteral("cmdMas"));
  auto* minus = new QPushButton(QStringLiteral("-"), this);
  minus->setObjectName(QStringLiteral("cmdMenos"));
  for (QPushButton* button : {plus, minus}) {
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+++")) + 16);
  }
  auto* back = new QPushButton(Tr(language, "&Volver", "&Back"), this);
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

  connect(plus, &QPushButton::clicked, this, &FrmCambiarPrecioApuesta::Increase);
  connect(minus, &QPushButton::clicked, this, &FrmCambiarPrecioApuesta::Decrease);
  connect(back, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_box, &QLineEdit::editingFinished, this, &FrmCambiarPrecioApuesta::NormalizeText);

  ShowValue(price);
}

std::optional<double> FrmCambiarPrecioApuesta::ReadBox() const {
  QString text = m_box->text().trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Either "." or "," may be typed as the decimal separator.
  const QLocale locale;
  text.replace(QLatin1Char('.'), locale.decimalPoint());
  text.replace(QLatin1Char(','), locale.decimalPoint());
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

void FrmCambiarPrecioApuesta::ShowValue(double value) {
  m_box->setText(QLocale().toString(value, 'f', 2));
}

void FrmCambiarPrecioApuesta::Increase() {
  const std::optional<double> value = ReadBox();
  if (!value) ShowValue(0.0);
  const double current = value.value_or(0.0);
  if (current >= kMaxPrice) return;
  ShowValue(current + kStep);
}

void FrmCambiarPrecioApuesta::Decrease() {
  const std::optional<double> value = ReadBox();
  if (!value) ShowValue(0.0);
  const double current = value.value_or(0.0);
  if (current <= 0.0) return;
  ShowValue(std::max(0.0, current - kStep));
}

void FrmCambiarPrecioApuesta::NormalizeText() {
  const std::optional<double> value = ReadBox();
  if (!value) {
    ShowValue(0.0);
  } else if (*value >= 0.0 && *value <= kMaxPrice) {
    ShowValue(*value);
  } else {
    ShowValue(kMaxPrice);
  }
}

double FrmCambiarPrecioApuesta::Price() {
  NormalizeText();
  return ReadBox().value_or(0.0);
}

bool FrmCambiarPrecioApuesta::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box && event->type() == QEvent::FocusIn) {
    // Select after the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCambiarPrecioApuesta::done(int result) {
  NormalizeText();
  QDialog::done(result);
}

}  // namespace kombira::ui
