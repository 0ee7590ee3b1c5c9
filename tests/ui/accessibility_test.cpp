// Every control a screen reader can land on has a name in the window's language.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include "ui/common/captions.h"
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
