#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QToolButton>
#include <cstdint>
#include <string>

#include "core/universe.h"

namespace kombira::ui {

// The maker's web site: the help menu, the about window and the reports link to it.
inline constexpr char kMakerWebAddress[] = "https://www.kombiramax.es";
inline constexpr char kProgramDate[] = "24/09/2016";
inline constexpr char kBoxTitle[] = "KOMBIRA";

// The Spanish or English text of a pair (UTF-8 literals) as a QString.
QString Tr(core::UiLanguage language, const char* spanish, const char* english);
QString ToQString(const std::string& text);
std::string ToStd(const QString& text);

// "#,#,0": a count with the locale's thousands separators.
QString FormatCount(int64_t count);
// "#,##0.00" followed by " Euros".
QString FormatPrice(double euros);

// A label that acts like a button: clicks, Space/Enter when focused, hover signals.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent = nullptr);

 signals:
  void clicked();
  void hovered(bool inside);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A flat image button with a rounded hover frame (the toolbar and panel images).
QToolButton* MakeImageButton(QWidget* parent, const char* object_name, const char* icon,
                             int icon_size);

// Lets only the keys of core::DigitKeyFilter into a line edit (navigation keys and shortcuts
// keep working); a refused key beeps. Pasted text is held to digits by a validator.
void InstallDigitKeyFilter(QLineEdit* edit);
// The same with core::DecimalKeyFilter (digits, "." and one ",").
void InstallDecimalKeyFilter(QLineEdit* edit);

// Re-applies the style sheet after a dynamic property used by a selector changed.
void SetStyleProperty(QWidget* widget, const char* name, const QVariant& value);

}  // namespace kombira::ui
