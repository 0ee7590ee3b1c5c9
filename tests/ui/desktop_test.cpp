// The program as a desktop citizen: Qt's own texts in the user's language, the window's memory
// of itself, and files handed over by the desktop.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "ui/common/qt_prompter.h"
#include "ui/common/window_memory.h"
#include "ui/main/desktop_files.h"
#include "ui/main/start_options.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using workflow::BaseMode;

// The caption of a standard button without its access-key marker.
QString ButtonText(QMessageBox& box, QMessageBox::StandardButton which) {
  QAbstractButton* button = box.button(which);
  return button == nullptr ? QStringLiteral("<none>") : button->text().remove(QLatin1Char('&'));
}

// The caption beside the folder list of Qt's own file dialog.
QString LookInCaption(const QFileDialog& dialog) {
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  return label == nullptr ? QStringLiteral("<none>") : label->text();
}

TEST_F(MainWindowTest, QuestionBoxesSpeakTheWindowsLanguage) {
  QtPrompter real_prompter(window.get());
  Click("imgEspana");
  {
    const auto box = real_prompter.BuildQuestionBox("KOMBIRA", "¿Seguro?");
    EXPECT_EQ(ButtonText(*box, QMessageBox::Yes), QString::fromUtf8("Sí"));
    EXPECT_EQ(ButtonText(*box, QMessageBox::No), "No");
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->windowTitle(), "KOMBIRA");
  }
  Click("imgInglaterra");
  {
    const auto box = real_prompter.BuildQuestionBox("KOMBIRA", "Sure?");
    EXPECT_EQ(ButtonText(*box, QMessageBox::Yes), "Yes");
    EXPECT_EQ(ButtonText(*box, QMessageBox::No), "No");
  }
  const auto english_dialog = real_prompter.BuildFileDialog("Open", {}, /*save=*/false);
  const QString look_in = LookInCaption(*english_dialog);
  // Back to Spanish: the translations come back, for the file dialogs too.
  Click("imgEspana");
  const auto box = real_prompter.BuildQuestionBox("KOMBIRA", "¿Seguro?");
  EXPECT_EQ(ButtonText(*box, QMessageBox::Yes), QString::fromUtf8("Sí"));
  const auto spanish_dialog = real_prompter.BuildFileDialog("Abrir", {}, /*save=*/false);
  EXPECT_EQ(look_in, "Look in:");
  EXPECT_EQ(LookInCaption(*spanish_dialog), "Ver en:");
}

TEST_F(MainWindowTest, QuestionBoxAnswersWithoutBlockingWhenClosedByItsButtons) {
  QtPrompter real_prompter(window.get());
  // The real box runs modally; a timer presses "Sí" once it shows.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(real_prompter.AskYesNo("KOMBIRA", "¿Seguro?"));
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  EXPECT_FALSE(real_prompter.AskYesNo("KOMBIRA", "¿Seguro?"));  // Escape is "No"
}

TEST_F(MainWindowTest, WindowKeepsItsSizeBetweenRunsOutsideTheSettingsFile) {
  window->resize(700, 520);
  ASSERT_TRUE(window->close());
  window.reset();

  EXPECT_TRUE(QFile::exists(HomeFile("kombiramax.ini")));
  EXPECT_FALSE(QFile::exists(HomeFile("KOMBIRA_CONFIG.txt")));
  window = std::make_unique<MainWindow>(prompter);
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(700, 520));
}

TEST_F(ProgramDirectoryTest, FileDialogsStartInTheFolderOfTheLastChosenFile) {
  QtPrompter real_prompter;
  const QString folder = QDir(Home()).filePath("bases");
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(LastDialogFolder().isEmpty());

  RememberDialogFolder(QDir(folder).filePath("week.xml"));
  EXPECT_EQ(LastDialogFolder(), folder);
  for (bool save : {false, true}) {
    const auto dialog = real_prompter.BuildFileDialog("Abrir", {{"Todos (*.*)", "*.*"}}, save);
    EXPECT_EQ(dialog->directory().absolutePath(), folder) << save;
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));  // speaks our language
  }
  // A folder removed since is forgotten rather than shown empty.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  EXPECT_TRUE(LastDialogFolder().isEmpty());
  EXPECT_TRUE(OpenUserSettings()->fileName().startsWith(Home()));
}

// An open that gives no bets (a damaged or missing bets file) says why and leaves the base
// source, the grids and the saved flag as they were.
TEST_F(MainWindowTest, DesktopFile_FailedImportChangesNothing) {
  for (int n : {4, 9, 16, 25, 36}) ClickNumber(n);
  ClickStar(5);
  const QString damaged = HomeFile("damaged.ARN");
  WriteFile(damaged, "KOMBIRA not a bets file\r\n");
  for (const QString& path : {damaged, HomeFile("missing.ARN"), HomeFile("missing.txt")}) {
    SCOPED_TRACE(path.toStdString());
    prompter.messages.clear();
    prompter.yes_no_answers = {true};  // the picked numbers may go
    window->Files().OpenDesktopFile(path);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
    EXPECT_NE(LastMessage().find(path.toStdString()), std::string::npos) << LastMessage();
    EXPECT_EQ(window->State().base_mode, BaseMode::FromZero);
    EXPECT_TRUE(Find<QRadioButton>("optBase_0")->isChecked());
    EXPECT_TRUE(Find("cmdDesdeFichero")->isHidden());
    EXPECT_EQ(SelectedNumbers(), (std::vector<int>{4, 9, 16, 25, 36}));
    EXPECT_TRUE(window->State().star_selected[5]);
    EXPECT_TRUE(Find("lblNumero_0")->isEnabled());
  }
}

TEST_F(MainWindowTest, DesktopFile_BaseOpensAndBetsFileImports) {
  for (int n : {4, 9, 16, 25, 36}) ClickNumber(n);
  ClickStar(5);
  ClickStar(12);
  const QString base = HomeFile("week.xml");
  prompter.file_answers = {base.toStdString()};
  window->Files().SaveBase();
  ASSERT_TRUE(QFile::exists(base));
  ClickNumber(4);  // unsaved now

  // The unsaved base is asked about first, as in the menu; "No" keeps it.
  window->Files().OpenDesktopFile(base);
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Question);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{9, 16, 25, 36}));
  prompter.yes_no_answers = {true};
  window->Files().OpenDesktopFile(base);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int>{4, 9, 16, 25, 36}));
  EXPECT_EQ(Text("txtFicheroBASE"), "week.xml");

  const QString bets = HomeFile("BETS.ARN.txt");
  WriteFile(bets, "01020304050607\r\n0102030408 0607\r\n");
  prompter.yes_no_answers = {true};  // the picked numbers go
  window->Files().OpenDesktopFile(bets);
  EXPECT_EQ(window->State().base_mode, BaseMode::FromFile);
  EXPECT_EQ(window->State().imported_count, 2);
  EXPECT_EQ(Text("txtFicheroASCII"), "BETS.ARN.txt");

  const std::size_t shown = prompter.messages.size();
  window->Files().OpenDesktopFile(HomeFile("picture.png"));
  ASSERT_EQ(prompter.messages.size(), shown + 1);
  EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Error);
  EXPECT_NE(LastMessage().find("picture.png"), std::string::npos) << LastMessage();
  EXPECT_EQ(window->State().imported_count, 2);
}

TEST_F(MainWindowTest, DroppedBetsFileIsImported) {
  const QString bets = HomeFile("dropped.txt");
  WriteFile(bets, "01020304050607\r\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(bets)});
  const QPoint centre = window->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  QApplication::processEvents();
  EXPECT_EQ(window->State().imported_count, 1);
  EXPECT_EQ(Find("txtFicheroASCII")->toolTip(), bets);

  // Two files at once, or a file of another kind, are refused at the door.
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile(bets), QUrl::fromLocalFile(HomeFile("b.xml"))});
  QDragEnterEvent refused(centre, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
  refused.setAccepted(false);
  QApplication::sendEvent(window.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST(DesktopFiles, KindsAndDrops) {
  const struct {
    const char* path;
    DesktopFileKind kind;
  } cases[] = {
      {"/b/week.xml", DesktopFileKind::BaseXml}, {"/b/WEEK.XML", DesktopFileKind::BaseXml},
      {"/b/a.txt", DesktopFileKind::BetsFile},   {"/b/A.ASC", DesktopFileKind::BetsFile},
      {"/b/a.ARN", DesktopFileKind::BetsFile},   {"/b/a.arn", DesktopFileKind::BetsFile},
      {"/b/a.pdf", DesktopFileKind::Unknown},    {"/b/xml", DesktopFileKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfDesktopFile(c.path), c.kind) << c.path;

  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
  EXPECT_TRUE(DroppedFile(&remote).isEmpty());
  QMimeData text;
  text.setText(QStringLiteral("/b/a.txt"));
  EXPECT_TRUE(DroppedFile(&text).isEmpty());
  EXPECT_TRUE(DroppedFile(nullptr).isEmpty());
}

TEST(StartOptions, HelpAndVersionAreFoundBeforeAnyFile) {
  const struct {
    std::vector<const char*> args;
    InfoRequest request;
  } cases[] = {
      {{"kombiramax"}, InfoRequest::None},
      {{"kombiramax", "week.xml"}, InfoRequest::None},
      {{"kombiramax", "--help"}, InfoRequest::Help},
      {{"kombiramax", "-h"}, InfoRequest::Help},
      {{"kombiramax", "week.xml", "--version"}, InfoRequest::Version},
      {{"kombiramax", "-v", "--help"}, InfoRequest::Version},
      {{"kombiramax", "--", "--help"}, InfoRequest::None},  // a file named --help
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InfoRequestOf(static_cast<int>(c.args.size()), c.args.data()), c.request)
        << c.args.size() << " arguments";
  }
  EXPECT_NE(StartHelpText(core::kSpanish).find("Uso: kombiramax [FICHERO]"), std::string::npos);
  EXPECT_NE(StartHelpText(core::kEnglish).find("--version"), std::string::npos);
}

}  // namespace
}  // namespace kombira::ui::testing
