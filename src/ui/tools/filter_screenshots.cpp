#include "ui/tools/filter_screenshots.h"

#include <initializer_list>

#include "ui/common/qt_prompter.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/page_navigator.h"
#include "ui/main/main_window.h"

namespace kombira::ui {

namespace {

// A few settings in every dialog, so that the pictures show filled boxes, lists and grids.
void FillExamples(workflow::WorkingState& state) {
  filters::FilterSet& set = state.filters;
  set.low_high.low = {0, 0, 1, 1, 0, 0};
  set.low_high.high = {0, 0, 1, 1, 0, 0};
  set.tens.tens_01_09 = {1, 1, 0, 0, 0, 0};
  set.tens.tens_40_50 = {0, 1, 1, 0, 0, 0};
  set.tens.tens_figures = {0, 0, 1, 1, 1, 1, 0};
  set.distances.gap12_min = 1;
  set.distances.gap12_max = 12;
  set.distances.span15_min = 20;
  set.distances.span15_max = 45;
  set.odd_even.even_counts = {0, 1, 1, 1, 0, 0};
  set.consecutive.run_lengths = {0, 1, 1, 0, 0, 0};
  set.consecutive.consecutive_figures = {0, 0, 0, 0, 1, 1, 1};
  set.sums.intervals[0] = {80, 120};
  set.sums.intervals[1] = {140, 160};
  set.endings.ending_in[0] = {1, 1, 0, 0, 0, 0};
  set.endings.ending_in[7] = {0, 1, 2, 0, 0, 0};
  set.endings.endings_sum = {10, 30};
  set.endings.endings_figures = {0, 0, 0, 0, 1, 1, 1};
  for (int n = 1; n <= 50; ++n) {
    if (!state.number_selected[static_cast<size_t>(n)]) continue;
    if (n <= 14) set.positions.balls[0][static_cast<size_t>(n - 1)] = 1;
    if (n >= 30) set.positions.balls[4][static_cast<size_t>(n - 1)] = 1;
  }
}

// The group filters hold their examples on page 3, where their pictures are taken.
void FillGroupExamples(filters::FilterSet& set) {
  const auto numbers = [](std::initializer_list<int> list) {
    filters::NumberFlags flags{};
    for (int n : list) flags[static_cast<size_t>(n - 1)] = 1;
    return flags;
  };
  set.groups.groups[6] = {numbers({3, 7, 9, 12, 15}), {0, 1, 1, 0, 0, 0}};
  set.groups.groups[7] = {numbers({22, 26, 28}), {1, 1, 0, 0, 0, 0}};
  set.groups.groups[8] = {numbers({41, 45, 48, 50}), {1, 1, 1, 0, 0, 0}};
  filters::RelatedGroup& related = set.related_groups.groups[2];
  related.subgroups = {numbers({3, 7, 9, 12}), numbers({19, 22, 26}), numbers({41, 45, 48}), {}};
  related.conditions[0] = {0, 1, 1, 0, 0, 0};
  related.conditions[1] = {1, 1, 0, 0, 0, 0};
  filters::BetGroup& bets = set.bet_groups.groups[2];
  bets.file_name = "semana12.txt";
  bets.bet_count = 25;
  bets.hits_minimum = 1;
  bets.hits_maximum = 20;
  for (int k = 0; k < 25; ++k) {
    const auto first = static_cast<uint8_t>(1 + (k * 7) % 40);
    bets.bets[static_cast<size_t>(k)] = {
        first, static_cast<uint8_t>(first + 2), static_cast<uint8_t>(first + 5),
        static_cast<uint8_t>(first + 8), static_cast<uint8_t>(first + 10)};
    bets.hits[static_cast<size_t>(k)] =
        k < 10 ? filters::BetHitRange{2, 5} : filters::BetHitRange{};
  }
  filters::RatingSet& ratings = set.ratings.groups[2];
  for (int n : {3, 7, 9, 12, 15, 19, 22, 26, 28, 31, 34, 38, 41, 45, 48, 50})
    ratings.ratings[static_cast<size_t>(n - 1)] = static_cast<int16_t>(10 + (n * 13) % 70);
  ratings.intervals[0] = {100, 180};
  ratings.intervals[1] = {200, 260};
}

}  // namespace

void ShootFilterDialogs(MainWindow& window,
                        const std::function<void(QWidget&, const QString&)>& grab) {
  workflow::WorkingState& state = window.State();
  const filters::FilterSet saved = state.filters;
  // The grids offer the numbers of the combination.
  for (int n : {3, 7, 9, 12, 15, 19, 22, 26, 28, 31, 34, 38, 41, 45, 48, 50}) {
    if (!state.number_selected[static_cast<size_t>(n)]) window.ToggleNumber(n);
  }
  FillExamples(state);
  FillGroupExamples(state.filters);
  QtPrompter prompter(&window);
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    window.SetUiLanguage(language);
    for (int filter = 1; filter <= filters::kFilterCount; ++filter) {
      const std::unique_ptr<FilterDialog> dialog =
          MakeFilterDialog(filter, FilterDialogContext{state, prompter, &window});
      if (dialog == nullptr) continue;
      dialog->show();
      if (auto* pages = dialog->findChild<PageNavigator*>()) pages->GoTo(3);
      grab(*dialog,
           QStringLiteral("12_filtro_%1_%2.png").arg(filter, 2, 10, QLatin1Char('0')).arg(suffix));
      dialog->hide();
    }
    CountPicker picker(language, 1, 5, {0, 1, 0, 1, 1, 0}, &window);
    picker.show();
    grab(picker, QStringLiteral("13_aciertos_%1.png").arg(suffix));
    picker.hide();
  }
  state.filters = saved;
}

}  // namespace kombira::ui
