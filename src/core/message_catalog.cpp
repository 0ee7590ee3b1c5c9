#include "core/message_catalog.h"

#include <algorithm>
#include <iterator>

namespace kombira::core {

namespace {

struct CatalogEntry {
  int code;
  const char* spanish;
  const char* english;
};

// Sorted by code. Leading and trailing blanks belong to the texts.
constexpr CatalogEntry kCatalog[] = {
    {1, "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO",
     "ERROR OPENING FILE"},
    {2, "ERROR: No hay apuestas generadas",
     "ERROR: There are no tickets"},
    {3, "SOLO SE PUEDEN IMPORTAR ",
     "ONLY CAN BE LOADED "},
    {4, " APUESTAS",
     " TICKETS"},
    {6, "AVISO: Se han importado 0 apuestas.\r\nEl fichero ha de estar en formato: 01020304050607 o 0102030405*0607 o 01,02,03,04,05+06,07 o 01 02 03 04 05 06 07",
     "WARNING: 0 tickets imports.\r\nValid formats file are: 01020304050607 or 0102030405*0607 or 01,02,03,04,05+06,07 or 01 02 03 04 05 06 07"},
    {8, "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS",
     "ERROR WHEN GENERATING THE FILE ON NOTEPAD"},
    {9, "AVISO: DEBE SELECCIONAR MINIMO 5 NUMEROS",
     "WARNING: MINIMUM 5 NUMBERS"},
    {10, "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, CONTINUE ?"},
    {11, "AVISO: DEBE SELECCIONAR MINIMO 2 ESTRELLAS",
     "WARNING: MINIMUM 2 STARS"},
    {12, "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones",
     "ERROR: 0 tickets filtered, please, change the filters"},
    {16, "HAY UN FICHERO IMPORTADO Y SE BORRARA, ¿ DESEA CONTINUAR DE TODAS FORMAS ?",
     "THERE IS A FILE LOADED, DO YOU WANT TO CONTINUE ?"},
    {20, "ERROR: La suma mínima debe ser mayor que 15",
     "ERROR: Minimum Sum < 15"},
    {21, "ERROR: La suma máxima debe ser menor que 240",
     "ERROR: Maximum Sum > 240"},
    {22, "ERROR: La suma mínima no puede ser mayor que la suma máxima",
     "ERROR: Minimum Sum > Maximum Sum"},
    {23, "ERROR: No se permiten valores nulos",
     "ERROR: Invalid value"},
    {24, "ERROR en GRUPO",
     "ERROR GROUP"},
    {25, " : Debe rellenar al menos un acierto",
     " : Minimum one success"},
    {26, " : No ha marcado ningún número y hay aciertos seleccionados",
     " : select some number"},
    {28, "ERROR AL GUARDAR EL FICHERO",
     "ERROR SAVING FILE"},
    {30, "ERROR AL ABRIR EL FICHERO",
     "ERROR OPENING FILE"},
    {31, "ERRORES detectados al abrir la BASE:",
     "ERRORS found opening XML File:"},
    {39, "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, EXIT ?"},
    {40, "ERROR: FICHERO DE AYUDA(ayudaKOMBIRAMAX.pdf) NO ENCONTRADO O ERRONEO",
     "ERROR OPENING HELP FILE(ayudaKOMBIRAMAX.pdf)"},
    {43, "No puede haber más condiciones que subgrupos activados",
     "Condition selected > subgroups selected"},
    {44, "Si activa un subgrupo, debe de haber al menos una condición marcada",
     "If you select some group then you must select some condition"},
    {50, "ERROR: algún valor de distancia mínima esta en blanco",
     "ERROR: some field of minimum distance is empty"},
    {51, "ERROR: algún valor de distancia máxima esta en blanco",
     "ERROR: some field of maximum distance is empty"},
    {52, "ERROR: La distancia máxima debe ser mayor que la mínima",
     "ERROR: minimum distance > maximum distance"},
    {53, "ERROR: el valor de la suma de terminaciones mínima esta en blanco",
     "ERROR: minimum value of sums of completions is empty"},
    {54, "ERROR: el valor de la suma de terminaciones máxima esta en blanco",
     "ERROR: maximum value of sums of completions is empty"},
    {55, "ERROR: la suma de terminaciones máxima debe ser mayor que la mínima",
     "ERROR: minimum value of sums of completions > maximum value of sums of completions"},
    {56, "ERROR: Si activa un intervalo, es obligatorio poner valores > 0 en todos los demás intervalos de distancias",
     "ERROR: all values have to be > 0"},
    {57, "ERROR: Si activa Distancias Ordenadas, la diferencia de las distancias debe estar en orden ascendente",
     "ERROR: If ordered distances activated then de dif. of distances must be in ascending order"},
    {58, "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?",
     "XML FILE NOT SAVED, CONTINUE ?"},
    {59, "AVISO : La Base fue importada desde el fichero en ASCII:",
     "WARNING : Base file loaded from ASCII file:"},
    {60, "Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación parta de dicho fichero.",
     "Use option 'From file' to load the ASCII file again."},
    {61, "ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES",
     "ERROR: Data not available"},
    {62, "AVISO: HAY QUE SELECCIONAR 5 NUMEROS Y 2 ESTRELLAS PARA ESCRUTAR",
     "WARNING: SELECT 5 NUMBERS AND 2 STARS TO CHECK"},
    {79, "El valor mínimo de un intervalo no puede ser mayor que el valor máximo",
     "Minimum Value > Maximum Value in the same interval"},
    {80, "Hay intervalos activos y no ha seleccionado ninguna valoración en los números",
     "There are selected Intervals but there are not selected Percentages"},
    {81, "Hay seleccionadas valoraciones de números y no ha activado ningún intervalo",
     "There are selected Percentages but there are not selected Intervals"},
    {82, "No hay ningún fichero cargado",
     "File not loaded"},
    {83, "Error al cargar algunas apuestas",
     "Error opening tickets"},
    {89, "ERROR AL CARGAR ALGUNOS O TODOS LOS VALORES DE LOS PORCENTAJES",
     "ERROR LOADING PERCENTAGES"},
    {90, "ERROR AL GUARDAR LOS PORCENTAJES",
     "ERROR SAVING PERCENTAGES"},
};

}  // namespace

std::string Message(int code, UiLanguage language) {
  const auto* end = std::end(kCatalog);
  const auto* entry = std::lower_bound(std::begin(kCatalog), end, code,
                                       [](const CatalogEntry& e, int c) { return e.code < c; });
  if (entry == end || entry->code != code) return "ERROR 1";
  return IsSpanish(language) ? entry->spanish : entry->english;
}

std::string OutOfMemoryText(UiLanguage language) {
  return Tr(language, "Memoria insuficiente", "Out of memory");
}

}  // namespace kombira::core
