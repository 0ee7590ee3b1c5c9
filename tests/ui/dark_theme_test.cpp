// The program under a dark desktop theme: it keeps its light palette, and every text of the main
// window's panels stays readable.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QToolTip>
#include <cmath>

#include "ui/common/light_palette.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

// The program's own light palette, whatever the desktop gave: dark, or light with its accent.
TEST(LightPaletteTest, AlwaysTheProgramsOwnLightPalette) {
  EnsureApplication();
  QPalette accented = LightPalette();
  accented.setColor(QPalette::Highlight, QColor(0xe6, 0x4a, 0x19));
  const struct {
    const char* name;
    QPalette palette;
    bool replaced;
  } cases[] = {
      {"dark theme", DarkThemePalette(), true},
      {"light theme with its own accent", accented, false},
  };
  const QPalette before = QApplication::palette();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::setPalette(c.palette);
    EXPECT_EQ(KeepLightPalette(), c.replaced);
    EXPECT_FALSE(IsDarkPalette(QApplication::palette()));
    EXPECT_FALSE(IsDarkPalette(QToolTip::palette()));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
              LightPalette().color(QPalette::Highlight));
    EXPECT_EQ(QApplication::palette("QLabel").color(QPalette::WindowText),
              LightPalette().color(QPalette::WindowText));
  }
  QApplication::setPalette(before);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double RelativeLuminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of `rect` have in the picture: what the text is drawn on.
QColor BackgroundOf(const QImage& picture, const QRect& rect) {
  QHash<QRgb, int> counts;
  const QRect inside = rect.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      ++counts[picture.pixel(x, y) | 0xff000000];
  QRgb most = 0;
  int most_count = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most_count) {
      most = it.key();
      most_count = it.value();
    }
  }
  return QColor::fromRgb(most);
}

// The widget classes a platform theme such as GTK's or KDE's gives dark palettes of their own.
constexpr const char* kThemedClasses[] = {
    "QLabel",    "QAbstractButton",   "QCheckBox",   "QRadioButton", "QLineEdit",
    "QComboBox", "QAbstractItemView", "QHeaderView", "QMenuBar"};

// Under a dark theme: Qt's Fusion style with a dark palette, as a desktop gives it.
class DarkThemeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    m_palette = QApplication::palette();
    m_style = QApplication::style()->name();
    ApplyTheme();
    ASSERT_TRUE(KeepLightPalette());
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setStyle(m_style);
    QApplication::setPalette(m_palette);
    for (const char* name : kThemedClasses) QApplication::setPalette(m_palette, name);
  }
  virtual void ApplyTheme() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkThemePalette());
  }

  // Calculates, then measures every shown text against what is drawn under it.
  void CheckEveryTextIsReadable();

  struct Text {
    QString what;
    QColor foreground;
    QRect rect;  // in the window
  };

  // Every enabled, shown text of the window: labels, buttons, boxes and the bets list's cells.
  std::vector<Text> ShownTexts() {
    std::vector<Text> texts;
    const auto add = [&](QWidget* widget, const QString& text, QPalette::ColorRole role,
                         const QRect& rect) {
      if (text.trimmed().isEmpty() || !widget->isVisibleTo(window.get()) || !widget->isEnabled())
        return;
      texts.push_back({widget->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"'),
                       widget->palette().color(role), rect});
    };
    const auto in_window = [&](QWidget* widget, const QRect& rect) {
      return QRect(widget->mapTo(window.get(), rect.topLeft()), rect.size());
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      const QRect whole = in_window(widget, widget->rect());
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        add(label, label->text(), label->foregroundRole(), whole);
      } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        add(edit, edit->text(), QPalette::Text, whole);
      } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        add(box, box->currentText(), box->foregroundRole(), whole);
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        add(button, button->text(), button->foregroundRole(), whole);
      } else if (auto* table = qobject_cast<QTableView*>(widget)) {
        QWidget* cells = table->viewport();
        for (int row = 0; row < table->model()->rowCount() && row < 8; ++row) {
          for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QModelIndex index = table->model()->index(row, column);
            add(cells, index.data().toString(), QPalette::Text,
                in_window(cells, table->visualRect(index)));
          }
        }
      }
    }
    return texts;
  }

 private:
  QPalette m_palette;
  QString m_style;
};

// The star labels keep the pink and red digits of the program's grids: they are not measured.
bool KeepsItsOwnColours(const QString& what) {
  return what.startsWith(QLatin1String("lblEstrella_"));
}

// Under a platform theme (GTK's with Adwaita dark, KDE's Breeze dark): a style of its own, and
// dark palettes for single widget classes beside the application's.
class PlatformDarkThemeTest : public DarkThemeTest {
 protected:
  void ApplyTheme() override {
    QApplication::setStyle(QStringLiteral("Windows"));
    const QPalette dark = DarkThemePalette();
    QApplication::setPalette(dark);
    for (const char* name : kThemedClasses) QApplication::setPalette(dark, name);
  }
};

TEST_F(DarkThemeTest, EveryTextOfThePanelsIsReadable) { CheckEveryTextIsReadable(); }

TEST_F(PlatformDarkThemeTest, EveryTextOfThePanelsIsReadable) { CheckEveryTextIsReadable(); }

void DarkThemeTest::CheckEveryTextIsReadable() {
  for (int number : {3, 8, 12, 19, 27, 34, 45}) ClickNumber(number);
  for (int star : {2, 7}) ClickStar(star);
  ASSERT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  // Large enough that no panel is scrolled out of sight.
  window->resize(1800, 1200);
  QTest::qWait(50);
  const QImage picture = window->grab().toImage();

  const std::vector<Text> texts = ShownTexts();
  EXPECT_GT(texts.size(), 100u);
  bool cells = false;
  for (const Text& text : texts) {
    if (KeepsItsOwnColours(text.what)) continue;
    EXPECT_TRUE(picture.rect().contains(text.rect)) << text.what.toStdString();
    cells = cells || text.what.startsWith(QLatin1String("qt_scrollarea_viewport"));
    const QColor background = BackgroundOf(picture, text.rect);
    EXPECT_GE(ContrastRatio(text.foreground, background), 4.5)
        << text.what.toStdString() << ": " << text.foreground.name().toStdString() << " on "
        << background.name().toStdString();
  }
  EXPECT_TRUE(cells) << "the bets list was not measured";
}

}  // namespace
}  // namespace kombira::ui::testing
