// Every control a screen reader can land on has a name in the window's language.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "ui/common/captions.h"
#include "ui/common/ui_common.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using AccessibilityTest = DialogTest;

bool IsInteractive(const QAccessibleInterface& node) {
  switch (node.role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::Link:
      return true;
    default:
      return node.state().focusable;
  }
}

// The interactive controls under `node` a screen reader would announce without a name.
void CollectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
  if (node == nullptr || node->state().invisible) return;
  QString name;
  if (QObject* object = node->object()) name = object->objectName();
  const QString here =
      path + QLatin1Char('/') + (name.isEmpty() ? QString::number(node->role(), 16) : name);
  if (IsInteractive(*node) && node->role() != QAccessible::ScrollBar &&
      node->text(QAccessible::Name).trimmed().isEmpty()) {
    unnamed << here;
  }
  for (int i = 0; i < node->childCount(); ++i) CollectUnnamed(node->child(i), here, unnamed);
}

TEST_F(AccessibilityTest, EveryRegisteredWindowNamesItsControls) {
  for (const CaptionTableEntry& entry : RegisteredCaptionTables()) {
    SCOPED_TRACE(entry.source);
    const std::unique_ptr<QWidget> window = entry.make(prompter);
    ASSERT_NE(window, nullptr);
    window->show();
    for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
      // A panel is captioned by its window; here it is captioned on its own.
      if (auto* captioned = dynamic_cast<Retranslatable*>(window.get()))
        captioned->Retranslate(language);
      QStringList unnamed;
      CollectUnnamed(QAccessible::queryAccessibleInterface(window.get()), QString(), unnamed);
      EXPECT_EQ(unnamed, QStringList()) << (language == core::kSpanish ? "es" : "en");
    }
    window->hide();
  }
}

// A control the user acts on with the mouse, which the keyboard must reach as well. A label
// that only names its buddy is not one: the buddy is.
bool TakesInput(QWidget* widget) {
  if (auto* label = qobject_cast<ClickLabel*>(widget)) return label->buddy() == nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return !edit->isReadOnly();
  // Parts of a table: its headers, and its corner button (Ctrl+A in the table does the same).
  if (qobject_cast<QHeaderView*>(widget) != nullptr || widget->inherits("QTableCornerButton"))
    return false;
  return qobject_cast<QAbstractButton*>(widget) != nullptr ||
         qobject_cast<QComboBox*>(widget) != nullptr ||
         qobject_cast<QAbstractItemView*>(widget) != nullptr ||
         qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
         qobject_cast<QTabBar*>(widget) != nullptr;
}

// Where Tab stops once for several controls the arrows then move between: the radio buttons of
// one exclusive group, a row of like controls named "name_N" (a grid, a line of toggles).
QString TabStopOf(QWidget* widget) {
  // A control that hands its focus on is reached with the control it hands it to.
  while (widget->focusProxy() != nullptr) widget = widget->focusProxy();
  if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->autoExclusive()) {
    const QObject* group = radio->group() != nullptr ? static_cast<const QObject*>(radio->group())
                                                     : radio->parentWidget();
    return QStringLiteral("radio@%1").arg(reinterpret_cast<quintptr>(group));
  }
  static const QRegularExpression indexed(QStringLiteral("^(.+)_\\d+$"));
  const QRegularExpressionMatch match = indexed.match(widget->objectName());
  if (match.hasMatch() && !(widget->focusPolicy() & Qt::TabFocus)) return match.captured(1) + "_N";
  return QStringLiteral("widget@%1").arg(reinterpret_cast<quintptr>(widget));
}

// Presses Tab from the window's first focus until the focus comes round again, and returns the
// tab stops of the controls it met (a control that keeps Tab to itself ends the walk early).
QSet<QString> WalkWithTab(QWidget* window) {
  QSet<QString> reached;
  window->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window, Qt::Key_Tab);
  QWidget* first = QApplication::focusWidget();
  QWidget* current = first;
  for (int step = 0; step < 1000 && current != nullptr; ++step) {
    reached.insert(TabStopOf(current));
    if (qobject_cast<QRadioButton*>(current) == nullptr) {
      static const QRegularExpression indexed(QStringLiteral("^(.+)_\\d+$"));
      const QRegularExpressionMatch match = indexed.match(current->objectName());
      if (match.hasMatch()) reached.insert(match.captured(1) + "_N");
    }
    QTest::keyClick(current, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == first || next == current) break;
    current = next;
  }
  return reached;
}

// Keyboard-only use: Tab reaches every enabled control of every window, and leaves each one.
TEST_F(AccessibilityTest, TabReachesEveryControlOfEveryWindow) {
  for (const CaptionTableEntry& entry : RegisteredCaptionTables()) {
    SCOPED_TRACE(entry.source);
    const std::unique_ptr<QWidget> window = entry.make(prompter);
    ASSERT_NE(window, nullptr);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QSet<QString> reached = WalkWithTab(window.get());
    QStringList missed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!TakesInput(widget) || !widget->isVisibleTo(window.get()) || !widget->isEnabled())
        continue;
      if (!reached.contains(TabStopOf(widget))) missed << widget->objectName();
    }
    EXPECT_EQ(missed, QStringList());
    window->hide();
  }
}

}  // namespace
}  // namespace kombira::ui::testing

namespace kombira::ui::testing {
namespace {

// A control that shows no caption is named by its buddy label or its tool tip; an
// AccessibleName row wins; "%1"/"%2" give a row of controls their own names.
TEST_F(AccessibilityTest, CaptionsNameControlsThatShowNoCaption) {
  QWidget root;
  auto* label = new QLabel(&root);
  label->setObjectName(QStringLiteral("lblTitPrecio"));
  auto* price = new QLineEdit(&root);
  price->setObjectName(QStringLiteral("txtPrecio"));
  label->setBuddy(price);
  auto* image = new QToolButton(&root);
  image->setObjectName(QStringLiteral("imgBorrar"));
  auto* named = new QToolButton(&root);
  named->setObjectName(QStringLiteral("imgAbrir"));
  auto* button = new QPushButton(&root);
  button->setObjectName(QStringLiteral("cmdVolver"));
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLineEdit(&root);
    box->setObjectName(QStringLiteral("txtSuma_%1").arg(i));
  }
  const CaptionRow rows[] = {
      {"lblTitPrecio", "&Precio :", "&Prize :", CaptionKind::Text},
      {"imgBorrar", "Borra todo", "Clear all", CaptionKind::ToolTip},
      {"imgAbrir", "Abrir un fichero de apuestas", "Open a tickets file", CaptionKind::ToolTip},
      {"imgAbrir", "Abrir", "Open", CaptionKind::AccessibleName},
      {"cmdVolver", "Volver", "Back", CaptionKind::Text},
      {"cmdVolver", "Vuelve a la ventana principal", "Back to the main window",
       CaptionKind::ToolTip},
      {"txtSuma_*", "Suma %2", "Sum %2", CaptionKind::AccessibleName},
  };
  const struct {
    core::UiLanguage language;
    const char* price;
    const char* image;
    const char* named;
    const char* second_sum;
  } cases[] = {{core::kSpanish, "Precio", "Borra todo", "Abrir", "Suma 2"},
               {core::kEnglish, "Prize", "Clear all", "Open", "Sum 2"}};
  for (const auto& c : cases) {
    ApplyCaptions(&root, rows, c.language);
    EXPECT_EQ(price->accessibleName(), QString::fromUtf8(c.price));
    EXPECT_EQ(image->accessibleName(), QString::fromUtf8(c.image));
    EXPECT_EQ(named->accessibleName(), QString::fromUtf8(c.named));
    EXPECT_EQ(root.findChild<QLineEdit*>(QStringLiteral("txtSuma_1"))->accessibleName(),
              QString::fromUtf8(c.second_sum));
  }
  // A button with a text is named by it, not by its tool tip.
  EXPECT_EQ(button->accessibleName(), QString());
}

QString SpokenName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The grids, the filters and the bets list say their state, and follow the language.
TEST_F(MainWindowTest, ScreenReadersHearTheStateInTheWindowsLanguage) {
  for (int number : {3, 8, 12, 17, 27, 34, 45}) ClickNumber(number);
  for (int star : {2, 7}) ClickStar(star);
  Find<QCheckBox>("chkFiltros_4")->setChecked(true);
  ASSERT_EQ(window->Calculate(), workflow::CalculationOutcome::Completed);
  auto* bets = Find<QTableView>("tblApuestas");
  const QModelIndex star_cell = bets->model()->index(0, 6);
  const struct {
    const char* flag;
    const char* picked;
    const char* unpicked;
    const char* star;
    const char* filter;
    const char* cell;
  } cases[] = {
      {"imgEspana", "número 17, elegido", "número 18", "estrella 7, elegida",
       "5.Pares e Impares, apuestas eliminadas: ", "apuesta 1, estrella 7"},
      {"imgInglaterra", "number 17, selected", "number 18", "star 7, selected",
       "5.Odd & Even numbers, tickets eliminated: ", "ticket 1, star 7"},
  };
  for (const auto& c : cases) {
    Click(QString::fromLatin1(c.flag));
    EXPECT_EQ(SpokenName(Find("lblNumero_16")), QString::fromUtf8(c.picked));
    EXPECT_EQ(SpokenName(Find("lblNumero_17")), QString::fromUtf8(c.unpicked));
    EXPECT_EQ(SpokenName(Find("lblEstrella_6")), QString::fromUtf8(c.star));
    EXPECT_TRUE(SpokenName(Find("chkFiltros_4")).startsWith(QString::fromUtf8(c.filter)))
        << SpokenName(Find("chkFiltros_4")).toStdString();
    EXPECT_EQ(star_cell.data(Qt::AccessibleTextRole).toString(), QString::fromUtf8(c.cell));
  }
  ClickNumber(17);
  EXPECT_EQ(SpokenName(Find("lblNumero_16")), QStringLiteral("number 17"));
}

}  // namespace
}  // namespace kombira::ui::testing
