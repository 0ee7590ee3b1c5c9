// Opening base files: what each section applies and which load error lines bad input gives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "files/base_xml.h"
#include "filters/filter_set.h"
#include "support/fake_prompter.h"
#include "support/stored_fuzz_inputs.h"

namespace kombira::files {
namespace {

using filters::FilterSet;
using workflow::BaseMode;
using workflow::WorkingState;

// A base document around the given sections.
QByteArray Base(const std::string& sections) {
  return QByteArray::fromStdString("<XML>\r\n<BASE>\r\n" + sections + "</BASE>\r\n</XML>\r\n");
}

QByteArray Filter(const std::string& name, const std::string& children,
                  const std::string& activado = "1") {
  return Base("<Filtros><Filtro nombre=\"" + name + "\" activado=\"" + activado + "\">" + children +
              "</Filtro></Filtros>");
}

std::vector<std::string> Read(const QByteArray& document, WorkingState& state,
                              BaseFileState& base) {
  ReadBaseXml(document, state, base);
  return BaseLoadErrorLines(base);
}

std::vector<std::string> Read(const QByteArray& document, WorkingState& state) {
  BaseFileState base;
  return Read(document, state, base);
}

std::vector<int> Selected(const std::array<bool, 51>& flags) {
  std::vector<int> out;
  for (int n = 1; n <= 50; ++n)
    if (flags[n]) out.push_back(n);
  return out;
}

TEST(BaseOpen, CombinationSelectsListedNumbersAndStars) {
  WorkingState state;
  state.number_selected[40] = true;  // replaced, not merged
  const auto lines = Read(Base("<Combinacion><Base_Numeros numeros=\"3,7,12,49,50\"/>"
                               "<Base_Estrellas estrellas=\"2,11\"/></Combinacion>"),
                          state);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(Selected(state.number_selected), (std::vector<int>{3, 7, 12, 49, 50}));
  EXPECT_TRUE(state.star_selected[2] && state.star_selected[11]);
  EXPECT_EQ(state.counts.initial_bets, 1);  // the counters follow the new grid
}

TEST(BaseOpen, EmptyNumberListSelectsNothing) {
  WorkingState state;
  state.number_selected[5] = true;
  const auto lines = Read(Base("<Combinacion><Base_Numeros numeros=\"\"/>"
                               "<Base_Estrellas estrellas=\"\"/></Combinacion>"),
                          state);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(Selected(state.number_selected).empty());
}

TEST(BaseOpen, CombinationOutOfRangeIsSkippedAndReported) {
  WorkingState state;
  const auto lines = Read(Base("<Combinacion><Base_Numeros numeros=\"0,4,51,9\"/>"
                               "<Base_Estrellas estrellas=\"13,1\"/></Combinacion>"),
                          state);
  EXPECT_EQ(Selected(state.number_selected), (std::vector<int>{4, 9}));
  EXPECT_TRUE(state.star_selected[1]);
  EXPECT_FALSE(state.star_selected[12]);
  // One line for the section, the last failure's.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "NUMEROS : el valor 13 está fuera del intervalo 1-12");
}

TEST(BaseOpen, ValuesBeyondThirtyTwoBitsAreNamedAgainstTheirOwnRange) {
  WorkingState state;
  EXPECT_EQ(
      Read(Base("<Combinacion><Base_Estrellas estrellas=\"1,4294967298\"/></Combinacion>"), state),
      std::vector<std::string>{"NUMEROS : el valor 4294967298 está fuera del intervalo 1-12"});
  EXPECT_EQ(Read(Base("<CombinacionGanadora valor=\"1,2,3,4,4294967298,6,7\"/>"), state),
            std::vector<std::string>{
                "COMBINACION GANADORA : el valor 4294967298 está fuera del intervalo 0-50"});
  EXPECT_EQ(Read(Base("<CombinacionGanadora valor=\"1,2,3,4,5,6,4294967298\"/>"), state),
            std::vector<std::string>{"COMBINACION GANADORA : ESTRELLAS MAYORES DE 12"});
}

TEST(BaseOpen, WinningDrawStarAboveTwelveBecomesZeroWithItsOwnLine) {
  WorkingState state;
  const auto lines = Read(Base("<CombinacionGanadora valor=\"1,2,3,4,5,6,13\"/>"), state);
  EXPECT_EQ(state.winning_draw, (std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(lines, std::vector<std::string>{"COMBINACION GANADORA : ESTRELLAS MAYORES DE 12"});
}

TEST(BaseOpen, WinningDrawRefusesWhatTheCheckerCouldNotIndex) {
  WorkingState state;
  const auto lines = Read(Base("<CombinacionGanadora valor=\"10,20,300,40,50,1,2,9\"/>"), state);
  // 300 keeps the old value 3; an eighth value has no place.
  EXPECT_EQ(state.winning_draw, (std::array<uint8_t, 7>{10, 20, 3, 40, 50, 1, 2}));
  EXPECT_EQ(lines, std::vector<std::string>{"COMBINACION GANADORA : hay más de 7 valores"});
}

TEST(BaseOpen, NotWellFormedGivesOnlyTheFileLineAndLeavesFilterDefaults) {
  WorkingState state;
  state.filters.low_high.low[2] = 1;
  state.filters.SetActive(3, true);
  state.eliminated_by_filter[0] = 77;
  BaseFileState base;
  EXPECT_FALSE(ReadBaseXml("<XML><BASE><Combinacion></BASE></XML>", state, base));
  EXPECT_EQ(BaseLoadErrorLines(base),
            std::vector<std::string>{"FICHERO : ERROR AL ABRIR EL FICHERO (el documento no es XML "
                                     "válido, línea 1, columna 31)"});
  EXPECT_TRUE(base.unreadable);
  EXPECT_EQ(state.filters.low_high, filters::LowHighSettings{});
  EXPECT_TRUE(state.filters.IsActive(3));  // activation flags are not reset
  EXPECT_EQ(state.eliminated_by_filter[0], 0);
}

TEST(BaseOpen, FileLineIsInTheUserLanguage) {
  WorkingState state;
  state.ui_language = core::kEnglish;
  EXPECT_EQ(Read("not xml at all", state),
            std::vector<std::string>{
                "FILE : ERROR OPENING FILE (the document is not valid XML, line 1, column 1)"});
}

TEST(BaseOpen, WellFormedDocumentWithoutBaseSectionsIsReported) {
  WorkingState state;
  EXPECT_EQ(Read("<html><body><p>hola</p></body></html>", state),
            std::vector<std::string>{"FICHERO : ERROR AL ABRIR EL FICHERO (no es una base: <html> "
                                     "no tiene ninguna sección de una base, línea 1)"});
}

TEST(BaseOpen, DeeplyNestedDocumentIsRefusedWithoutCrashing) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  WorkingState state;
  EXPECT_EQ(Read(QByteArray::fromStdString(deep), state),
            std::vector<std::string>{"FICHERO : ERROR AL ABRIR EL FICHERO (el documento tiene "
                                     "demasiados niveles, línea 1, columna 99)"});
}

TEST(BaseOpen, FilterNameInAnyCaseAttributeNamesExactly) {
  WorkingState state;
  // "Valores" with a capital letter is not the attribute "valores".
  const auto lines = Read(Filter("paresimpares", "<ParesActivos Valores=\"1,2\"/>"), state);
  EXPECT_TRUE(state.filters.IsActive(filters::kOddEvenFilter));
  EXPECT_FALSE(filters::InUse(state.filters.odd_even.even_counts));
  EXPECT_EQ(lines, std::vector<std::string>{
                       "PARES E IMPARES : falta el atributo 'valores' en <ParesActivos>"});
}

TEST(BaseOpen, UnknownFilterNamesAreEachReportedAndSkipped) {
  WorkingState state;
  const auto lines = Read(Base("<Filtros>"
                               "<Filtro nombre=\"MAGIA\" activado=\"1\"><x valores=\"1\"/></Filtro>"
                               "<Filtro nombre=\"SUMAS\" activado=\"1\"/>"
                               "<Filtro activado=\"1\"/>"
                               "<Filtro nombre=\"ALTOS\" activado=\"1\"/>"
                               "</Filtros>"),
                          state);
  EXPECT_TRUE(state.filters.IsActive(filters::kSumsFilter));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "FILTROS : filtro desconocido 'MAGIA'",
                       "FILTROS : falta el atributo 'nombre' en <Filtro>",
                       "FILTROS : filtro desconocido 'ALTOS'",
                   }));
}

// Each case: one filter element, the line it must give ("" for none) and a check of the set.
struct FilterCase {
  const char* what;
  const char* name;
  const char* children;
  const char* line;
  bool (*check)(const FilterSet&);
  const char* activado = "1";
};

const FilterCase kFilterCases[] = {
    {"count value beyond five", "ALTOSBAJOS", "<Bajos valores=\"1,6,2\"/>",
     "ALTOS Y BAJOS : el valor 6 está fuera del intervalo 0-5",
     [](const FilterSet& f) { return f.low_high.low == filters::CountFlags{0, 1, 1, 0, 0, 0}; }},
    {"item that is not a number", "DECENAS", "<Decena2029 valores=\"1,x,3\"/>",
     "DECENAS : 'x' no es un número",
     [](const FilterSet& f) { return f.tens.tens_20_29 == filters::CountFlags{0, 1, 0, 1, 0, 0}; }},
    {"more than seven figure flags", "SEGUIDOS", "<FigurasSeguidos valores=\"1,0,1,0,0,0,1,1\"/>",
     "SEGUIDOS : hay más de 7 valores",
     [](const FilterSet& f) {
       return f.consecutive.consecutive_figures == filters::FigureFlags{1, 0, 1, 0, 0, 0, 1};
     }},
    {"distance limits take two digits", "DISTANCIAS",
     "<Distancia12Minima valor=\"2\"/><Distancia12Maxima valor=\"60\"/>"
     "<Distancia15Maxima valor=\"99\"/><Distancia45Maxima valor=\"100\"/>",
     "DISTANCIAS : el valor 100 está fuera del intervalo 0-99",
     [](const FilterSet& f) {
       return f.distances.gap12_min == 2 && f.distances.gap12_max == 60 &&
              f.distances.span15_max == 99 && f.distances.gap45_max == 0;
     }},
    {"group number beyond 150", "GRUPOS",
     "<grupo numero=\"151\"><aciertos valores=\"1\"/></grupo>"
     "<grupo numero=\"150\"><numeros valores=\"1,2\"/><aciertos valores=\"1\"/></grupo>",
     "GRUPOS DE NUMEROS : el valor 151 está fuera del intervalo 1-150",
     [](const FilterSet& f) { return f.groups.groups[149].hits[1] == 1; }},
    {"range with one part is ignored", "SUMAS",
     "<intervalos><intervalo numero=\"1\" suma=\"100\"/><intervalo numero=\"2\" suma=\"1-2-3\"/>"
     "<intervalo numero=\"3\" suma=\"90-150\"/></intervalos>",
     "",
     [](const FilterSet& f) {
       return !f.sums.intervals[0].InUse() && !f.sums.intervals[1].InUse() &&
              f.sums.intervals[2] == filters::Interval16{90, 150};
     }},
    {"ending digit beyond nine", "TERMINACIONES",
     "<TerminadosEn id=\"10\" valores=\"1\"/><TerminadosEn id=\"9\" valores=\"0,1\"/>"
     "<SumaTerminaciones suma=\"10-30\"/>",
     "TERMINACIONES : el valor 10 está fuera del intervalo 0-9",
     [](const FilterSet& f) {
       return f.endings.ending_in[9] == filters::CountFlags{1, 1, 0, 0, 0, 0} &&
              f.endings.endings_sum == filters::EndingsRange{10, 30};
     }},
    {"a fifth subgroup touches no other group", "GRUPOSRELACIONADOS",
     "<grupo numero=\"2\"><subgrupos><subgrupo numeros=\"1\"/><subgrupo numeros=\"2\"/>"
     "<subgrupo numeros=\"3\"/><subgrupo numeros=\"4\"/><subgrupo numeros=\"5\"/></subgrupos>"
     "</grupo>",
     "GRUPOSRELACIONADOS : el grupo 2 tiene más de 4 subgrupos",
     [](const FilterSet& f) {
       return f.related_groups.groups[1].subgroups[3][3] == 1 &&
              f.related_groups.groups[2] == filters::RelatedGroup{};
     }},
    {"empty subgroups take no slot", "GRUPOSRELACIONADOS",
     "<grupo numero=\"1\"><subgrupos><subgrupo numeros=\"\"/><subgrupo numeros=\"7,8\"/>"
     "</subgrupos><condiciones><aciertos bloque=\"1\" valores=\"2\"/></condiciones></grupo>",
     "",
     [](const FilterSet& f) {
       const filters::RelatedGroup& g = f.related_groups.groups[0];
       return g.subgroups[0][6] == 1 && g.subgroups[0][7] == 1 &&
              !filters::AnyNumber(g.subgroups[1]) && g.conditions[0][2] == 1;
     }},
    {"position beyond five", "POSICIONES",
     "<Bola id=\"6\" valores=\"1\"/><Bola id=\"5\" valores=\"50\"/>",
     "POSICIONES : el valor 6 está fuera del intervalo 1-5",
     [](const FilterSet& f) { return f.positions.balls[4][49] == 1; }},
    {"a stored bet count is never taken", "GRUPOSDEAPUESTAS",
     "<grupo numero=\"1\"><nombreFicheroGRUPOSdeAPUESTAS valor=\"C:\\datos\\g1.txt\"/>"
     "<numeroApuestasTotalesGRUPOSdeAPUESTAS valor=\"500\"/>"
     "<aciertosMinimoGRUPOSdeAPUESTAS valor=\"2\"/>"
     "<aciertosMaximoGRUPOSdeAPUESTAS valor=\"9\"/></grupo>",
     "GRUPOSDEAPUESTAS : el valor 500 está fuera del intervalo 0-0",
     [](const FilterSet& f) {
       const filters::BetGroup& g = f.bet_groups.groups[0];
       return g.file_name == "g1.txt" && g.bet_count == 0 && g.hits_minimum == 2 &&
              g.hits_maximum == 9;
     }},
    {"more than fifty ratings", "VALORACIONES",
     "<grupo numero=\"10\"><intervalos><x numero=\"4\" valores=\"5-20\"/></intervalos>"
     "<valoraciones valores=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
     "26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51\"/></grupo>",
     "VALORACIONES : hay más de 50 valores",
     [](const FilterSet& f) {
       const filters::RatingSet& s = f.ratings.groups[9];
       return s.intervals[3] == filters::Interval16{5, 20} && s.ratings[49] == 50;
     }},
    {"activation flag that is not 0 or 1", "SUMAS", "",
     "SUMAS : el valor 2 está fuera del intervalo 0-1",
     [](const FilterSet& f) { return !f.IsActive(filters::kSumsFilter); }, "2"},
};

TEST(BaseOpen, FilterSettingsAndTheirFailures) {
  for (const FilterCase& c : kFilterCases) {
    SCOPED_TRACE(c.what);
    WorkingState state;
    const auto lines = Read(Filter(c.name, c.children, c.activado), state);
    if (*c.line == '\0') {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(c.check(state.filters));
  }
}

TEST(BaseOpen, EnglishFilterLabels) {
  WorkingState state;
  state.ui_language = core::kEnglish;
  EXPECT_EQ(Read(Filter("GRUPOSDEAPUESTAS", "<grupo/>"), state),
            std::vector<std::string>{"GROUPSOFTICKETS : attribute 'numero' missing in <grupo>"});
}

TEST(BaseOpen, ReductionOptionsEachReportTheirOwnLine) {
  WorkingState state;
  const auto lines = Read(Base("<Reduccion><Tipo descripcion=\"x\" valor=\"3\"/>"
                               "<Metodo valor=\"7\"/>"
                               "<Porcentaje valor=\"85\"/>"
                               "<ActivarPorcentaje valor=\"0\"/>"
                               "<NuApuestas valor=\"12a\"/>"
                               "<ActivarCiclos valor=\"0\"/>"
                               "<Aleatorio valor=\"1\"/>"
                               "<Estrellas valor=\"1\"/>"
                               "<ApuestasExactas valor=\"1\"/></Reduccion>"),
                          state);
  const reduction::ReductionOptions& r = state.reduction;
  EXPECT_EQ(r.reduction_type, reduction::kTypeTwoOfFive);
  EXPECT_EQ(r.reduction_method, reduction::kMethodFast);
  EXPECT_EQ(r.target_percent_text, "85");
  EXPECT_EQ(r.target_mode, reduction::TargetMode::BetCount);
  EXPECT_EQ(r.requested_bets_text, "1");
  EXPECT_FALSE(r.cycles_on);
  EXPECT_TRUE(r.random_on);
  EXPECT_EQ(r.star_mode, reduction::kStarsOneLess);
  EXPECT_TRUE(r.exact_count);
  EXPECT_EQ(lines, (std::vector<std::string>{"REDUCCION : el valor 7 está fuera del intervalo 0-1",
                                             "REDUCCION : '12a' no es un número válido"}));
}

TEST(BaseOpen, PercentageModeTurnsExactCountOff) {
  WorkingState state;
  state.reduction.target_mode = reduction::TargetMode::BetCount;
  state.reduction.exact_count = true;
  Read(Base("<Reduccion><ActivarPorcentaje valor=\"1\"/><ApuestasExactas valor=\"1\"/>"
            "</Reduccion>"),
       state);
  EXPECT_EQ(state.reduction.target_mode, reduction::TargetMode::Percentage);
  EXPECT_FALSE(state.reduction.exact_count);
}

TEST(BaseOpen, ImportedBaseKeepsItsBetsAndGridAndJoinsStarsInSequence) {
  WorkingState state;
  state.base_mode = BaseMode::FromFile;
  state.number_selected[8] = true;
  state.imported_count = 3;
  state.counts.initial_bets = 3;
  state.counts.filtered_bets = 3;
  BaseFileState base;
  const auto lines =
      Read(Base("<Combinacion><Base_Numeros numeros=\"1,2,3,4,5\"/></Combinacion>"
                "<BaseASCII valor=\"C:\\bets.txt\"/>"
                "<Filtros><Filtro nombre=\"PARESIMPARES\" activado=\"1\">"
                "<ParesActivos valores=\"2,3\"/></Filtro></Filtros>"
                "<Reduccion><Estrellas valor=\"0\"/><Tipo valor=\"1\"/></Reduccion>"),
           state, base);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(Selected(state.number_selected), std::vector<int>{8});
  EXPECT_EQ(state.imported_count, 3);
  EXPECT_EQ(state.counts.initial_bets, 3);
  EXPECT_FALSE(base.from_ascii);
  EXPECT_EQ(state.reduction.star_mode, reduction::kStarsSequential);
  EXPECT_EQ(state.reduction.reduction_type, reduction::kTypeFourOfFive);
  EXPECT_EQ(state.filters.odd_even.even_counts[2], 1);
}

// The open and save flows against a scripted prompter, in a folder of their own.
class BaseFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }
  std::string PathOf(const std::string& name) const {
    return QDir(m_dir.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  WorkingState m_state;
  BaseFileState m_base;
  testing::FakePrompter m_prompter;
};

TEST_F(BaseFlow, OpenAsksFirstWhenTheBaseIsNotSaved) {
  m_state.base_saved = false;
  m_state.filters.odd_even.even_counts[1] = 1;
  EXPECT_FALSE(OpenBaseXml(m_state, m_base, m_prompter));
  ASSERT_EQ(m_prompter.messages.size(), 1u);
  EXPECT_EQ(m_prompter.messages[0].text,
            "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?");
  EXPECT_TRUE(m_prompter.dialog_titles.empty());
  EXPECT_EQ(m_state.filters.odd_even.even_counts[1], 1);
}

TEST_F(BaseFlow, OpenShowsEveryCollectedLineThenTheImportWarning) {
  const std::string path = PathOf("semana.xml");
  WriteFile(path, Base("<CombinacionGanadora valor=\"1,2,3,4,5,13,14\"/>"
                       "<BaseASCII valor=\"C:\\apuestas\\todas.txt\"/>"
                       "<Filtros><Filtro nombre=\"X\" activado=\"1\"/></Filtros>"));
  m_state.base_saved = false;
  m_prompter.yes_no_answers = {true};
  m_prompter.file_answers = {path};
  ASSERT_TRUE(OpenBaseXml(m_state, m_base, m_prompter));

  EXPECT_EQ(m_prompter.dialog_titles,
            std::vector<std::string>{"Abrir una BASE de KOMBIRAMAX en XML"});
  ASSERT_EQ(m_prompter.dialog_filters.size(), 1u);
  EXPECT_EQ(m_prompter.dialog_filters[0][0].description, "Fichero BASE (*.XML)");
  EXPECT_EQ(m_prompter.dialog_filters[0][1].pattern, "*.*");
  ASSERT_EQ(m_prompter.messages.size(), 3u);
  EXPECT_EQ(m_prompter.messages[1].icon, platform::MessageIcon::Error);
  EXPECT_EQ(m_prompter.messages[1].text,
            "ERRORES detectados al abrir la BASE:\r\n\r\n"
            "COMBINACION GANADORA : ESTRELLAS MAYORES DE 12 (" +
                path +
                ": línea 3)\r\n"
                "COMBINACION GANADORA : ESTRELLAS MAYORES DE 12 (" +
                path +
                ": línea 3)\r\n"
                "FILTROS : filtro desconocido 'X' (" +
                path + ": línea 3)\r\n");
  EXPECT_EQ(m_prompter.messages[2].icon, platform::MessageIcon::Warning);
  EXPECT_EQ(m_prompter.messages[2].text,
            "AVISO : La Base fue importada desde el fichero en ASCII: (C:\\apuestas\\todas.txt)\r\n"
            "Debe importarlo de nuevo con la opción 'Desde fichero' si quiere que su Combinación "
            "parta de dicho fichero.");
  EXPECT_EQ(m_base.name, "semana.xml");
  EXPECT_EQ(m_base.path, path);
  EXPECT_TRUE(m_state.base_saved);
}

TEST_F(BaseFlow, OpeningAMissingFileStillTakesItsNameAndReports) {
  m_state.filters.consecutive.run_lengths[2] = 1;
  const auto lines = LoadBaseFile(PathOf("no_existe.xml"), m_state, m_base);
  // The line names the file and why it could not be read.
  EXPECT_EQ(lines, std::vector<std::string>{"FICHERO : ERROR AL ABRIR EL FICHERO (" +
                                            PathOf("no_existe.xml") + ": no existe)"});
  EXPECT_TRUE(m_base.unreadable);
  EXPECT_EQ(m_base.name, "no_existe.xml");
  EXPECT_EQ(m_state.filters.consecutive, filters::ConsecutiveSettings{});
  EXPECT_TRUE(m_state.base_saved);
}

TEST(BaseSavePath, ShortExtensionsAreReplacedByXml) {
  const std::pair<const char*, const char*> cases[] = {
      {"base.xml", "base.xml"},
      {"base", "base.xml"},
      {"base.txt", "base.xml"},
      {"base.XML", "base.xml"},
      {"base.backup", "base.backup.xml"},
      {"C:\\bases\\week1.5", "C:\\bases\\week1.xml"},
      {"C:\\d.xy\\ab", "C:\\d.xy\\ab.xml"},
      {"/home/ana/d.xy/ab", "/home/ana/d.xy/ab.xml"},
      {"/tmp/semana.", "/tmp/semana.xml"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(BaseXmlSavePath(chosen), saved) << chosen;
}

TEST_F(BaseFlow, SaveWritesTheDocumentAndNamesTheBase) {
  m_state.base_saved = false;
  m_state.number_selected[7] = true;
  m_prompter.file_answers = {PathOf("lunes.txt")};
  ASSERT_TRUE(SaveBaseXml(m_state, m_base, m_prompter));
  EXPECT_EQ(m_prompter.proposed_names, std::vector<std::string>{"Sin guardar.xml"});
  EXPECT_EQ(m_prompter.dialog_titles,
            std::vector<std::string>{"Guardar una BASE de KOMBIRAMAX en XML"});
  EXPECT_TRUE(m_prompter.messages.empty());
  EXPECT_EQ(m_base.name, "lunes.xml");
  EXPECT_EQ(m_base.path, PathOf("lunes.xml"));
  EXPECT_TRUE(m_state.base_saved);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("lunes.txt"))));
  EXPECT_TRUE(ReadFile(PathOf("lunes.xml")).contains("<Base_Numeros numeros=\"7\"/>\r\n"));
}

TEST_F(BaseFlow, CancelledSaveChangesNothing) {
  m_state.base_saved = false;
  EXPECT_FALSE(SaveBaseXml(m_state, m_base, m_prompter));
  EXPECT_TRUE(m_prompter.messages.empty());
  EXPECT_FALSE(m_state.base_saved);
  EXPECT_EQ(m_base.name, "Sin guardar.xml");
}

TEST_F(BaseFlow, FailedSaveShowsMessage28AndKeepsNameFlagAndEarlierFile) {
  const std::string path = PathOf("guardada.xml");
  WriteFile(path, "earlier");
  m_base.name = "anterior.xml";
  m_state.base_saved = false;
  // A control character cannot be written in an XML document: the save must fail whole.
  m_base.imported_path = std::string("C:\\mal\x01.txt");
  m_prompter.file_answers = {path, PathOf("no/such/folder/b.xml")};
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(SaveBaseXml(m_state, m_base, m_prompter));
    m_base.imported_path.clear();
  }
  ASSERT_EQ(m_prompter.messages.size(), 2u);
  for (const auto& shown : m_prompter.messages) {
    EXPECT_EQ(shown.text, "ERROR AL GUARDAR EL FICHERO");
    EXPECT_EQ(shown.icon, platform::MessageIcon::Error);
    EXPECT_EQ(shown.title, "KOMBIRA");
  }
  EXPECT_EQ(ReadFile(path), QByteArray("earlier"));
  EXPECT_EQ(m_base.name, "anterior.xml");
  EXPECT_FALSE(m_state.base_saved);
}

TEST_F(BaseFlow, NewBaseAsksWhenUnsavedThenClearsGridFiltersAndNames) {
  m_state.base_saved = false;
  m_state.number_selected[3] = true;
  m_state.filters.SetActive(2, true);
  m_state.filters.tens.tens_01_09[1] = 1;
  m_state.eliminated_by_filter[1] = 5;
  m_state.reduction.reduction_type = reduction::kTypeThreeOfFive;
  m_base.name = "x.xml";
  m_base.imported_path = "/tmp/a.txt";

  EXPECT_FALSE(NewBase(m_state, m_base, m_prompter));  // "No"
  EXPECT_TRUE(m_state.number_selected[3]);
  m_prompter.yes_no_answers = {true};
  ASSERT_TRUE(NewBase(m_state, m_base, m_prompter));
  EXPECT_EQ(m_prompter.messages[0].text,
            "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?");
  EXPECT_FALSE(m_state.number_selected[3]);
  EXPECT_EQ(m_state.filters.active, (std::array<uint8_t, 12>{}));
  EXPECT_EQ(m_state.filters.tens, filters::TensSettings{});
  EXPECT_EQ(m_state.eliminated_by_filter[1], 0);
  EXPECT_EQ(m_state.reduction.reduction_type, reduction::kTypeThreeOfFive);
  EXPECT_EQ(m_base.name, "Sin guardar.xml");
  EXPECT_TRUE(m_base.imported_path.empty());
  EXPECT_TRUE(m_state.base_saved);
}

TEST_F(BaseFlow, LeavingAsksOnlyWhenUnsaved) {
  EXPECT_TRUE(ConfirmLeave(m_state, m_prompter));
  EXPECT_TRUE(m_prompter.messages.empty());
  m_state.base_saved = false;
  EXPECT_FALSE(ConfirmLeave(m_state, m_prompter));
  EXPECT_EQ(m_prompter.LastText(),
            "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?");
}

// Every input the fuzzer ever found, and its seeds: whatever a file gives must save and reopen
// without a load error and to the same document, in both base modes.
TEST(BaseOpen, FuzzFindingsOpenWithoutHarm) {
  const QDateTime written_at(QDate(2016, 9, 24), QTime(13, 45, 10));
  testing::ForEachStoredFuzzInput("base_xml", [&](const std::string&, const std::string& bytes) {
    const QByteArray input = QByteArray::fromStdString(bytes);
    for (const BaseMode mode : {BaseMode::FromZero, BaseMode::FromFile}) {
      SCOPED_TRACE(mode == BaseMode::FromZero ? "from zero" : "from file");
      const auto fresh = [mode] {
        WorkingState state;
        state.base_mode = mode;
        if (mode == BaseMode::FromFile) state.reduction.star_mode = reduction::kStarsSequential;
        return state;
      };
      WorkingState state = fresh();
      BaseFileState base;
      ReadBaseXml(input, state, base);
      for (const uint8_t value : state.winning_draw) EXPECT_LE(value, 50);
      const std::string text = BuildBaseXml(state, base, written_at);
      WorkingState again = fresh();
      BaseFileState again_base;
      EXPECT_TRUE(ReadBaseXml(QByteArray::fromStdString(text), again, again_base));
      EXPECT_EQ(again_base.load_errors, "");
      EXPECT_EQ(BuildBaseXml(again, again_base, written_at), text);
    }
  });
}

}  // namespace
}  // namespace kombira::files
