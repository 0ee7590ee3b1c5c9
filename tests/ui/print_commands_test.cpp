// The File menu's print and export commands on the real main window.
#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QTimer>

#include "core/message_catalog.h"
#include "platform/display_locale.h"
#include "print/csv_export.h"
#include "support/command_output.h"
#include "ui/common/ui_common.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

class PrintCommandsTest : public MainWindowTest {
 protected:
  void CalculateSevenNumbersThreeStars() {
    for (int n = 1; n <= 7; ++n) ClickNumber(n);
    for (int s = 1; s <= 3; ++s) ClickStar(s);
    Click("imgCalcular");
    ASSERT_EQ(window->State().counts.total_reduced, 63);
  }
  void Trigger(const char* action) { Find<QAction>(QString::fromLatin1(action))->trigger(); }
};

TEST_F(PrintCommandsTest, ExportsWriteUnderTheSaveNameRule) {
  CalculateSevenNumbersThreeStars();
  prompter.file_answers = {HomeFile("system.txt").toStdString(),
                           HomeFile("system.txt").toStdString()};
  Trigger("menuExportarCsv");
  Trigger("menuExportarPdf");
  EXPECT_TRUE(prompter.messages.empty()) << LastMessage();
  ASSERT_EQ(prompter.proposed_names.size(), 2u);
  EXPECT_EQ(prompter.proposed_names[0], "Sin guardar.csv");
  EXPECT_EQ(prompter.proposed_names[1], "Sin guardar.pdf");

  // The dialog names the separator the file gets.
  const char separator = print::CsvSeparator(platform::DisplayLocale(core::kSpanish));
  EXPECT_NE(prompter.dialog_filters[0][0].description.find(std::string("'") + separator + "'"),
            std::string::npos);
  const QByteArray csv = ReadFile(HomeFile("system.csv"));
  EXPECT_TRUE(csv.startsWith(QByteArray::fromStdString(print::CsvHeader(separator) + "\r\n")));
  EXPECT_EQ(csv.count('\n'), 64);

  const std::string text = kombira::testing::CommandOutput(
      "pdftotext -layout '" + HomeFile("system.pdf").toStdString() + "' - 2>&1");
  EXPECT_NE(text.find("APUESTAS (63)"), std::string::npos) << text;
  EXPECT_NE(text.find("63. 03 04 05 06 07 + 02 03"), std::string::npos) << text;
}

TEST_F(PrintCommandsTest, WithoutBetsNothingIsAskedOrWritten) {
  for (const char* action : {"menuImprimirApuestas", "menuExportarPdf", "menuExportarCsv"}) {
    prompter.messages.clear();
    Trigger(action);
    EXPECT_EQ(LastMessage(), core::Message(core::MessageId::kNoBetsGenerated, core::kSpanish))
        << action;
  }
  EXPECT_TRUE(prompter.dialog_titles.empty());
}

TEST_F(PrintCommandsTest, FailedExportShowsTheReason) {
  CalculateSevenNumbersThreeStars();
  ASSERT_TRUE(QDir(Home()).mkdir("taken.csv"));
  prompter.file_answers = {HomeFile("taken.csv").toStdString()};
  Trigger("menuExportarCsv");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_NE(LastMessage().find("taken.csv"), std::string::npos) << LastMessage();
}

TEST_F(PrintCommandsTest, LargeSystemAsksWithItsPagesAndNoStops) {
  for (int n = 1; n <= 29; ++n) ClickNumber(n);
  ClickStar(1);
  ClickStar(2);
  Click("imgCalcular");
  ASSERT_EQ(window->State().counts.total_reduced, 118755);
  prompter.messages.clear();
  Trigger("menuExportarPdf");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
  EXPECT_NE(LastMessage().find("118.755 apuestas ocupa "), std::string::npos) << LastMessage();
  EXPECT_TRUE(prompter.dialog_titles.empty());  // "No": no save dialog
}

TEST_F(PrintCommandsTest, PrintOpensQtsPreviewInTheWindowsLanguage) {
  CalculateSevenNumbersThreeStars();
  window->SetUiLanguage(core::kEnglish);
  struct Case {
    const char* action;
    QString title;
  };
  const Case cases[] = {{"menuImprimirApuestas", "KOMBIRA - Print tickets"},
                        {"menuImprimirInformes", "KOMBIRA - Print reports"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewTitle([&] { Trigger(c.action); }), c.title);
  }
  EXPECT_TRUE(prompter.messages.empty()) << LastMessage();
}

}  // namespace
}  // namespace kombira::ui::testing
