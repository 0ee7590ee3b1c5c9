#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <string>

#include "ui/common/kombira_dialog.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using ClosePolicyTest = DialogTest;

// How each window may be closed when idle: its own button (none for the reduction window, which
// closes itself), Escape, and the close box of the title bar.
struct CloseRow {
  const char* own_button;
  bool escape;
  bool close_box;
};

const std::map<std::string, CloseRow>& ExpectedCloseRules() {
  static const std::map<std::string, CloseRow> rows = {
      {"frmFiltroALTOSBAJOS", {"cmdVolver", true, true}},
      {"frmFiltroDECENAS", {"cmdVolver", true, true}},
      {"frmFiltroDISTANCIAS", {"cmdVolver", true, true}},
      {"frmFiltroGRUPOS", {"cmdVolver", true, true}},
      {"frmFiltroPARESIMPARES", {"cmdVolver", true, true}},
      {"frmFiltroSEGUIDOS", {"cmdVolver", true, true}},
      {"frmFiltroSUMAS", {"cmdVolver", true, true}},
      {"frmFiltroTERMINACIONES", {"cmdVolver", true, true}},
      {"frmFiltroPOSICIONES", {"cmdVolver", true, true}},
      {"frmFiltroGRURELACIONADOS", {"cmdVolver", false, false}},
      {"frmFiltroGRUPOSApuestas", {"cmdVolver", false, false}},
      {"frmFiltroVALORACIONES", {"cmdVolver", false, false}},
      {"frmAciertos", {"cmdVolver", false, false}},
      {"frmEscrutar", {"cmdVolver", false, false}},
      {"frmSorteos", {"cmdVolver", true, true}},
      {"frmPortalConexionSellado", {"cmdSalir", false, false}},
      {"frmGarantiasTOTAL", {"cmdVolver", true, false}},
      {"frmAnalisis", {"cmdVolver", true, false}},
      {"frmVentanaProceso", {nullptr, false, false}},
      {"frmCambiarPrecioApuesta", {"cmdVolver", true, true}},
      {"frmCodigoReceptor", {"cmdCancelar", true, true}},
      {"frmAcercaDe", {nullptr, true, true}},
      {"frmAutor", {"imgVolver", true, false}},
  };
  return rows;
}

enum class Route { OwnButton, Escape, CloseBox };

// Builds the window afresh, tries one way of closing it and tells whether it closed.
bool ClosesBy(const CaptionTableEntry& entry, platform::Prompter& prompter, Route route,
              const char* button) {
  const std::unique_ptr<QWidget> window = entry.make(prompter);
  window->show();
  switch (route) {
    case Route::OwnButton:
      QTest::mouseClick(window->findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton);
      break;
    case Route::Escape:
      QTest::keyClick(window.get(), Qt::Key_Escape);
      break;
    case Route::CloseBox:
      window->close();
      break;
  }
  return !window->isVisible();
}

// Every dialog of the program follows its closing rule, and a window that refuses the close box
// shows none.
TEST_F(ClosePolicyTest, EveryWindowClosesOnlyTheWaysItsRuleAllows) {
  std::set<std::string> seen;
  for (const CaptionTableEntry& entry : RegisteredCaptionTables()) {
    const std::unique_ptr<QWidget> probe = entry.make(prompter);
    const auto* dialog = qobject_cast<const KombiraDialog*>(probe.get());
    if (dialog == nullptr) continue;  // a panel or the main window
    const std::string name = dialog->objectName().toStdString();
    SCOPED_TRACE(name);
    if (!seen.insert(name).second) continue;
    const auto row = ExpectedCloseRules().find(name);
    ASSERT_NE(row, ExpectedCloseRules().end()) << "a new window needs its closing rule here";
    const CloseRow& rule = row->second;
    EXPECT_EQ(static_cast<bool>(dialog->windowFlags() & Qt::WindowCloseButtonHint), rule.close_box);
    if (rule.own_button != nullptr) {
      ASSERT_NE(probe->findChild<QWidget*>(QString::fromLatin1(rule.own_button)), nullptr);
      EXPECT_TRUE(ClosesBy(entry, prompter, Route::OwnButton, rule.own_button));
    }
    EXPECT_EQ(ClosesBy(entry, prompter, Route::Escape, nullptr), rule.escape);
    EXPECT_EQ(ClosesBy(entry, prompter, Route::CloseBox, nullptr), rule.close_box);
  }
  for (const auto& [name, rule] : ExpectedCloseRules()) EXPECT_TRUE(seen.count(name)) << name;
  EXPECT_TRUE(prompter.messages.empty());
}

// While work runs nothing closes a window, whatever its policy, not even its own button.
class BusyDialog : public KombiraDialog {
 public:
  explicit BusyDialog(ClosePolicy policy) : KombiraDialog(nullptr, policy, core::kSpanish) {
    auto* button = new QPushButton(QStringLiteral("Volver"), this);
    connect(button, &QPushButton::clicked, this, [this] { CloseThroughButton(); });
    (new QVBoxLayout(this))->addWidget(button);
  }
  bool busy = true;
  bool Busy() const override { return busy; }

 protected:
  CaptionTable Captions() const override { return {}; }
};

TEST_F(ClosePolicyTest, BusyRefusesEveryWayOfClosing) {
  for (ClosePolicy policy :
       {ClosePolicy::Anyway, ClosePolicy::ButtonOrEscape, ClosePolicy::ButtonOnly}) {
    BusyDialog dialog(policy);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << static_cast<int>(policy);

    dialog.busy = false;
    QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible()) << static_cast<int>(policy);
  }
}

}  // namespace
}  // namespace kombira::ui::testing
