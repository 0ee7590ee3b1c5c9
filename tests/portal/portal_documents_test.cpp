/*
 * Checks the portal document readers against hand-written XML. FindReceptor looks a receptor code
 * up in the directory document, GameEnabled tests a comma-separated game list, and ReadPostAnswer
 * reads the state and file name from the portal's reply to a post. The address helpers validate
 * and build URLs. Each reader reports, through its parsed flag, whether the text was XML at all,
 * separately from whether an entry was found, and the tests check both. The last test gives both
 * readers documents that hold a valid receptor but are too deep, declare an entity, are too large
 * or carry too many attributes, and expects each to be refused as not XML.
 */
#include "portal/portal_documents.h"

#include <gtest/gtest.h>

#include <string>

namespace kombira::portal {
namespace {

// Puts the given receptor elements inside registros and portal after an XML declaration. Each
// receptor therefore sits two levels below the root, which is the only depth FindReceptor
// searches.
std::string Directory(const std::string& receptors) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registros><portal>" + receptors +
         "</portal></registros>";
}

// A null url means the document must still parse but no entry may match. Matching compares numero
// as text, so "00123" is not "123". The element name matches in any case, and the first of two
// duplicate entries wins. Receptors one level too shallow or too deep are ignored. A receptor
// without numero must not match an empty code.
TEST(FindReceptor, MatchesTheNumberAsTextAtTheReceptorDepth) {
  struct Case {
    const char* name;
    std::string document;
    const char* code;
    const char* url;  // nullptr: no receptor found
  };
  const Case cases[] = {
      {"listed",
       Directory(R"(<RECEPTOR numero="7" url="https://a/x.php" juegosactivados="e"/>)"
                 R"(<RECEPTOR numero="123" fecha="01/02/2016" url="https://b/y.php"/>)"),
       "123", "https://b/y.php"},
      {"leading zeros are another number",
       Directory(R"(<RECEPTOR numero="00123" url="https://b/y.php"/>)"), "123", nullptr},
      {"element name in any case", Directory(R"(<Receptor numero="5" url="https://c/"/>)"), "5",
       "https://c/"},
      {"first of two entries",
       Directory(R"(<RECEPTOR numero="5" url="https://first/"/>)"
                 R"(<RECEPTOR numero="5" url="https://second/"/>)"),
       "5", "https://first/"},
      {"child of the root is too shallow",
       R"(<registros><RECEPTOR numero="5" url="https://c/"/></registros>)", "5", nullptr},
      {"great-grandchild is too deep",
       Directory(R"(<grupo><RECEPTOR numero="5" url="https://c/"/></grupo>)"), "5", nullptr},
      {"receptor without numero against an empty code",
       Directory(R"(<RECEPTOR url="https://evil/"/>)"), "", nullptr},
      {"code that is not a receptor number", Directory(R"(<RECEPTOR numero="abc" url="x"/>)"),
       "abc", nullptr},
  };
  for (const Case& c : cases) {
    const DirectoryLookup lookup = FindReceptor(c.document, c.code);
    // Every case is well-formed, so parsed stays true even when nothing matches; callers rely on
    // this to tell "receptor not listed" apart from "answer was not XML".
    EXPECT_TRUE(lookup.parsed) << c.name;
    if (c.url == nullptr) {
      EXPECT_FALSE(lookup.entry) << c.name;
    } else {
      // ASSERT ends this case before entry is dereferenced when no receptor was found.
      ASSERT_TRUE(lookup.entry) << c.name;
      EXPECT_EQ(lookup.entry->url, c.url) << c.name;
    }
  }
}

// The juegosactivados attribute is kept verbatim, commas included, for GameEnabled to split later.
TEST(FindReceptor, KeepsTheEnabledGamesAndTellsWhenTheAnswerIsNotXml) {
  const DirectoryLookup lookup = FindReceptor(
      Directory(R"(<RECEPTOR numero="9" url="u" juegosactivados="primitiva,euromillones"/>)"), "9");
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->enabled_games, "primitiva,euromillones");

  // An empty string, unclosed HTML, plain text and mismatched tags must all leave parsed false.
  for (const char* text : {"", "<html><body>Not found</body>", "portal caído", "<a></b>"}) {
    EXPECT_FALSE(FindReceptor(text, "9").parsed) << text;
  }
}

// Items are split at commas and upper-cased along with the game, but not trimmed. So "
// euromillones" with its leading space fails, as do the longer item "euromillones2" and an empty
// list.
TEST(GameEnabled, ComparesUpperCasedUntrimmedItems) {
  struct Case {
    const char* games;
    bool enabled;
  };
  const Case cases[] = {
      {"primitiva,bonoloto", false},
      {"EUROMILLONES", true},
      {"primitiva,Euromillones,bonoloto", true},
      {"primitiva, euromillones", false},
      {"euromillones2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GameEnabled(c.games, "euromillones"), c.enabled) << c.games;
}

// ESTADO gives codigo and descripcion, and FICHERO gives nombre, both two levels below the root.
// The code keeps its case as sent. When ESTADO is missing or sits at another depth, the code
// defaults to "KO" with an empty description, while FICHERO is still read.
TEST(ReadPostAnswer, ReadsStateAndFileWithKoWhenStateIsMissing) {
  struct Case {
    const char* name;
    const char* document;
    const char* code;
    const char* description;
    const char* file;
  };
  const Case cases[] = {
      {"accepted",
       R"(<r><s><ESTADO codigo="OK" descripcion=""/><FICHERO nombre="F1.txt"/></s></r>)", "OK", "",
       "F1.txt"},
      {"lower-case ok is kept as sent", R"(<r><s><estado codigo="ok"/></s></r>)", "ok", "", ""},
      {"refused with reason",
       R"(<r><s><ESTADO codigo="KO" descripcion="Receptor bloqueado"/></s></r>)", "KO",
       "Receptor bloqueado", ""},
      {"no state", R"(<r><s><FICHERO nombre="F2"/></s></r>)", "KO", "", "F2"},
      {"state at the wrong depth", R"(<r><ESTADO codigo="OK"/></r>)", "KO", "", ""},
  };
  for (const Case& c : cases) {
    const PostAnswer answer = ReadPostAnswer(c.document);
    EXPECT_TRUE(answer.parsed) << c.name;
    EXPECT_EQ(answer.code, c.code) << c.name;
    EXPECT_EQ(answer.description, c.description) << c.name;
    EXPECT_EQ(answer.file_name, c.file) << c.name;
  }
  // An unclosed document is not parsed and carries a nonzero parse_error, the number the exchange
  // shows in its error box.
  const PostAnswer broken = ReadPostAnswer("<r><s>");
  EXPECT_FALSE(broken.parsed);
  EXPECT_NE(broken.parse_error, 0);
}

// Only http or https with a host passes, with the scheme compared in any case. User info, a query,
// a fragment, spaces, CR/LF, an empty host, relative paths and other schemes are refused.
// PortalPageAddress appends its own query string to an accepted address.
TEST(IsAcceptablePortalUrl, OnlyPlainHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://portal.example.com/sellado/recibir.php", true},
      {"http://127.0.0.1:8080/p", true},
      {"HTTPS://Portal.Example.com/", true},
      {"file:///etc/passwd", false},
      {"data:text/plain,hola", false},
      {"javascript:alert(1)", false},
      {"ftp://portal.example.com/p", false},
      {"https:///p", false},
      {"/relative/path", false},
      {"https://user:pw@portal.example.com/p", false},
      {"https://portal.example.com/p?x=1", false},
      {"https://portal.example.com/p#frag", false},
      {"https://portal.example.com/p q", false},
      {"https://portal.example.com/p\r\nX-Injected: 1", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptablePortalUrl(c.url), c.accepted) << c.url;
}

// Only digits are allowed, with no sign, space or leading zero, and the value must be from 1 to
// 999999. So "0", "0123" and the seven-digit "1000000" fail.
TEST(IsValidReceptorCode, PositiveDecimalBelowOneMillion) {
  for (const char* code : {"1", "123", "999999"}) EXPECT_TRUE(IsValidReceptorCode(code)) << code;
  for (const char* code : {"", "0", "0123", "1000000", "12a", "-5", " 12"}) {
    EXPECT_FALSE(IsValidReceptorCode(code)) << code;
  }
}

// DirectoryUrl gives the same result whether or not the server address ends in a slash.
// PortalPageAddress percent-encodes the nombre value, so & = # and space become %26 %3D %23 %20
// and a returned file name cannot add or replace fields.
TEST(PortalAddresses, DirectoryPathAndPageFieldsStayWhereTheyBelong) {
  EXPECT_EQ(DirectoryUrl("https://www.example.com"),
            "https://www.example.com/xml/registrosportal.xml");
  EXPECT_EQ(DirectoryUrl("https://www.example.com/"),
            "https://www.example.com/xml/registrosportal.xml");
  EXPECT_EQ(PortalPageAddress("https://p.example/s.php", "euromillones", "F-12_3.txt"),
            "https://p.example/s.php?juego=euromillones&origen=zavurudavevo&nombre=F-12_3.txt");
  // Whatever the portal answers stays the value of nombre.
  EXPECT_EQ(PortalPageAddress("https://p.example/s.php", "euromillones", "a&juego=x#y z"),
            "https://p.example/s.php?juego=euromillones&origen=zavurudavevo"
            "&nombre=a%26juego%3Dx%23y%20z");
}

}  // namespace
// Four answers each hold receptor 123 at the right depth, yet must be refused: 50000 nested
// elements, a DOCTYPE declaring an entity, 17 MiB of padding, and 100000 attributes on one
// element. Because the receptor is present, parsed being false shows the limit stopped the read,
// not a missing entry.
TEST(PortalDocuments, DeepEntityHugeOrManyAttributeAnswersAreNotXml) {
  const std::string deep = [] {
    std::string text = "<r><s>";
    for (int i = 0; i < 50000; ++i) text += "<a>";
    for (int i = 0; i < 50000; ++i) text += "</a>";
    return text + "<RECEPTOR numero=\"123\" url=\"http://x/\"/></s></r>";
  }();
  const std::string entities =
      "<!DOCTYPE r [<!ENTITY a 'x'>]><r><s><RECEPTOR numero=\"123\" url=\"&a;\"/></s></r>";
  const std::string huge = "<r><s><RECEPTOR numero=\"123\" url=\"http://x/\"/></s>" +
                           std::string(17 * 1024 * 1024, ' ') + "</r>";
  // The quadratic case of the stream reader: one element with a great many attributes.
  const std::string attributes = [] {
    std::string text = "<r><s><RECEPTOR numero=\"123\" url=\"http://x/\"";
    for (int i = 0; i < 100000; ++i) text += " a" + std::to_string(i) + "='1'";
    return text + "/></s></r>";
  }();
  // FindReceptor and ReadPostAnswer must both apply every limit.
  for (const std::string* answer : {&deep, &entities, &huge, &attributes}) {
    EXPECT_FALSE(FindReceptor(*answer, "123").parsed);
    EXPECT_FALSE(ReadPostAnswer(*answer).parsed);
  }
}

}  // namespace kombira::portal
