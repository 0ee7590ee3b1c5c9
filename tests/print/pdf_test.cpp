// The PDF read back with poppler's tools: every bet as text, the page count the layout promises,
// the paper asked for, and writes that fail or stop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "print/check_document.h"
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

// One word of `pdftotext -bbox`: its text and box in points.
struct Word {
  std::string text;
  double x_min, y_min, x_max, y_max;
};

std::vector<Word> PdfWords(const std::string& path) {
  const std::string html =
      kombira::testing::CommandOutput("pdftotext -bbox -f 1 -l 1 '" + path + "' - 2>&1");
  const std::regex word_pattern(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
      "([^<]*)</word>");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word_pattern);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

// Pictures of first pages go to KOMBIRA_PRINT_PICTURES when it names a folder.
void Picture(const std::string& pdf, const std::string& name) {
  const QByteArray folder = qgetenv("KOMBIRA_PRINT_PICTURES");
  if (folder.isEmpty()) return;
  kombira::testing::CommandOutput("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                                  folder.toStdString() + "/" + name + "'");
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiApplication(); }
  std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
  std::string PathOf(const std::string& name) const { return PathOf(name.c_str()); }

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

// Fifty numbers wrap onto a second line instead of losing the last ones; a long base name gives
// way to the date; the title copies as typed (no "fi" ligature); the bets stand in the middle.
TEST_F(PdfTest, HeaderWrapsLongLinesAndKeepsTitleTextPlain) {
  struct Case {
    std::string base_name;
    core::UiLanguage language;
    std::string title_end;  // how the title ends on paper
  };
  const Case cases[] = {
      {"filtros.xml", core::kSpanish, "filtros.xml"},
      {"sistema de la semana con los cincuenta números y los filtros de siempre, otra vez.xml",
       core::kSpanish, "vez.xml"},
      {files::kUnsavedBaseName, core::kEnglish, "base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base_name);
    workflow::WorkingState state = CalculatedState(c.language, Bets(200));
    for (int n = 1; n <= 50; ++n) state.number_selected[static_cast<std::size_t>(n)] = true;
    files::BaseFileState base;
    base.name = c.base_name;
    const QLocale& locale = c.language == core::kSpanish ? testing::kSpain : testing::kBritain;
    const PrintDocument document =
        BuildBetsDocument(state, base, "13/12/2026", locale, std::nullopt);
    const std::string path = PathOf(c.title_end + ".pdf");
    ASSERT_TRUE(WritePdf(document, path, Paper::A4, c.language).ok);
    Picture(path, "bets_" + c.title_end);

    const std::string text = PdfText(path);
    EXPECT_EQ(text.find("\xEF\xAC\x81"), std::string::npos) << "a ligature in:\n" << text;
    const std::size_t numbers = text.find(c.language == core::kSpanish ? "Números:" : "Numbers:");
    const std::size_t stars = text.find(c.language == core::kSpanish ? "Estrellas:" : "Stars:");
    ASSERT_LT(numbers, stars);
    std::string listed = text.substr(numbers, stars - numbers);
    for (int n = 1; n <= 50; ++n) {
      char number[4];
      std::snprintf(number, sizeof number, "%02d", n);
      EXPECT_NE(listed.find(std::string(" ") + number), std::string::npos) << number << listed;
    }
    EXPECT_EQ(listed.find("\xE2\x80\xA6"), std::string::npos) << listed;  // no ellipsis

    // The header line: every word of the title ends before the date begins.
    const std::vector<Word> words = PdfWords(path);
    const auto date = std::find_if(words.begin(), words.end(),
                                   [](const Word& w) { return w.text == "13/12/2026"; });
    ASSERT_NE(date, words.end());
    const Word* last_title_word = nullptr;
    for (const Word& word : words) {
      if (&word == &*date || word.y_max < date->y_min || word.y_min > date->y_max) continue;
      EXPECT_LT(word.x_max, date->x_min) << word.text;
      last_title_word = &word;
    }
    ASSERT_NE(last_title_word, nullptr);
    EXPECT_EQ(last_title_word->text.substr(last_title_word->text.size() - c.title_end.size()),
              c.title_end);
    EXPECT_EQ(words.front().text, "KOMBIRAMAX");

    // The bets block: as much paper to its left as to its right. Bet numbers are right-aligned
    // to three digits, so the block starts three digits and a point before the end of "1.".
    double left = 1e9;
    double right = 0;
    double digit = 0;
    for (const Word& word : words) {
      if (word.text == "100.") digit = (word.x_max - word.x_min) / 4;
    }
    for (const Word& word : words) {
      if (word.y_min <= date->y_max * 2) continue;
      if (word.text == "1.") left = word.x_max - 4 * digit;
      if (word.text.size() == 2) right = std::max(right, word.x_max);
    }
    ASSERT_GT(digit, 0);
    const double page_width = 595.0;
    EXPECT_NEAR(left, page_width - right, 6.0) << left << " " << right;
  }
}

// The check as a table of categories with counts and, for a past draw with prizes, the money
// each category won, in each language's formats.
TEST_F(PdfTest, CheckIsATableWithTheLanguagesMoney) {
  CheckPrint check;
  check.source = "semana.txt";
  check.draw = {1, 2, 3, 4, 5, 6, 7};
  check.draw_date = 20261211;
  check.counters.count[0] = 1;      // 5 + 2
  check.counters.count[12] = 1234;  // 2 + 0
  check.counters.count[17] = 9249;  // 0 + 0
  check.bets = 10484;
  check.bet_price = 2.5;
  std::array<int64_t, core::kPrizeRankCount> prizes{};
  prizes[0] = 1700000000;  // 17 million
  prizes[12] = 420;
  check.prize_cents = prizes;
  struct Case {
    core::UiLanguage language;
    QLocale locale;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {core::kSpanish,
       testing::kSpain,
       {"Categoría Aciertos Apuestas Premio por apuesta Premio",
        "1 5 + 2 1 17.000.000,00 € 17.000.000,00 €", "13 2 + 0 1.234 4,20 € 5.182,80 €",
        "- 0 + 0 9.249 - -", "Importe: 26.210,00 €", "Sorteo: 01 02 03 04 05 + 06 07 (2026-12-11)",
        "Premios: 17.005.182,80 €"}},
      {core::kEnglish,
       testing::kBritain,
       {"Category Hits Tickets Prize per ticket Prize", "1 5 + 2 1 €17,000,000.00 €17,000,000.00",
        "13 2 + 0 1,234 €4.20 €5,182.80", "Cost: €26,210.00", "Prizes won: €17,005,182.80"}},
  };
  for (const Case& c : cases) {
    const std::string path =
        PathOf(std::string("check_") + (c.language == core::kSpanish ? "es" : "en") + ".pdf");
    ASSERT_TRUE(WritePdf(BuildCheckDocument(check, "13/12/2026", c.language, c.locale), path,
                         Paper::A4, c.language)
                    .ok);
    Picture(path, std::string("check_") + (c.language == core::kSpanish ? "es" : "en"));
    const std::string text = PdfText(path);
    for (const std::string& piece : c.pieces)
      EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    EXPECT_EQ(text.find("---"), std::string::npos) << text;
  }
}

TEST(Paper, LocaleNamesGiveTheirRegionsPaper) {
  EXPECT_EQ(PaperFromLocaleName("en_US.UTF-8"), Paper::Letter);
  EXPECT_EQ(PaperFromLocaleName("fr_CA@euro"), Paper::Letter);
  EXPECT_EQ(PaperFromLocaleName("es_ES.UTF-8"), Paper::A4);
  EXPECT_EQ(PaperFromLocaleName("en_GB"), Paper::A4);
  EXPECT_EQ(PaperFromLocaleName("C"), std::nullopt);
  EXPECT_EQ(PaperFromLocaleName("C.UTF-8"), std::nullopt);
  EXPECT_EQ(PaperFromLocaleName(""), std::nullopt);
}

}  // namespace
}  // namespace kombira::print
