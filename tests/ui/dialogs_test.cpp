#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include "ui/common/qt_prompter.h"
#include "ui/help/about_dialog.h"
#include "ui/settings/price_dialog.h"
#include "ui/settings/receptor_dialog.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

TEST_F(DialogTest, PriceDialog_StepsAndLimits) {
  struct Case {
    double start;
    const char* typed;  // replaces the box's text when not null
    const char* button;
    const char* shown;  // right after the button
    double kept;        // when the dialog closes
  };
  const Case cases[] = {
      {29.95, nullptr, "cmdMas", "30,05", 30.0}, {30.0, nullptr, "cmdMas", "30,00", 30.0},
      {2.5, nullptr, "cmdMenos", "2,40", 2.4},   {0.05, nullptr, "cmdMenos", "0,00", 0.0},
      {0.0, nullptr, "cmdMenos", "0,00", 0.0},   {2.5, "", "cmdMas", "0,10", 0.1},
      {2.5, "..", "cmdMenos", "0,00", 0.0},      {2.5, "2.75", "cmdMas", "2,85", 2.85},
  };
  for (const Case& c : cases) {
    PriceDialog dialog(core::kSpanish, c.start);
    auto* box = dialog.findChild<QLineEdit*>("txtPrecioporApuesta");
    ASSERT_NE(box, nullptr);
    if (c.typed != nullptr) box->setText(c.typed);
    QTest::mouseClick(dialog.findChild<QPushButton*>(c.button), Qt::LeftButton);
    EXPECT_EQ(box->text().toStdString(), c.shown) << c.start << " " << c.button;
    EXPECT_NEAR(dialog.Price(), c.kept, 1e-9) << c.start << " " << c.button;
  }
}

TEST_F(DialogTest, PriceDialog_LeavingTheBoxCorrectsItsText) {
  PriceDialog dialog(core::kEnglish, 2.5);
  EXPECT_EQ(dialog.windowTitle(), "Change Prize");
  auto* box = dialog.findChild<QLineEdit*>("txtPrecioporApuesta");
  EXPECT_EQ(box->text(), "2,50");
  EXPECT_EQ(box->maxLength(), 5);
  box->setText("45");
  dialog.NormalizeText();
  EXPECT_EQ(box->text(), "30,00");
  box->setText(",");
  dialog.NormalizeText();
  EXPECT_EQ(box->text(), "0,00");
  // A second comma is refused at the keyboard.
  box->setText("1,5");
  box->setCursorPosition(3);
  QTest::keyClicks(box, ",x2");
  EXPECT_EQ(box->text(), "1,52");
}

TEST_F(MainWindowTest, PriceDialog_ChangesOnlyTheCostToolTips) {
  for (int n = 1; n <= 7; ++n) ClickNumber(n);
  for (int s = 1; s <= 3; ++s) ClickStar(s);
  Click("imgCalcular");
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<PriceDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("txtPrecioporApuesta")->setText("3");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdVolver"), Qt::LeftButton);
  });
  window->Windows().ChangeBetPrice();
  EXPECT_DOUBLE_EQ(window->State().bet_price, 3.0);
  EXPECT_EQ(Text("txtApuestasReducidas"), "21");
  EXPECT_EQ(Find("txtApuestasReducidas")->toolTip(), "63,00 Euros");
  EXPECT_EQ(Find("txtTOTALReducidasAUX")->toolTip(), "189,00 Euros");
}

TEST_F(DialogTest, ReceptorCode_AcceptsOneToNineHundredNinetyNineThousand) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"1", true},       {"999999", true}, {"000123", true},   {"0", false},
                        {"000000", false}, {"", false},      {"1000000", false}, {"12a", false}};
  for (const Case& c : cases) EXPECT_EQ(ReceptorDialog::IsValidCode(c.text), c.valid) << c.text;

  ReceptorDialog dialog(prompter, core::kSpanish, QString());
  auto* box = dialog.findChild<QLineEdit*>("txtCodigoReceptor");
  box->setText("0");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(prompter.messages.size(), 1u);
  box->setText("004711");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Code(), "4711");
}

TEST_F(DialogTest, About_StarFieldAndWebLink) {
  AboutDialog about(prompter, core::kEnglish);
  about.show();
  EXPECT_EQ(about.windowTitle(), "About ...");
  auto* sky = about.findChild<StarField*>();
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->StarCount(), 151);
  sky->Step();
  auto* link = about.findChild<QLabel*>("lblLinkWeb");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->toolTip(), "Go to " + link->text());
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(prompter.opened.size(), 1u);
  EXPECT_EQ(prompter.opened[0], link->text().toStdString());
}

// The file dialogs show the filter texts as the program words them, and still find bets files
// whatever the letter case of their extension, and files without one under "(*.*)".
TEST_F(DialogTest, FileDialogs_ShowTheFilterTextsAndFindFilesInAnyCase) {
  for (const char* name : {"a.txt", "B.TXT", "c.xml", "sin_extension"}) {
    QFile file(HomeFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString old_folder = QDir::currentPath();
  QDir::setCurrent(Home());
  const std::vector<platform::FileFilter> filters = {{"Ficheros de Apuestas (*.TXT)", "*.TXT"},
                                                     {"Todos los archivos (*.*)", "*.*"}};

  QStringList shown;
  std::vector<QStringList> listed;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    auto* view = dialog->findChild<QListView*>("listView");
    ASSERT_NE(types, nullptr);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    for (int i = 0; i < types->count(); ++i) {
      types->setCurrentIndex(i);
      types->activated(i);
      // The folder is read in the background: wait until the expected count shows up.
      const int expected = i == 0 ? 2 : 4;
      QStringList names;
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
          names << view->model()->index(r, 0, root).data().toString();
        if (names.size() == expected) break;
      }
      names.sort();
      listed.push_back(names);
    }
    dialog->reject();
  });
  QtPrompter prompter;
  EXPECT_FALSE(prompter.AskOpenFile("Abrir Fichero", filters).has_value());
  QDir::setCurrent(old_folder);

  EXPECT_EQ(shown, (QStringList{"Ficheros de Apuestas (*.TXT)", "Todos los archivos (*.*)"}));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], (QStringList{"B.TXT", "a.txt"}));
  EXPECT_EQ(listed[1], (QStringList{"B.TXT", "a.txt", "c.xml", "sin_extension"}));
}

}  // namespace
}  // namespace kombira::ui::testing
