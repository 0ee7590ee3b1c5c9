#include "ui/tools/screenshot_draws.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "core/random.h"
#include "platform/program_paths.h"
#include "support/fake_prompter.h"
#include "ui/analysis/checker_window.h"
#include "ui/analysis/draws_window.h"
#include "ui/main/main_window.h"

namespace kombira::ui {

namespace {

// Two years of invented draws (Tuesdays and Fridays) with invented prizes, in the layout with
// prizes. No real results are shipped with the program.
std::string MadeUpResults() {
  core::RandomGenerator random;
  random.Restart(2016);
  constexpr std::array<int, 13> kPrizes = {0,  250000, 40000, 2500, 150, 80, 45,
                                           18, 12,     10,    8,    7,   4};
  std::string text = "date,n1,n2,n3,n4,n5,s1,s2,p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,p11,p12,p13\n";
  const auto field = [&text](int value) {
    text += ',';
    text += std::to_string(value);
  };
  QDate date(2022, 1, 4);
  for (int d = 0; d < 208; ++d) {
    std::array<int, 50> numbers{};
    std::iota(numbers.begin(), numbers.end(), 1);
    std::array<int, core::kMaxStar> stars{};
    std::iota(stars.begin(), stars.end(), 1);
    for (int c = 0; c < 5; ++c) std::swap(numbers[c], numbers[c + random.NextIndex(50 - c) - 1]);
    for (int c = 0; c < 2; ++c)
      std::swap(stars[c], stars[c + random.NextIndex(core::kMaxStar - c) - 1]);
    text += date.toString(Qt::ISODate).toStdString();
    for (int c = 0; c < 5; ++c) field(numbers[c]);
    for (int c = 0; c < 2; ++c) field(stars[c]);
    for (int prize : kPrizes) field(prize);
    text += "\n";
    date = date.addDays(date.dayOfWeek() == Qt::Tuesday ? 3 : 4);
  }
  return text;
}

}  // namespace

void ShootDraws(MainWindow& window, const GrabFn& grab) {
  kombira::testing::FakePrompter prompter;
  const QString results = QDir(QString::fromStdString(platform::ProgramDirectory()))
                              .filePath(QStringLiteral("resultados.csv"));
  QFile file(results);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(MadeUpResults()));
  file.close();

  workflow::WorkingState& state = window.State();
  const std::array<uint8_t, 7> saved_draw = state.winning_draw;
  bool imported = false;
  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    window.SetUiLanguage(language);
    {
      DrawsWindow draws(prompter, state, &window);
      if (!imported) draws.ImportPaths({results.toStdString()});
      imported = true;
      draws.show();
      grab(draws, QStringLiteral("50_sorteos_lista_%1.png").arg(suffix));
      draws.Tabs()->setCurrentIndex(1);
      draws.SetLastDraws(100);
      grab(draws, QStringLiteral("51_sorteos_estadisticas_%1.png").arg(suffix));
      draws.Tabs()->setCurrentIndex(2);
      grab(draws, QStringLiteral("54_sorteos_patrones_%1.png").arg(suffix));
      draws.Tabs()->setCurrentIndex(3);
      draws.SetBetSource(DrawsWindow::BetSource::Reduced);
      draws.SetLastDraws(0);
      draws.RunBacktest();
      grab(draws, QStringLiteral("52_sorteos_prueba_%1.png").arg(suffix));
      draws.hide();
    }
    {
      CheckerWindow checker(prompter, state, &window);
      checker.show();
      checker.PickPastDraw(0);
      grab(checker, QStringLiteral("53_escrutador_sorteos_%1.png").arg(suffix));
      checker.hide();
    }
  }
  state.winning_draw = saved_draw;
}

}  // namespace kombira::ui
