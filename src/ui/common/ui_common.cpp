#include "ui/common/ui_common.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "core/key_filters.h"
#include "files/reports.h"
#include "platform/display_locale.h"

namespace kombira::ui {

QString Tr(core::UiLanguage language, const char* spanish, const char* english) {
  return QString::fromUtf8(core::Tr(language, spanish, english));
}

QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStd(const QString& text) { return text.toUtf8().toStdString(); }

// Grouped by the io layer, which groups every thousand (Qt leaves four-digit counts ungrouped in
// some locales).
QString FormatCount(int64_t count) { return ToQString(platform::FormatCount(count)); }

QString FormatPrice(double euros) {
  return ToQString(files::FormatAmount(euros)) + QStringLiteral(" Euros");
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      isEnabled()) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
  emit hovered(true);
  QLabel::enterEvent(event);
}

void ClickLabel::leaveEvent(QEvent* event) {
  emit hovered(false);
  QLabel::leaveEvent(event);
}

QToolButton* MakeImageButton(QWidget* parent, const char* object_name, const char* icon,
                             int icon_size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(object_name));
  button->setIcon(
      QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(icon) + QStringLiteral(".svg")));
  button->setIconSize(QSize(icon_size, icon_size));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

namespace {

// Filters the typed characters of one line edit through a key rule of the core.
class KeyRuleFilter : public QObject {
 public:
  KeyRuleFilter(QLineEdit* edit, bool decimal) : QObject(edit), m_edit(edit), m_decimal(decimal) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_edit || event->type() != QEvent::KeyPress) return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    const QString text = key_event->text();
    // Only keys that type a character go through the rule; Tab, arrows, Delete and shortcuts
    // such as Ctrl+C keep their usual meaning.
    if (text.isEmpty() || key_event->key() == Qt::Key_Tab || key_event->key() == Qt::Key_Backtab ||
        (key_event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      return false;
    }
    const char32_t key = text.toUcs4().value(0);
    if (key == '\r' || key == '\n') return false;
    const bool allowed =
        m_decimal ? core::DecimalKeyFilter(m_edit->text().toStdU32String(), key).has_value()
                  : core::DigitKeyFilter(key).has_value();
    if (allowed) return false;
    QApplication::beep();
    return true;
  }

 private:
  QLineEdit* m_edit;
  bool m_decimal;
};

}  // namespace

void InstallDigitKeyFilter(QLineEdit* edit) {
  edit->installEventFilter(new KeyRuleFilter(edit, false));
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void InstallDecimalKeyFilter(QLineEdit* edit) {
  edit->installEventFilter(new KeyRuleFilter(edit, true));
  edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9.]*,?[0-9.]*")), edit));
}

void SetStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
  if (widget->property(name) == value) return;
  widget->setProperty(name, value);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

}  // namespace kombira::ui
