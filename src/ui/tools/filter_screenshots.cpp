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
  set.altos_bajos.bajos = {0, 0, 1, 1, 0, 0};
  set.altos_bajos.altos = {0, 0, 1, 1, 0, 0};
  set.decenas.decena0109 = {1, 1, 0, 0, 0, 0};
  set.decenas.decena4050 = {0, 1, 1, 0, 0, 0};
  set.decenas.figuras_decenas = {0, 0, 1, 1, 1, 1, 0};
  set.distancias.distancia12_minima = 1;
  set.distancias.distancia12_maxima = 12;
  set.distancias.distancia15_minima = 20;
  set.distancias.distancia15_maxima = 45;
  set.pares_impares.pares_activos = {0, 1, 1, 1, 0, 0};
  set.seguidos.numeros_seguidos = {0, 1, 1, 0, 0, 0};
  set.seguidos.figuras_seguidos = {0, 0, 0, 0, 1, 1, 1};
  set.sumas.intervalos[0] = {80, 120};
  set.sumas.intervalos[1] = {140, 160};
  set.terminaciones.terminados_en[0] = {1, 1, 0, 0, 0, 0};
  set.terminaciones.terminados_en[7] = {0, 1, 2, 0, 0, 0};
  set.terminaciones.suma_terminaciones = {10, 30};
  set.terminaciones.figuras_terminaciones = {0, 0, 0, 0, 1, 1, 1};
  for (int n = 1; n <= 50; ++n) {
    if (!state.number_selected[static_cast<size_t>(n)]) continue;
    if (n <= 14) set.posiciones.bolas[0][static_cast<size_t>(n - 1)] = 1;
    if (n >= 30) set.posiciones.bolas[4][static_cast<size_t>(n - 1)] = 1;
  }
}

// The group filters hold their examples on page 3, where their pictures are taken.
void FillGroupExamples(filters::FilterSet& set) {
  const auto numbers = [](std::initializer_list<int> list) {
    filters::NumberFlags flags{};
    for (int n : list) flags[static_cast<size_t>(n - 1)] = 1;
    return flags;
  };
  set.grupos.grupos[6] = {numbers({3, 7, 9, 12, 15}), {0, 1, 1, 0, 0, 0}};
  set.grupos.grupos[7] = {numbers({22, 26, 28}), {1, 1, 0, 0, 0, 0}};
  set.grupos.grupos[8] = {numbers({41, 45, 48, 50}), {1, 1, 1, 0, 0, 0}};
  filters::RelatedGroup& related = set.grupos_relacionados.grupos[2];
  related.subgrupos = {numbers({3, 7, 9, 12}), numbers({19, 22, 26}), numbers({41, 45, 48}), {}};
  related.condiciones[0] = {0, 1, 1, 0, 0, 0};
  related.condiciones[1] = {1, 1, 0, 0, 0, 0};
  filters::BetGroup& bets = set.grupos_apuestas.grupos[2];
  bets.nombre_fichero = "semana12.txt";
  bets.numero_apuestas = 25;
  bets.aciertos_minimo = 1;
  bets.aciertos_maximo = 20;
  for (int k = 0; k < 25; ++k) {
    const auto first = static_cast<uint8_t>(1 + (k * 7) % 40);
    bets.apuestas[static_cast<size_t>(k)] = {
        first, static_cast<uint8_t>(first + 2), static_cast<uint8_t>(first + 5),
        static_cast<uint8_t>(first + 8), static_cast<uint8_t>(first + 10)};
    bets.aciertos[static_cast<size_t>(k)] =
        k < 10 ? filters::BetHitRange{2, 5} : filters::BetHitRange{};
  }
  filters::RatingSet& ratings = set.valoraciones.grupos[2];
  for (int n : {3, 7, 9, 12, 15, 19, 22, 26, 28, 31, 34, 38, 41, 45, 48, 50})
    ratings.valoraciones[static_cast<size_t>(n - 1)] = static_cast<int16_t>(10 + (n * 13) % 70);
  ratings.intervalos[0] = {100, 180};
  ratings.intervalos[1] = {200, 260};
}

}  // namespace

void ShootFilterDialogs(FrmPrincipal& window,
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
    FrmAciertos picker(language, 1, 5, {0, 1, 0, 1, 1, 0}, &window);
    picker.show();
    grab(picker, QStringLiteral("13_aciertos_%1.png").arg(suffix));
    picker.hide();
  }
  state.filters = saved;
}

}  // namespace kombira::ui
