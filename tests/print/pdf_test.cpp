// The PDF read back with poppler's tools: every bet as text, the page count the layout promises,
// the paper asked for, and writes that fail or stop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <regex>
#include <string>

#include "print/pdf_render.h"
#include "print_fixture.h"
#include "support/command_output.h"

namespace kombira::print {
namespace {

using testing::Bets;
using testing::CalculatedState;

// pdftotext's text with every run of blanks as one space.
std::string PdfText(const std::string& path) {
  const std::string text =
      kombira::testing::CommandOutput("pdftotext -layout '" + path + "' - 2>&1");
  return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

std::string PdfInfo(const std::string& path, const std::string& field) {
  const std::string info = kombira::testing::CommandOutput("pdfinfo '" + path + "' 2>&1");
  std::smatch match;
  if (!std::regex_search(info, match, std::regex(field + ":\\s+([^\\n]*)"))) return info;
  return match[1];
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiApplication(); }
  std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }

 private:
  QTemporaryDir m_dir;
};

TEST_F(PdfTest, ThousandBetsAreTextOnTheCountedPages) {
  const workflow::WorkingState state = CalculatedState(core::kSpanish, Bets(1000));
  files::BaseFileState base;
  base.name = "mil.xml";
  const PrintDocument document =
      BuildBetsDocument(state, base, "13/12/2026", testing::kSpain, std::nullopt);
  const std::string path = PathOf("mil.pdf");
  const files::FileResult written = WritePdf(document, path, Paper::A4, core::kSpanish);
  ASSERT_TRUE(written.ok) << written.message;

  const std::string text = PdfText(path);
  for (int32_t r = 1; r <= 1000; ++r) {
    const std::string line = BetCellText(*document.bets.bets, r, 1);
    ASSERT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
  }
  for (const char* piece :
       {"KOMBIRAMAX - mil.xml", "13/12/2026", "COMBINACIÓN", "REDUCCIÓN", "APUESTAS (1.000)"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  }
  const int pages = PdfPageCount(document, Paper::A4);
  EXPECT_GE(pages, 3);
  EXPECT_LE(pages, 10);  // readable pages of about a hundred bets or more
  EXPECT_EQ(PdfInfo(path, "Pages"), std::to_string(pages));
  EXPECT_NE(text.find("1 / " + std::to_string(pages)), std::string::npos);
  EXPECT_NE(text.find(std::to_string(pages) + " / " + std::to_string(pages)), std::string::npos);
  EXPECT_NE(PdfInfo(path, "Page size").find("A4"), std::string::npos);
}

TEST_F(PdfTest, LetterPaperAndEnglishReport) {
  const PrintDocument document = BuildReportDocument("SUMMARY", "SUMMARY\r\n\r\nTickets : 63\r\n",
                                                     "12/13/2026", core::kEnglish);
  const std::string path = PathOf("summary.pdf");
  ASSERT_TRUE(WritePdf(document, path, Paper::Letter, core::kEnglish).ok);
  EXPECT_NE(PdfInfo(path, "Page size").find("612 x 792"), std::string::npos);
  EXPECT_NE(PdfText(path).find("Tickets : 63"), std::string::npos);
  EXPECT_EQ(PdfInfo(path, "Pages"), "1");
}

TEST_F(PdfTest, StoppedOrFailedWritesKeepTheEarlierFile) {
  const workflow::WorkingState state = CalculatedState(core::kEnglish, Bets(1000));
  const PrintDocument document =
      BuildBetsDocument(state, files::BaseFileState{}, "", testing::kBritain, std::nullopt);
  const std::string path = PathOf("kept.pdf");
  {
    QFile earlier(QString::fromStdString(path));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
  }
  // The user cancels once the second page is reached.
  struct StopAtSecondPage : core::Progress {
    int64_t page = 0;
    void SetStep(int64_t done, int64_t /*total*/) override { page = done; }
    bool StopRequested() override { return page >= 2; }
  } stop_at_second_page;
  const files::FileResult stopped =
      WritePdf(document, path, Paper::A4, core::kEnglish, stop_at_second_page);
  EXPECT_FALSE(stopped.ok);
  EXPECT_NE(stopped.message.find("stopped"), std::string::npos) << stopped.message;
  QFile kept(QString::fromStdString(path));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");

  ASSERT_TRUE(QDir(QFileInfo(kept).absolutePath()).mkdir("folder.pdf"));
  const files::FileResult refused =
      WritePdf(document, PathOf("folder.pdf"), Paper::A4, core::kEnglish);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("folder.pdf"), std::string::npos) << refused.message;
}

}  // namespace
}  // namespace kombira::print
