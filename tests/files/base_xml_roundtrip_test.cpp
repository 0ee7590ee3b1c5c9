// A base saved and opened again must give the same document and the same calculation.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/base_xml.h"
#include "filters/filter_set.h"
#include "support/recording_calculation_ui.h"
#include "workflow/calculation.h"
#include "workflow/counts.h"

namespace kombira::files {
namespace {

using workflow::WorkingState;

const QDateTime kWrittenAt(QDate(2016, 9, 24), QTime(13, 45, 10));

void Mark(filters::NumberFlags& flags, std::initializer_list<int> numbers) {
  for (const int n : numbers) flags[n - 1] = 1;
}
void Mark(filters::CountFlags& flags, std::initializer_list<int> counts) {
  for (const int c : counts) flags[c] = 1;
}

// Twelve numbers across the grid, four stars, every filter set away from its defaults and on
// (filter 11 only named: its bets are never stored), a covering reduction with an exact count.
WorkingState RichState() {
  WorkingState state;
  for (const int n : {3, 4, 12, 18, 19, 25, 29, 33, 38, 41, 45, 50})
    state.number_selected[n] = true;
  for (const int s : {2, 5, 9, 12}) state.star_selected[s] = true;
  state.winning_draw = {3, 4, 12, 18, 19, 2, 9};

  filters::FilterSet& f = state.filters;
  Mark(f.low_high.low, {1, 2, 3, 4});
  Mark(f.low_high.high, {1, 2, 3, 4});
  Mark(f.tens.tens_01_09, {0, 1, 2});
  Mark(f.tens.tens_10_19, {0, 1, 2});
  Mark(f.tens.tens_20_29, {0, 1, 2});
  Mark(f.tens.tens_30_39, {0, 1, 2});
  Mark(f.tens.tens_40_50, {0, 1, 2, 3});
  f.tens.tens_figures = {0, 0, 1, 1, 1, 1, 1};
  f.distances.gap12_min = 1;
  f.distances.gap12_max = 20;
  f.distances.span15_min = 20;
  f.distances.span15_max = 45;
  f.distances.sorted_gaps = 1;
  Mark(f.groups.groups[0].numbers, {3, 4, 12, 18});
  Mark(f.groups.groups[0].hits, {0, 1, 2});
  Mark(f.groups.groups[149].numbers, {45, 50});
  Mark(f.groups.groups[149].hits, {0, 1});
  Mark(f.odd_even.even_counts, {1, 2, 3, 4});
  Mark(f.consecutive.run_lengths, {0, 1});
  f.consecutive.consecutive_figures = {0, 1, 1, 1, 1, 1, 1};
  f.sums.intervals[0] = {60, 140};
  f.sums.intervals[5] = {160, 200};
  for (filters::CountFlags& flags : f.endings.ending_in) Mark(flags, {0, 1, 2});
  f.endings.ending_in[3] = {1, 1, 0, 0, 0, 0};
  f.endings.endings_sum = {5, 40};
  f.endings.endings_figures = {0, 1, 1, 1, 1, 1, 1};
  filters::RelatedGroup& related = f.related_groups.groups[59];
  Mark(related.subgroups[0], {29, 33, 38});
  Mark(related.subgroups[1], {41, 45, 50});
  Mark(related.conditions[0], {0, 1});
  Mark(related.conditions[1], {0, 1, 2});
  Mark(f.positions.balls[0], {3, 4, 12});
  for (int p = 1; p < 5; ++p)
    for (int n = 1; n <= 50; ++n) f.positions.balls[p][n - 1] = 1;
  f.bet_groups.groups[1].file_name = "grupo & <dos>.txt";
  f.bet_groups.groups[1].hits_minimum = 0;
  f.bet_groups.groups[1].hits_maximum = 3;
  filters::RatingSet& rating = f.ratings.groups[3];
  for (int n = 1; n <= 50; ++n) rating.ratings[n - 1] = static_cast<int16_t>(n % 7 + 1);
  rating.intervals[0] = {8, 24};
  rating.intervals[3] = {30, 35};
  for (int filter = 1; filter <= filters::kFilterCount; ++filter)
    f.SetActive(filter, filter != filters::kBetGroupsFilter);

  reduction::ReductionOptions& r = state.reduction;
  r.reduction_type = reduction::kTypeFourOfFive;
  r.reduction_method = reduction::kMethodOptimus;
  r.target_mode = reduction::TargetMode::BetCount;
  r.target_percent_text = "95";
  r.requested_bets_text = "12";
  r.exact_count = true;
  r.cycles_on = true;
  r.random_on = true;
  r.star_mode = reduction::kStarsOneLess;
  workflow::RefreshInitialCounts(state);
  return state;
}

std::vector<std::vector<int>> Rows(const core::BetMatrix& m, int32_t count) {
  std::vector<std::vector<int>> rows;
  for (int32_t b = 1; b <= count; ++b) rows.emplace_back(m.Row(b), m.Row(b) + m.CellCount());
  return rows;
}

class BaseRoundTrip : public ::testing::TestWithParam<QLocale::Language> {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(
        GetParam(), GetParam() == QLocale::Spanish ? QLocale::Spain : QLocale::UnitedKingdom));
  }
};

TEST_P(BaseRoundTrip, RichBaseReopensToTheSameDocumentAndSettings) {
  const WorkingState original = RichState();
  const BaseFileState base;
  const std::string text = BuildBaseXml(original, base, kWrittenAt);

  WorkingState reopened;
  BaseFileState reopened_base;
  ASSERT_TRUE(ReadBaseXml(QByteArray::fromStdString(text), reopened, reopened_base));
  EXPECT_EQ(reopened_base.load_errors, "");
  EXPECT_EQ(BuildBaseXml(reopened, reopened_base, kWrittenAt), text);
  EXPECT_EQ(reopened.filters, original.filters);
  EXPECT_EQ(reopened.number_selected, original.number_selected);
  EXPECT_EQ(reopened.star_selected, original.star_selected);
  EXPECT_EQ(reopened.winning_draw, original.winning_draw);
  const reduction::ReductionOptions& a = original.reduction;
  const reduction::ReductionOptions& b = reopened.reduction;
  EXPECT_EQ(std::tie(a.reduction_type, a.reduction_method, a.target_mode, a.target_percent_text,
                     a.requested_bets_text, a.exact_count, a.cycles_on, a.random_on, a.star_mode),
            std::tie(b.reduction_type, b.reduction_method, b.target_mode, b.target_percent_text,
                     b.requested_bets_text, b.exact_count, b.cycles_on, b.random_on, b.star_mode));
}

TEST_P(BaseRoundTrip, SavedAndOpenedBaseGivesTheSameCalculation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("rica.xml").toStdString();

  WorkingState original = RichState();
  BaseFileState base;
  ASSERT_TRUE(SaveBaseFile(path, original, base).ok);
  WorkingState reopened;
  BaseFileState reopened_base;
  EXPECT_TRUE(LoadBaseFile(path, reopened, reopened_base).empty());

  testing::RecordingCalculationUi ui_original(2);
  testing::RecordingCalculationUi ui_reopened(2);
  ASSERT_EQ(workflow::RunCalculation(original, ui_original),
            workflow::CalculationOutcome::Completed);
  ASSERT_EQ(workflow::RunCalculation(reopened, ui_reopened),
            workflow::CalculationOutcome::Completed);
  EXPECT_EQ(ui_reopened.messages, ui_original.messages);

  const workflow::CountsPanel& x = original.counts;
  const workflow::CountsPanel& y = reopened.counts;
  // The filters must have had something to do, or the comparison proves little.
  EXPECT_LT(x.filtered_bets, x.initial_bets);
  EXPECT_EQ(std::tie(x.initial_bets, x.filtered_bets, x.reduced_bets, x.star_factor,
                     x.total_initial, x.total_filtered, x.total_reduced),
            std::tie(y.initial_bets, y.filtered_bets, y.reduced_bets, y.star_factor,
                     y.total_initial, y.total_filtered, y.total_reduced));
  EXPECT_EQ(reopened.eliminated_by_filter, original.eliminated_by_filter);
  for (int f = 1; f <= filters::kFilterCount; ++f) {
    if (f != filters::kBetGroupsFilter) {
      EXPECT_GT(original.eliminated_by_filter[f - 1], 0) << f;
    }
  }
  EXPECT_EQ(Rows(reopened.reduced_system, y.reduced_bets),
            Rows(original.reduced_system, x.reduced_bets));
}

INSTANTIATE_TEST_SUITE_P(Locales, BaseRoundTrip,
                         ::testing::Values(QLocale::Spanish, QLocale::English));

TEST(BaseDocument, DefaultBaseMatchesTheReferenceFile) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  QFile reference(QStringLiteral(KOMBIRA_TEST_DATA_DIR "/xml/default_base.xml"));
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
  EXPECT_EQ(BuildBaseXml(WorkingState{}, BaseFileState{}, kWrittenAt),
            reference.readAll().toStdString());
}

TEST(BaseDocument, WritingRules) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  WorkingState state;
  BaseFileState base;
  base.imported_path = "C:\\A&B\\\"x\"<1>.txt";
  // Filter 4: a group with numbers but no hit counts is not written.
  Mark(state.filters.groups.groups[4].numbers, {1, 2});
  state.filters.groups.groups[7].hits[3] = 1;
  // Filter 9: only slot 2 holds numbers.
  state.filters.related_groups.groups[2].subgroups[1][9] = 1;
  state.filters.related_groups.groups[2].conditions[3][1] = 1;
  // Filter 11: a loaded group still stores no bets.
  state.filters.bet_groups.groups[0].file_name = "g.txt";
  state.filters.bet_groups.groups[0].bet_count = 40;
  // Filter 12: written for its interval alone.
  state.filters.ratings.groups[6].intervals[2] = {0, 9};
  const std::string text = BuildBaseXml(state, base, kWrittenAt);

  const char* expected[] = {
      "<DatosGeneracionFicheroXML fecha=\"24/09/2016\" hora=\"13:45:10\"/>\r\n",
      "<BaseASCII valor=\"C:\\A&amp;B\\&quot;x&quot;&lt;1&gt;.txt\"/>\r\n",
      "<Filtro nombre=\"GRUPOS\" activado=\"0\">\r\n<grupo numero=\"8\">\r\n"
      "<numeros valores=\"\"/>\r\n<aciertos valores=\"3\"/>\r\n</grupo>\r\n</Filtro>\r\n",
      "<grupo numero=\"3\">\r\n<subgrupos>\r\n<subgrupo numero=\"10\" numeros=\"10\"/>\r\n"
      "</subgrupos>\r\n<condiciones>\r\n<aciertos bloque=\"4\" valores=\"1\"/>\r\n"
      "</condiciones>\r\n</grupo>\r\n",
      "<numeroApuestasTotalesGRUPOSdeAPUESTAS valor=\"0\"/>\r\n",
      "<grupo numero=\"7\">\r\n<intervalos>\r\n<intervalo numero=\"1\" valores=\"0-0\"/>\r\n",
  };
  for (const char* piece : expected) EXPECT_NE(text.find(piece), std::string::npos) << piece;

  WorkingState reopened;
  BaseFileState reopened_base;
  ReadBaseXml(QByteArray::fromStdString(text), reopened, reopened_base);
  EXPECT_EQ(reopened_base.from_ascii_path, base.imported_path);
  // The filter-9 subgroup comes back into the first slot; its condition stays with its block.
  EXPECT_EQ(reopened.filters.related_groups.groups[2].subgroups[0][9], 1);
  EXPECT_EQ(reopened.filters.related_groups.groups[2].conditions[3][1], 1);
  EXPECT_EQ(reopened.filters.bet_groups.groups[0].bet_count, 0);
}

}  // namespace
}  // namespace kombira::files
