#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/filters/count_picker.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/number_grid.h"
#include "ui/filters/page_navigator.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

class FilterFrameworkTest : public ProgramDirectoryTest {};

using Flags = filters::CountFlags;

// The picker changes only the counts from PickerMin to PickerMax; "all" and "none" keep to that
// range too, and the caller's summary lists what is accepted.
TEST_F(FilterFrameworkTest, Picker_ChangesOnlyItsRange) {
  struct Case {
    int min;
    int max;
    Flags start;
    std::vector<QString> clicks;  // lblAciertos_c, imgTodos, imgNinguno
    Flags expected;
    const char* summary;
  };
  const Case cases[] = {
      {0, 5, {}, {"lblAciertos_0", "lblAciertos_2", "lblAciertos_5"}, {1, 0, 1, 0, 0, 1}, "0,2,5"},
      // With PickerMin 1 the count 0 keeps its flag, set or not.
      {1, 5, {1, 0, 0, 0, 0, 0}, {"lblAciertos_0", "lblAciertos_1"}, {1, 1, 0, 0, 0, 0}, "0,1"},
      {1, 5, {}, {"lblAciertos_0", "imgTodos"}, {0, 1, 1, 1, 1, 1}, "1,2,3,4,5"},
      {1, 5, {1, 1, 0, 1, 0, 0}, {"imgNinguno"}, {1, 0, 0, 0, 0, 0}, "0"},
      {0, 5, {0, 1, 0, 0, 0, 0}, {"lblAciertos_1"}, {}, ""},
  };
  for (const Case& c : cases) {
    CountPicker picker(core::kSpanish, c.min, c.max, c.start);
    picker.show();
    for (const QString& name : c.clicks)
      QTest::mouseClick(picker.findChild<QWidget*>(name), Qt::LeftButton);
    Flags result{};
    for (size_t i = 0; i < 6; ++i) result[i] = picker.Selection()[i];
    EXPECT_EQ(result, c.expected) << c.summary;
    EXPECT_EQ(CountSummary(result), QString::fromLatin1(c.summary));
    EXPECT_EQ(picker.findChild<QLabel*>("lblAciertos_0")->isEnabled(), c.min == 0);
  }
}

// Shown modally: only cmdVolver closes it (Escape and the close box do not), and the result goes
// back into the caller's flags.
TEST_F(FilterFrameworkTest, Picker_ClosesOnlyThroughBack) {
  Flags flags{0, 0, 1, 0, 0, 0};
  bool escape_kept_it_open = false;
  QTimer::singleShot(0, [&] {
    auto* picker = qobject_cast<CountPicker*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "SUCCESSES");
    EXPECT_EQ(picker->findChild<QToolButton*>("imgTodos")->toolTip(), "Select all");
    QTest::mouseClick(picker->findChild<QLabel*>("lblAciertos_4"), Qt::LeftButton);
    QTest::keyClick(picker, Qt::Key_Escape);
    picker->close();
    escape_kept_it_open = picker->isVisible();
    QTest::mouseClick(picker->findChild<QPushButton*>("cmdVolver"), Qt::LeftButton);
  });
  EditCountsWithPicker(nullptr, core::kEnglish, 0, 5, flags);
  EXPECT_TRUE(escape_kept_it_open);
  EXPECT_EQ(flags, (Flags{0, 0, 1, 0, 1, 0}));
}

// Only selected numbers can be chosen; a click stores all fifty flags at once; a stored number
// that is no longer selected is dropped from the setting when the grid shows it.
TEST_F(FilterFrameworkTest, NumberGrid_StoresAndDropsNumbersOutsideTheSelection) {
  std::array<bool, 51> selected{};
  for (int n : {3, 7, 12, 40}) selected[static_cast<size_t>(n)] = true;
  filters::NumberFlags setting{};
  setting[2] = 1;   // 3: selected
  setting[4] = 1;   // 5: not selected any more
  setting[49] = 1;  // 50: not selected any more

  NumberGrid grid(QStringLiteral("lblNumero_G2"), 10);
  QSignalSpy edited(&grid, &NumberGrid::edited);
  QSignalSpy cleared(&grid, &NumberGrid::cleared);
  grid.SetSelectable(selected);
  grid.Show(&setting);
  filters::NumberFlags expected{};
  expected[2] = 1;
  EXPECT_EQ(setting, expected);
  EXPECT_FALSE(grid.findChild<QLabel*>("lblNumero_G2_4")->isEnabled());
  EXPECT_TRUE(grid.findChild<QLabel*>("lblNumero_G2_6")->isEnabled());

  grid.show();
  QTest::mouseClick(grid.findChild<QLabel*>("lblNumero_G2_6"), Qt::LeftButton);   // 7 on
  QTest::mouseClick(grid.findChild<QLabel*>("lblNumero_G2_10"), Qt::LeftButton);  // 11: off
  QTest::mouseClick(grid.findChild<QLabel*>("lblNumero_G2_2"), Qt::LeftButton);   // 3 off
  expected = {};
  expected[6] = 1;
  EXPECT_EQ(setting, expected);
  EXPECT_EQ(edited.count(), 2);
  EXPECT_EQ(grid.findChild<QLabel*>("lblNumero_G2_6")->property("chosen"), QVariant(true));

  // Another setting: the grid now stores there and leaves the first alone.
  filters::NumberFlags other{};
  grid.Show(&other);
  grid.Toggle(40);
  EXPECT_EQ(other[39], 1);
  EXPECT_EQ(setting, expected);
  grid.Clear();
  EXPECT_EQ(other, filters::NumberFlags{});
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_EQ(edited.count(), 3);
}

TEST_F(FilterFrameworkTest, PageNavigator_ButtonsKeysAndTypedPage) {
  QWidget dialog;
  auto* navigator = new PageNavigator(50, &dialog);
  auto* focus = new QLineEdit(&dialog);
  navigator->Retranslate(core::kEnglish);
  QSignalSpy changed(navigator, &PageNavigator::pageChanged);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  focus->setFocus();
  auto* previous = dialog.findChild<QPushButton*>("cmdMENOSBloque");
  auto* next = dialog.findChild<QPushButton*>("cmdMASBloque");
  auto* box = dialog.findChild<QLineEdit*>("txtPagina");
  EXPECT_FALSE(previous->isEnabled());
  EXPECT_EQ(dialog.findChild<QLabel*>("lblPaginas")->text(), "of 50");

  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(navigator->Page(), 2);
  QTest::keyClick(focus, Qt::Key_PageDown);
  EXPECT_EQ(navigator->Page(), 3);
  QTest::keyClick(focus, Qt::Key_PageUp);
  EXPECT_EQ(navigator->Page(), 2);
  EXPECT_EQ(box->text(), "2");

  // A typed page; Enter goes there. Letters are refused, a page beyond the last is corrected.
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "4x7");
  EXPECT_EQ(box->text(), "47");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(navigator->Page(), 47);
  box->selectAll();
  QTest::keyClicks(box, "99");
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_EQ(navigator->Page(), 50);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(box->text(), "50");
  QTest::keyClick(focus, Qt::Key_PageDown);  // nothing beyond the last page
  EXPECT_EQ(changed.count(), 5);

  navigator->SetPage(1);  // the dialog's own page: not reported
  EXPECT_EQ(changed.count(), 5);
  EXPECT_FALSE(previous->isEnabled());
}

// A dialog that closes only through cmdVolver and refuses to close while its box is empty.
class BackOnlyDialog : public FilterDialog {
 public:
  explicit BackOnlyDialog(const FilterDialogContext& context)
      : FilterDialog(filters::kRatingsFilter, context, ClosePolicy::ButtonOnly) {
    setObjectName(QStringLiteral("frmPrueba"));
    m_box = NumberBox(QStringLiteral("txtPrueba"), 2);
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_box);
    SetContent(layout);
    Finish();
  }
  int stores = 0;

 protected:
  CaptionTable Captions() const override { return kRows; }
  void ReadStores() override { m_box->setText(QStringLiteral("1")); }
  std::optional<std::string> CheckSettings() override {
    if (m_box->text().isEmpty()) return std::string("ERROR: vacío");
    return std::nullopt;
  }
  void StoreSettings() override { ++stores; }

 private:
  static constexpr CaptionRow kRows[] = {{"frmPrueba", "PRUEBA", "TEST", CaptionKind::Title}};
  QLineEdit* m_box;
};

TEST_F(FilterFrameworkTest, Dialog_ClosesOnlyThroughBackAndAfterItsChecks) {
  workflow::WorkingState state;
  kombira::testing::FakePrompter prompter;
  BackOnlyDialog dialog(FilterDialogContext{state, prompter, nullptr});
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "PRUEBA");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.stores, 0);

  // A typed key turns the filter on; the failed check keeps the dialog open and stores nothing.
  auto* box = dialog.findChild<QLineEdit*>("txtPrueba");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_TRUE(state.filters.IsActive(filters::kRatingsFilter));
  QTest::mouseClick(dialog.findChild<QPushButton*>("cmdVolver"), Qt::LeftButton);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(prompter.messages[0].text, "ERROR: vacío");
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.stores, 0);

  QTest::keyClicks(box, "7");
  EXPECT_TRUE(dialog.CloseThroughBack());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.stores, 1);
  EXPECT_EQ(prompter.messages.size(), 1u);
}

}  // namespace
}  // namespace kombira::ui::testing
