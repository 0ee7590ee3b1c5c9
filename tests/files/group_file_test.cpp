#include "files/group_file.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/message_catalog.h"
#include "support/temp_files.h"

namespace kombira::files {
namespace {

using filters::BetGroup;
using filters::BetHitRange;
using filters::LoadedBet;

class GroupFile : public testing::TempFilesTest {
 protected:
  // A group is large (12,000 slots): keep it off the stack.
  std::unique_ptr<BetGroup> m_group = std::make_unique<BetGroup>();
};

TEST(GroupFilePaths, ShortExtensionsAreReplaced) {
  struct Case {
    const char* chosen;
    const char* extension;
    const char* written;
  };
  for (const Case c :
       {Case{"C:\\data\\mine.txt", ".xml", "C:\\data\\mine.xml"},
        Case{"C:\\d.xy\\ab", ".xml", "C:\\d.xy\\ab.xml"},
        Case{"/home/u/d.xy/ab", ".xml", "/home/u/d.xy/ab.xml"},
        Case{"base.xml", ".xml", "base.xml"}, Case{"base.backup", ".xml", "base.backup.xml"},
        Case{"week1.5", ".xml", "week1.xml"}, Case{"C:\\p\\week.dat", ".txt", "C:\\p\\week.txt"},
        Case{"x.txt", ".ARN", "x.ARN"}, Case{"name.", ".ARN", "name.ARN"}}) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(ReplaceShortExtension(c.chosen, c.extension), c.written);
  }
}

TEST_F(GroupFile, TextFilesAreReadByCharacterPairs) {
  m_group->hits[3] = BetHitRange{2, 4};  // every range goes back to 0-5
  const std::string path = Put("grupo.txt", "0102030405\r\n1020304050xx\n0607080910\r");
  const FileResult result = LoadBetGroupText(path, *m_group, core::kSpanish);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Se han cargado 3 Apuestas (máximo 12000)");
  EXPECT_EQ(result.icon, platform::MessageIcon::Warning);
  EXPECT_EQ(m_group->bet_count, 3);
  EXPECT_EQ(m_group->hits_minimum, 0);
  EXPECT_EQ(m_group->hits_maximum, 3);
  EXPECT_EQ(m_group->file_name, "grupo.txt");
  EXPECT_EQ(m_group->bets[0], (LoadedBet{1, 2, 3, 4, 5}));
  EXPECT_EQ(m_group->bets[1], (LoadedBet{10, 20, 30, 40, 50}));
  EXPECT_EQ(m_group->bets[2], (LoadedBet{6, 7, 8, 9, 10}));
  EXPECT_EQ(m_group->hits[3], (BetHitRange{0, 5}));
  EXPECT_EQ(GroupLoadedText(3, core::kEnglish), "Loaded 3 Tickets (max. 12000)");
}

TEST_F(GroupFile, TextFilesStopAtTwelveThousandLines) {
  std::string text;
  for (int i = 0; i < 12005; ++i) text += "0102030405\r\n";
  text += "junk\r\n";  // never reached
  const FileResult result = LoadBetGroupText(Put("big.txt", text), *m_group, core::kSpanish);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Se han cargado 12000 Apuestas (máximo 12000)");
  EXPECT_EQ(m_group->bet_count, 12000);
  EXPECT_EQ(m_group->hits_maximum, 12000);
}

TEST_F(GroupFile, UnreadableLinesGiveMessageEightyThreeWithFileAndLine) {
  const std::string path = PathOf("bad.txt");
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {{"01 02 03 04 05\r\n", "not a valid ticket, line 1"},
               {"0102030405\r\n010203\r\n", "not a valid ticket, line 2"},
               {"0102030405\n\n010203", "not a valid ticket, line 3"},
               {"01020304-5", "not a valid ticket, line 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_group->file_name = "old.txt";
    m_group->bet_count = 2;
    const FileResult result = LoadBetGroupText(Put("bad.txt", c.text), *m_group, core::kEnglish);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Error opening tickets (" + path + ": " + c.reason + ")");
    EXPECT_EQ(result.icon, platform::MessageIcon::Error);
    EXPECT_EQ(m_group->bet_count, 0);
    EXPECT_TRUE(m_group->file_name.empty());
  }
  EXPECT_FALSE(LoadBetGroupText(PathOf("missing.txt"), *m_group, core::kSpanish).ok);
}

// What editors add around the bets is not a reason to refuse the file.
TEST_F(GroupFile, ByteOrderMarkAndBlankLinesAreRead) {
  for (const std::string& text : {std::string("\xEF\xBB\xBF"
                                              "0102030405\r\n0607080910\r\n"),
                                  std::string("0102030405\r\n\r\n0607080910"),
                                  std::string("0102030405\n  \n0607080910\n\n\n")}) {
    SCOPED_TRACE(text);
    const FileResult result = LoadBetGroupText(Put("edited.txt", text), *m_group, core::kEnglish);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(m_group->bet_count, 2);
    EXPECT_EQ(m_group->bets[1], (LoadedBet{6, 7, 8, 9, 10}));
  }
}

TEST_F(GroupFile, GroupFileRoundTripsInTheDocumentedOrder) {
  m_group->file_name = "mine & yours.txt";
  m_group->bet_count = 2;
  m_group->hits_minimum = 1;
  m_group->hits_maximum = 2;
  m_group->bets[0] = LoadedBet{1, 2, 3, 4, 5};
  m_group->bets[1] = LoadedBet{46, 47, 48, 49, 50};
  m_group->hits[1] = BetHitRange{3, 5};
  const FileResult saved =
      SaveBetGroupXml(PathOf("mine.txt"), *m_group, 2, " mine & yours.txt ", true, core::kSpanish);
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(saved.path, PathOf("mine.xml"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("mine.txt"))));

  QFile file(QString::fromStdString(saved.path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(file.readAll()));
  std::vector<std::string> order;
  const std::function<void(const QDomElement&)> walk = [&](const QDomElement& element) {
    order.push_back(element.tagName().toStdString());
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
      walk(child);
  };
  walk(document.documentElement());
  EXPECT_EQ(order, (std::vector<std::string>{
                       "XML", "BASE", "DatosGeneracionFicheroXML", "Programa", "Filtros", "Filtro",
                       "grupo", "nombreFicheroGRUPOSdeAPUESTAS",
                       "numeroColumnasTotalesGRUPOSdeAPUESTAS", "aciertosMinimoGRUPOSdeAPUESTAS",
                       "aciertosMaximoGRUPOSdeAPUESTAS", "apuestas", "apuesta", "apuesta"}));
  const QDomElement filtro = document.elementsByTagName("Filtro").item(0).toElement();
  EXPECT_EQ(filtro.attribute("nombre"), "GRUPOSDEAPUESTAS");
  EXPECT_EQ(filtro.attribute("activado"), "1");
  EXPECT_EQ(document.elementsByTagName("grupo").item(0).toElement().attribute("numero"), "2");
  const QDomElement second = document.elementsByTagName("apuesta").item(1).toElement();
  EXPECT_EQ(second.attribute("n"), "2");
  EXPECT_EQ(second.attribute("valor"), "4647484950");
  EXPECT_EQ(second.attribute("aciertos"), "3-5");
  const QDomElement program = document.elementsByTagName("Programa").item(0).toElement();
  EXPECT_EQ(program.attribute("nombre"), "KOMBIRA");
  EXPECT_EQ(program.attribute("version"), "5.02G");

  auto read = std::make_unique<BetGroup>();
  read->hits[7] = BetHitRange{1, 1};  // opening clears the group first
  const FileResult opened = OpenBetGroupXml(saved.path, *read, core::kSpanish);
  ASSERT_TRUE(opened.ok) << opened.message;
  EXPECT_EQ(*read, *m_group);
}

TEST_F(GroupFile, GroupElementIsLeftOutWithoutAFileNameAndEmptyGroupsAreRefused) {
  m_group->bet_count = 1;
  const FileResult saved = SaveBetGroupXml(PathOf("g"), *m_group, 1, "   ", false, core::kSpanish);
  ASSERT_TRUE(saved.ok);
  QFile file(QString::fromStdString(PathOf("g.xml")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_FALSE(text.contains("grupo"));
  EXPECT_TRUE(text.contains("activado=\"0\""));

  m_group->bet_count = 0;
  const FileResult refused = SaveBetGroupXml(PathOf("h"), *m_group, 1, "x", true, core::kSpanish);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "No hay ningún fichero cargado");
  EXPECT_EQ(refused.icon, platform::MessageIcon::Warning);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("h.xml"))));

  m_group->bet_count = 1;
  const FileResult failed =
      SaveBetGroupXml(PathOf("missing/h"), *m_group, 1, "x", true, core::kSpanish);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message.rfind("ERROR AL GUARDAR EL FICHERO (", 0), 0u);
}

std::string GroupDocument(const std::string& group_children) {
  return "<XML><BASE><Filtros><Filtro nombre=\"otro\"/>"
         "<filtro nombre=\"gruposdeapuestas\" activado=\"1\"><Grupo numero=\"4\">" +
         group_children + "</Grupo></filtro></Filtros></BASE></XML>";
}

TEST_F(GroupFile, OpeningAGroupFileReadsNamesInAnyCase) {
  const std::string path =
      Put("g.xml",
          GroupDocument("<NOMBREFICHEROGRUPOSDEAPUESTAS valor=\"a.txt\"/>"
                        "<numeroColumnasTotalesGRUPOSdeAPUESTAS valor=\"3\"/>"
                        "<aciertosMinimoGRUPOSdeAPUESTAS valor=\"1\"/>"
                        "<aciertosMaximoGRUPOSdeAPUESTAS valor=\" 2 \"/>"
                        "<apuestas><apuesta n=\"1\" valor=\"0102030405\" aciertos=\"2\"/>"
                        "<apuesta n=\"3\" valor=\"0607080910\" aciertos=\"1-4\"/></apuestas>"));
  const FileResult opened = OpenBetGroupXml(path, *m_group, core::kSpanish);
  ASSERT_TRUE(opened.ok) << opened.message;
  EXPECT_EQ(m_group->file_name, "a.txt");
  EXPECT_EQ(m_group->bet_count, 3);
  EXPECT_EQ(m_group->hits_minimum, 1);
  EXPECT_EQ(m_group->hits_maximum, 2);
  EXPECT_EQ(m_group->bets[0], (LoadedBet{1, 2, 3, 4, 5}));
  EXPECT_EQ(m_group->hits[0], (BetHitRange{0, 5}));  // "2" has no hyphen
  EXPECT_EQ(m_group->bets[1], (LoadedBet{0, 0, 0, 0, 0}));
  EXPECT_EQ(m_group->bets[2], (LoadedBet{6, 7, 8, 9, 10}));
  EXPECT_EQ(m_group->hits[2], (BetHitRange{1, 4}));
}

TEST_F(GroupFile, CountsBeyondTheBetsReadAreCutBack) {
  for (const char* count : {"9", "50000"}) {
    SCOPED_TRACE(count);
    const std::string path =
        Put("c.xml",
            GroupDocument(std::string("<numeroColumnasTotalesGRUPOSdeAPUESTAS valor=\"") + count +
                          "\"/><apuestas><apuesta n=\"2\" valor=\"0102030405\" "
                          "aciertos=\"0-5\"/></apuestas>"));
    ASSERT_TRUE(OpenBetGroupXml(path, *m_group, core::kSpanish).ok);
    EXPECT_EQ(m_group->bet_count, 2);
  }
}

TEST_F(GroupFile, BadGroupFilesGiveMessageThirtyAndAnEmptyGroup) {
  const std::string prefix = "ERROR AL ABRIR EL FICHERO (";
  struct Case {
    const char* name;
    std::string text;
    std::string reason;  // after the file's name; empty: only the prefix is checked
  };
  const std::vector<Case> cases = {
      {"not XML", "<XML><BASE>", ""},
      {"bet number 0",
       GroupDocument("<apuestas><apuesta n=\"0\" valor=\"0102030405\"/></apuestas>"),
       "valor no válido en apuesta n=\"0\""},
      {"bet number past the slots",
       GroupDocument("<apuestas><apuesta n=\"12001\" valor=\"0102030405\"/></apuestas>"),
       "valor no válido en apuesta n=\"12001\""},
      {"short bet", GroupDocument("<apuestas><apuesta n=\"1\" valor=\"01020304\"/></apuestas>"),
       "la apuesta 1 no es válida"},
      {"bad range",
       GroupDocument("<apuestas><apuesta n=\"1\" valor=\"0102030405\" aciertos=\"a-5\"/>"
                     "</apuestas>"),
       "los aciertos de la apuesta 1 no son válidos"},
      {"negative count", GroupDocument("<numeroColumnasTotalesGRUPOSdeAPUESTAS valor=\"-1\"/>"),
       "valor no válido en numeroColumnasTotalesGRUPOSdeAPUESTAS valor=\"-1\""},
      {"bound not a number", GroupDocument("<aciertosMinimoGRUPOSdeAPUESTAS valor=\"uno\"/>"),
       "valor no válido en aciertosMinimoGRUPOSdeAPUESTAS valor=\"uno\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_group->file_name = "before.txt";
    m_group->bet_count = 4;
    const std::string path = Put("bad.xml", c.text);
    const FileResult opened = OpenBetGroupXml(path, *m_group, core::kSpanish);
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.icon, platform::MessageIcon::Error);
    if (c.reason.empty()) {
      EXPECT_EQ(opened.message.rfind(prefix, 0), 0u);
    } else {
      EXPECT_EQ(opened.message, prefix + path + ": " + c.reason + ", línea 1)");
    }
    EXPECT_EQ(m_group->bet_count, 0);
    EXPECT_TRUE(m_group->file_name.empty());
  }
}

}  // namespace
}  // namespace kombira::files
