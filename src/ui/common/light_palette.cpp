#include "ui/common/light_palette.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace kombira::ui {

namespace {

// The widget classes a platform theme may give palettes of their own.
constexpr const char* kThemedClasses[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox",
    "QRadioButton",     "QHeaderView",     "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",
    "QGroupBox",        "QMenu",           "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit",
    "QComboBox",        "QSpinBox",        "QAbstractSpinBox",
    "QPlainTextEdit",   "QToolTip"};

}  // namespace

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
             palette.color(QPalette::WindowText).lightness() ||
         palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QPalette LightPalette() {
  // Spelled out: a style's standard palette comes from the platform theme in Qt 6, which under a
  // dark desktop is the dark palette itself. These are the Fusion style's light colours.
  const QColor window(0xef, 0xef, 0xef);
  const QColor disabled_text(0xbe, 0xbe, 0xbe);
  QPalette light(Qt::black, window, Qt::white, QColor(0x9f, 0x9f, 0x9f), QColor(0xb8, 0xb8, 0xb8),
                 Qt::black, Qt::white, Qt::white, window);
  light.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
  light.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
  light.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
  light.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
  light.setColor(QPalette::ToolTipText, Qt::black);
  light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  light.setColor(QPalette::HighlightedText, Qt::white);
  light.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
  light.setColor(QPalette::LinkVisited, QColor(0xff, 0x00, 0xff));
  light.setColor(QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    light.setColor(QPalette::Disabled, role, disabled_text);
  light.setColor(QPalette::Disabled, QPalette::Base, window);
  light.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
  return light;
}

QPalette DarkThemePalette() {
  QPalette dark(QColor(0x35, 0x35, 0x35));
  const QColor text(0xe8, 0xe8, 0xe8);
  const QColor base(0x24, 0x24, 0x24);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    dark.setColor(group, QPalette::WindowText, text);
    dark.setColor(group, QPalette::Text, text);
    dark.setColor(group, QPalette::ButtonText, text);
    dark.setColor(group, QPalette::Base, base);
    dark.setColor(group, QPalette::AlternateBase, QColor(0x2e, 0x2e, 0x2e));
    dark.setColor(group, QPalette::ToolTipBase, base);
    dark.setColor(group, QPalette::ToolTipText, text);
    dark.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(group, QPalette::HighlightedText, Qt::white);
    dark.setColor(group, QPalette::Link, QColor(0x6c, 0xb4, 0xff));
  }
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return dark;
}

namespace {

bool ApplyOwnStyleAndPalette() {
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStringLiteral("Fusion"));
  // Always the program's own palette: a theme's may look light at start and still bring dark
  // colours for single roles.
  const bool dark = IsDarkPalette(QApplication::palette());
  const QPalette palette = LightPalette();
  QApplication::setPalette(palette);
  for (const char* class_name : kThemedClasses) QApplication::setPalette(palette, class_name);
  QToolTip::setPalette(palette);
  return dark;
}

// A platform theme refills its class palettes whenever the desktop's theme changes, also just
// after the program starts: each change is answered by the program's own palettes again, once
// the change has been delivered.
class ThemeChangeGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ThemeChange && !m_pending) {
      m_pending = true;
      QTimer::singleShot(0, this, [this] {
        ApplyOwnStyleAndPalette();
        m_pending = false;
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_pending = false;
};

}  // namespace

bool KeepLightPalette() {
  // A platform theme (GTK's, KDE's) may bring a style of its own and palettes for single widget
  // classes (labels, buttons, boxes) beside the application's: under a dark desktop those give
  // light text on the program's light panels. The program draws with Fusion and one palette for
  // every class, so no theme can mix in.
  static ThemeChangeGuard* guard = nullptr;
  if (guard == nullptr) {
    guard = new ThemeChangeGuard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
  }
  return ApplyOwnStyleAndPalette();
}

}  // namespace kombira::ui
