#include "ui/common/captions.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <set>
#include <string>

#include "ui/settings/price_dialog.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using CaptionTest = DialogTest;

// Every registered table names controls its window really has, with a text of the right kind,
// and a text in each language.
TEST_F(CaptionTest, EveryTableNamesControlsOfItsWindow) {
  std::set<std::string> sources;
  for (const CaptionTableEntry& entry : RegisteredCaptionTables()) {
    SCOPED_TRACE(entry.source);
    sources.insert(entry.source);
    EXPECT_FALSE(entry.rows.empty());
    const std::unique_ptr<QWidget> window = entry.make(prompter);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MissingCaptionTargets(window.get(), entry.rows), QStringList());
    for (const CaptionRow& row : entry.rows) {
      EXPECT_STRNE(row.spanish, "") << row.object_name;
      EXPECT_STRNE(row.english, "") << row.object_name;
    }
  }
  // The tables are registered where the windows are built; these must never go missing from
  // the program.
  for (const char* file : {"price_dialog.cpp", "receptor_dialog.cpp", "process_window.cpp"}) {
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [file](const std::string& source) {
      return source.ends_with(std::string("/") + file);
    })) << file;
  }
}

TEST_F(CaptionTest, RowsReachIndexedControlsActionsAndTheWindowTitle) {
  QWidget root;
  root.setObjectName(QStringLiteral("frmPrueba"));
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(&root);
    label->setObjectName(QStringLiteral("lblFila_%1").arg(i));
  }
  auto* other = new QLabel(&root);
  other->setObjectName(QStringLiteral("lblFilaTitulo"));
  auto* action = new QAction(&root);
  action->setObjectName(QStringLiteral("menuSalir"));
  auto* button = new QPushButton(&root);
  button->setObjectName(QStringLiteral("cmdVolver"));
  const CaptionRow rows[] = {
      {"frmPrueba", "Prueba", "Test", CaptionKind::Title},
      {"lblFila_*", "Fila", "Row", CaptionKind::ToolTip},
      {"menuSalir", "Salir", "Exit", CaptionKind::Text},
      {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
  };

  ApplyCaptions(&root, rows, core::kEnglish);
  EXPECT_EQ(root.windowTitle(), QStringLiteral("Test"));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(root.findChild<QLabel*>(QStringLiteral("lblFila_%1").arg(i))->toolTip(),
              QStringLiteral("Row"));
  EXPECT_EQ(other->toolTip(), QString());  // a longer name is not an index
  EXPECT_EQ(action->text(), QStringLiteral("Exit"));
  EXPECT_EQ(button->text(), QStringLiteral("&Back"));

  ApplyCaptions(&root, rows, core::kSpanish);
  EXPECT_EQ(root.windowTitle(), QStringLiteral("Prueba"));
  EXPECT_EQ(button->text(), QStringLiteral("&Volver"));

  const CaptionRow wrong[] = {{"lblFilas", "x", "x", CaptionKind::Text},
                              {"lblNada_*", "x", "x", CaptionKind::Text}};
  EXPECT_EQ(MissingCaptionTargets(&root, wrong),
            QStringList({QStringLiteral("lblFilas"), QStringLiteral("lblNada_*")}));
}

// Switching the language in the main window re-captions the windows it has open.
TEST_F(MainWindowTest, LanguageSwitchRecaptionsOpenWindows) {
  auto* price = new PriceDialog(core::kSpanish, 1.0, window.get());
  price->show();
  EXPECT_EQ(price->windowTitle(), QStringLiteral("Cambiar Precio"));
  window->SetUiLanguage(core::kEnglish);
  EXPECT_EQ(price->windowTitle(), QStringLiteral("Change Prize"));
  EXPECT_EQ(price->findChild<QLabel*>(QStringLiteral("lblPrecio"))->text(),
            QStringLiteral("Prize"));
  window->SetUiLanguage(core::kSpanish);
  EXPECT_EQ(price->windowTitle(), QStringLiteral("Cambiar Precio"));
}

}  // namespace
}  // namespace kombira::ui::testing
