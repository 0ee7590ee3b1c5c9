#include "ui/common/light_palette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <memory>

namespace kombira::ui {

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
             palette.color(QPalette::WindowText).lightness() ||
         palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QPalette LightPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  if (fusion != nullptr) return fusion->standardPalette();
  // Fusion is built into Qt; this is only a guard.
  return QPalette(QColor(0xef, 0xef, 0xef));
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

bool KeepLightPalette() {
  if (!IsDarkPalette(QApplication::palette())) return false;
  const QPalette light = LightPalette();
  QApplication::setPalette(light);
  QToolTip::setPalette(light);
  return true;
}

}  // namespace kombira::ui
