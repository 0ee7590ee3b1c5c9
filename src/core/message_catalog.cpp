#include "core/message_catalog.h"

#include <algorithm>
#include <iterator>

namespace kombira::core {

namespace {

struct CatalogEntry {
  MessageId id;
  const char* spanish;
  const char* english;
};

// Sorted by code. Leading and trailing blanks belong to the texts.
constexpr CatalogEntry kCatalog[] = {
    {MessageId::kImportFailed, "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO",
     "ERROR OPENING FILE"},
    {MessageId::kNoBetsGenerated, "ERROR: No hay apuestas generadas",
     "ERROR: There are no tickets"},
    {MessageId::kImportLimitStart, "SOLO SE PUEDEN IMPORTAR ", "ONLY CAN BE LOADED "},
    {MessageId::kImportLimitEnd, " APUESTAS", " TICKETS"},
    {MessageId::kNoBetsImported,
     "AVISO: Se han importado 0 apuestas.\r\nEl fichero ha de estar en formato: 01020304050607 o "
     "0102030405*0607 o 01,02,03,04,05+06,07 o 01 02 03 04 05 06 07",
     "WARNING: 0 tickets imports.\r\nValid formats file are: 01020304050607 or 0102030405*0607 or "
     "01,02,03,04,05+06,07 or 01 02 03 04 05 06 07"},
    {MessageId::kTextEditorFailed, "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS",
     "ERROR WHEN GENERATING THE FILE ON NOTEPAD"},
    {MessageId::kTooFewNumbers, "AVISO: DEBE SELECCIONAR MINIMO 5 NUMEROS",
     "WARNING: MINIMUM 5 NUMBERS"},
    {MessageId::kUnsavedBaseContinue,
     "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, CONTINUE ?"},
    {MessageId::kTooFewStars, "AVISO: DEBE SELECCIONAR MINIMO 2 ESTRELLAS",
     "WARNING: MINIMUM 2 STARS"},
    {MessageId::kNoBetsAfterFilters,
     "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones",
     "ERROR: 0 tickets filtered, please, change the filters"},
    {MessageId::kImportedFileWillBeCleared,
     "HAY UN FICHERO IMPORTADO Y SE BORRARA, ¿ DESEA CONTINUAR DE TODAS FORMAS ?",
     "THERE IS A FILE LOADED, DO YOU WANT TO CONTINUE ?"},
    {MessageId::kMinimumSumTooLow, "ERROR: La suma mínima debe ser mayor que 15",
     "ERROR: Minimum Sum < 15"},
    {MessageId::kMaximumSumTooHigh, "ERROR: La suma máxima debe ser menor que 240",
     "ERROR: Maximum Sum > 240"},
    {MessageId::kMinimumSumAboveMaximum,
     "ERROR: La suma mínima no puede ser mayor que la suma máxima",
     "ERROR: Minimum Sum > Maximum Sum"},
    {MessageId::kEmptyValue, "ERROR: No se permiten valores nulos", "ERROR: Invalid value"},
    {MessageId::kGroupError, "ERROR en GRUPO", "ERROR GROUP"},
    {MessageId::kGroupNeedsHit, " : Debe rellenar al menos un acierto", " : Minimum one success"},
    {MessageId::kGroupHitsWithoutNumbers,
     " : No ha marcado ningún número y hay aciertos seleccionados", " : select some number"},
    {MessageId::kSaveFailed, "ERROR AL GUARDAR EL FICHERO", "ERROR SAVING FILE"},
    {MessageId::kOpenFailed, "ERROR AL ABRIR EL FICHERO", "ERROR OPENING FILE"},
    {MessageId::kBaseOpenErrors,
     "ERRORES detectados al abrir la BASE:", "ERRORS found opening XML File:"},
    {MessageId::kUnsavedBaseExit,
     "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, EXIT ?"},
    {MessageId::kHelpFileMissing,
     "ERROR: FICHERO DE AYUDA(ayudaKOMBIRAMAX.pdf) NO ENCONTRADO O ERRONEO",
     "ERROR OPENING HELP FILE(ayudaKOMBIRAMAX.pdf)"},
    {MessageId::kMoreConditionsThanSubgroups,
     "No puede haber más condiciones que subgrupos activados",
     "Condition selected > subgroups selected"},
    {MessageId::kSubgroupNeedsCondition,
     "Si activa un subgrupo, debe de haber al menos una condición marcada",
     "If you select some group then you must select some condition"},
    {MessageId::kMinimumDistanceEmpty, "ERROR: algún valor de distancia mínima esta en blanco",
     "ERROR: some field of minimum distance is empty"},
    {MessageId::kMaximumDistanceEmpty, "ERROR: algún valor de distancia máxima esta en blanco",
     "ERROR: some field of maximum distance is empty"},
    {MessageId::kDistanceMinimumAboveMaximum,
     "ERROR: La distancia máxima debe ser mayor que la mínima",
     "ERROR: minimum distance > maximum distance"},
    {MessageId::kMinimumEndingSumEmpty,
     "ERROR: el valor de la suma de terminaciones mínima esta en blanco",
     "ERROR: minimum value of sums of completions is empty"},
    {MessageId::kMaximumEndingSumEmpty,
     "ERROR: el valor de la suma de terminaciones máxima esta en blanco",
     "ERROR: maximum value of sums of completions is empty"},
    {MessageId::kEndingSumMinimumAboveMaximum,
     "ERROR: la suma de terminaciones máxima debe ser mayor que la mínima",
     "ERROR: minimum value of sums of completions > maximum value of sums of completions"},
    {MessageId::kDistanceIntervalsNeedValues,
     "ERROR: Si activa un intervalo, es obligatorio poner valores > 0 en todos los demás "
     "intervalos de distancias",
     "ERROR: all values have to be > 0"},
    {MessageId::kOrderedDistancesNotAscending,
     "ERROR: Si activa Distancias Ordenadas, la diferencia de las distancias debe estar en orden "
     "ascendente",
     "ERROR: If ordered distances activated then de dif. of distances must be in ascending order"},
    {MessageId::kUnsavedBaseNew,
     "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, CONTINUE ?"},
    {MessageId::kBaseFromAsciiFile, "AVISO : La Base fue importada desde el fichero en ASCII:",
     "WARNING : Base file loaded from ASCII file:"},
    {MessageId::kImportAsciiAgain,
     "Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación parta de "
     "dicho fichero.",
     "Use option 'From file' to load the ASCII file again."},
    {MessageId::kGuaranteesNotCalculated,
     "ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES", "ERROR: Data not available"},
    {MessageId::kDrawNeedsFiveAndTwo,
     "AVISO: HAY QUE SELECCIONAR 5 NUMEROS Y 2 ESTRELLAS PARA ESCRUTAR",
     "WARNING: SELECT 5 NUMBERS AND 2 STARS TO CHECK"},
    {MessageId::kIntervalMinimumAboveMaximum,
     "El valor mínimo de un intervalo no puede ser mayor que el valor máximo",
     "Minimum Value > Maximum Value in the same interval"},
    {MessageId::kIntervalsWithoutRatings,
     "Hay intervalos activos y no ha seleccionado ninguna valoración en los números",
     "There are selected Intervals but there are not selected Percentages"},
    {MessageId::kRatingsWithoutIntervals,
     "Hay seleccionadas valoraciones de números y no ha activado ningún intervalo",
     "There are selected Percentages but there are not selected Intervals"},
    {MessageId::kNoFileLoaded, "No hay ningún fichero cargado", "File not loaded"},
    {MessageId::kSomeBetsNotLoaded, "Error al cargar algunas apuestas", "Error opening tickets"},
    {MessageId::kPercentagesLoadFailed,
     "ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES", "ERROR LOADING PERCENTAGES"},
    {MessageId::kPercentagesSaveFailed, "ERROR AL GUARDAR LOS PORCENTAJES",
     "ERROR SAVING PERCENTAGES"},
};

constexpr bool SortedById() {
  for (size_t i = 1; i < std::size(kCatalog); ++i) {
    if (kCatalog[i - 1].id >= kCatalog[i].id) return false;
  }
  return true;
}
static_assert(SortedById(), "the catalog is searched by halves");

}  // namespace

std::string Message(int code, UiLanguage language) {
  const auto* end = std::end(kCatalog);
  const auto* entry =
      std::lower_bound(std::begin(kCatalog), end, code,
                       [](const CatalogEntry& e, int c) { return static_cast<int>(e.id) < c; });
  if (entry == end || static_cast<int>(entry->id) != code) return "ERROR 1";
  return IsSpanish(language) ? entry->spanish : entry->english;
}

std::string Message(MessageId id, UiLanguage language) {
  return Message(static_cast<int>(id), language);
}

}  // namespace kombira::core
