#include "filters/filter_texts.h"

#include <string>

namespace kombira::filters {

namespace {

struct TextPair {
  const char* spanish;
  const char* english;
};

constexpr TextPair kFilterNames[kFilterCount] = {
    {"1.Bajos y Altos", "1.Low && High numbers"},
    {"2.Decenas", "2.Tens"},
    {"3.Distancias", "3.Distances"},
    {"4.Grupos de números", "4.Groups of numbers"},
    {"5.Pares e Impares", "5.Odd && Even numbers"},
    {"6.Seguidos", "6.Consecutive numbers"},
    {"7.Sumas", "7.Sums"},
    {"8.Terminaciones", "8.Completions"},
    {"9.Gru. Relacionados", "9.Related Groups"},
    {"10.Posiciones", "10.Positions"},
    {"11.Grupos Apuestas", "11.Groups of tickets"},
    {"12.Valoraciones", "12.Percentages"},
};

constexpr TextPair kProgressTexts[kFilterCount] = {
    {"Filtrando ... Bajos y Altos", "Filtering ... Low & High numbers"},
    {"Filtrando ... Decenas", "Filtering ... Tens"},
    {"Filtrando ... Distancias", "Filtering ... Distances"},
    {"Filtrando ... Grupos de Números", "Filtering ... Groups of numbers"},
    {"Filtrando ... Pares e Impares", "Filtering ... Odd & Even numbers"},
    {"Filtrando ... Seguidos", "Filtering ... Consecutive numbers"},
    {"Filtrando ... Sumas", "Filtering ... Sums"},
    {"Filtrando ... Terminaciones", "Filtering ... Completions"},
    {"Filtrando ... Grupos Relacionados", "Filtering ... Related Groups"},
    {"Filtrando ... Posiciones", "Filtering ... Positions"},
    {"Filtrando ... Grupos de Apuestas", "Filtering ... Groups of tickets"},
    {"Filtrando ... Valoraciones", "Filtering ... Percentages"},
};

bool ValidFilter(int filter) { return filter >= 1 && filter <= kFilterCount; }

const char* Pick(const TextPair (&table)[kFilterCount], int filter, core::UiLanguage language) {
  if (!ValidFilter(filter)) return "";
  const TextPair& pair = table[filter - 1];
  return core::Tr(language, pair.spanish, pair.english);
}

}  // namespace

const char* FilterXmlName(int filter) {
  return ValidFilter(filter) ? kFilterXmlNames[filter - 1] : "";
}

const char* FilterName(int filter, core::UiLanguage language) {
  return Pick(kFilterNames, filter, language);
}

const char* FilterProgressText(int filter, core::UiLanguage language) {
  return Pick(kProgressTexts, filter, language);
}

std::string BetGroupsNotLoadedWarning(int group, core::UiLanguage language) {
  const std::string g = std::to_string(group);
  if (core::IsSpanish(language)) {
    return "AVISO: El grupo " + g +
           " del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, tiene que cargarlas "
           "manualmente entrando en la pantalla del filtro.\r\n"
           "El filtro no será tenido en cuenta al condicionar.";
  }
  return "WARNING: Group " + g +
         " filter (GROUPS OF TICKETS) haven't tickets, the file must be loaded in the form of "
         "the filter.\r\nThe filter will be deactivated.";
}

}  // namespace kombira::filters
