// Files a user may be sent by someone else: every reader refuses what it cannot read safely,
// quickly and with a message that names the file and the reason.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bet_matrix.h"
#include "core/message_catalog.h"
#include "files/arn_file.h"
#include "files/base_xml.h"
#include "files/file_writer.h"
#include "files/group_file.h"
#include "files/percentages_file.h"
#include "platform/input_guard.h"
#include "support/stored_fuzz_inputs.h"
#include "support/temp_files.h"
#include "workflow/bets_file.h"

namespace kombira::files {
namespace {

std::string Repeat(const std::string& part, int times) {
  std::string text;
  text.reserve(part.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

std::string Nested(int depth) { return Repeat("<a>", depth) + Repeat("</a>", depth); }

// An element named `name` with `count` attributes.
std::string WithAttributes(const std::string& name, int count) {
  std::string element = "<" + name;
  for (int i = 0; i < count; ++i) element += " a" + std::to_string(i) + "='1'";
  return element + "/>";
}

TEST(XmlGuard, RefusesWhatBreaksItsLimitsAndNamesWhy) {
  const platform::XmlLimits limits{4096, 8, 50, 16, 40};
  struct Case {
    const char* name;
    std::string document;
    std::string problem;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"plain", "<XML><BASE><a x='1'/></BASE></XML>", ""},
      {"prefixed names", "<p:XML><p:a/></p:XML>", ""},
      {"at the depth limit", Nested(8), ""},
      {"one level too deep", Nested(9), "the document is nested too deeply, line 1, column 27"},
      {"too many elements", "<r>" + Repeat("<a/>", 50) + "</r>",
       "the document has too many elements, line 1, column 203"},
      {"too large", "<r>" + std::string(5000, ' ') + "</r>", "the document is too large"},
      {"internal entities", "<!DOCTYPE r [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]><r>&b;</r>",
       "the document declares entities, line 1, column 56"},
      {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><r>&e;</r>",
       "the document declares entities, line 1, column 54"},
      {"undeclared entity", "<r>&e;</r>", "the document is not valid XML, line 1, column 6"},
      {"not closed", "<r><a></r>", "the document is not valid XML, line 1, column 10"},
      {"empty", "", "the document is not valid XML"},
      {"at the attribute limit", "<r>" + WithAttributes("a", 16) + "</r>", ""},
      {"one attribute too many", "<r>\n " + WithAttributes("a", 17) + "</r>",
       "the document has too many attributes, line 2, column 2"},
      {"'=' in values, text, comments and sections",
       "<?xml version='1.0'?><r a='=\">=' b=\"'='\"><!-- == --><![CDATA[<a x=1 y=2>]]>==</r>", ""},
      {"at the limit in all", "<r>" + Repeat(WithAttributes("a", 8), 5) + "</r>", ""},
      {"too many in all", "<r>" + Repeat(WithAttributes("a", 8), 6) + "</r>",
       "the document has too many attributes, line 1, column 304"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_EQ(
        platform::CheckXml(QByteArray::fromStdString(c.document), limits, core::kEnglish, problem),
        c.problem.empty());
    EXPECT_EQ(problem, c.problem);
  }
}

class HostileFiles : public testing::TempFilesTest {
 protected:
  // A named pipe nobody writes to: opening it for reading would wait forever.
  std::string Fifo(const std::string& name) {
    const std::string path = PathOf(name);
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  std::string Folder(const std::string& name) {
    EXPECT_TRUE(QDir(m_dir.path()).mkdir(QString::fromStdString(name)));
    return PathOf(name);
  }
  std::unique_ptr<filters::BetGroup> m_group = std::make_unique<filters::BetGroup>();
};

// Every reader, with what it says when `path` cannot be read.
struct ReaderCase {
  const char* name;
  std::function<std::string(const std::string& path, filters::BetGroup& group)> read;
};

std::vector<ReaderCase> Readers() {
  return {
      {"base",
       [](const std::string& path, filters::BetGroup&) {
         workflow::WorkingState state;
         BaseFileState base;
         const std::vector<std::string> lines = LoadBaseFile(path, state, base);
         EXPECT_TRUE(base.unreadable);
         return lines.empty() ? std::string() : lines.front();
       }},
      {"group file",
       [](const std::string& path, filters::BetGroup& group) {
         const FileResult result = OpenBetGroupXml(path, group, core::kSpanish);
         EXPECT_FALSE(result.ok);
         return result.message;
       }},
      {"group text",
       [](const std::string& path, filters::BetGroup& group) {
         const FileResult result = LoadBetGroupText(path, group, core::kSpanish);
         EXPECT_FALSE(result.ok);
         return result.message;
       }},
      {"percentages",
       [](const std::string& path, filters::BetGroup&) {
         RatingLists lists{};
         EnabledLists enabled{};
         const FileResult result = ReadPercentagesFile(path, lists, enabled, core::kSpanish);
         EXPECT_FALSE(result.ok);
         return result.message;
       }},
      {"ARN",
       [](const std::string& path, filters::BetGroup&) {
         std::string shown;
         workflow::BetsReadUi ui;
         ui.show_message = [&](const std::string& text, workflow::MessageKind) { shown = text; };
         core::BetMatrix store;
         core::Tallies tallies;
         EXPECT_EQ(ReadArnFile("KOMBIMAX123456", path, store, tallies, ui), 0);
         return shown;
       }},
  };
}

TEST_F(HostileFiles, EveryReaderRefusesPipesFoldersAndMissingFilesNamingThem) {
  const struct {
    std::string path;
    std::string reason;
  } inputs[] = {{Fifo("pipe.xml"), "no es un fichero normal"},
                {Folder("folder.xml"), "es una carpeta"},
                {PathOf("missing.xml"), "no existe"}};
  for (const ReaderCase& reader : Readers()) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(std::string(reader.name) + " " + input.path);
      const std::string shown = reader.read(input.path, *m_group);
      EXPECT_NE(shown.find(input.path + ": " + input.reason), std::string::npos) << shown;
    }
  }
}

TEST_F(HostileFiles, DeepOrHugeGroupFilesAreRefusedAsNotParsing) {
  const std::string opened = core::Message(30, core::kSpanish) + " (";
  struct Case {
    const char* name;
    std::string text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"200,000 nested elements", "<XML><BASE>" + Nested(200000) + "</BASE></XML>",
       "el documento tiene demasiados niveles"},
      {"too many bets", "<XML><BASE>" + Repeat("<apuesta/>", 13000) + "</BASE></XML>",
       "el documento tiene demasiados elementos"},
      {"entities", "<!DOCTYPE XML [<!ENTITY a 'x'>]><XML>&a;</XML>",
       "el documento declara entidades"},
      {"larger than any group", std::string(5 * 1024 * 1024, ' '),
       "el fichero es demasiado grande"},
      {"70,000 attributes on one element",
       "<XML><BASE>" + WithAttributes("apuesta", 70000) + "</BASE></XML>",
       "el documento tiene demasiados atributos"},
      {"too many attributes in all",
       "<XML><BASE>" + Repeat(WithAttributes("apuesta", 5), 12000) + "</BASE></XML>",
       "el documento tiene demasiados atributos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Put("hostile.xml", c.text);
    const FileResult result = OpenBetGroupXml(path, *m_group, core::kSpanish);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind(opened + path + ": " + c.reason, 0), 0u) << result.message;
    EXPECT_EQ(m_group->bet_count, 0);
  }
}

TEST_F(HostileFiles, StoredGroupFuzzInputsReadSafely) {
  testing::ForEachStoredFuzzInput(
      "group_file", [this](const std::string& name, const std::string& bytes) {
        const FileResult read =
            ReadBetGroupDocument(QByteArray::fromStdString(bytes), *m_group, core::kSpanish);
        EXPECT_EQ(read.ok, name.starts_with("seed"));
        if (!read.ok) {
          EXPECT_EQ(m_group->bet_count, 0);
        }
      });
}

TEST_F(HostileFiles, BaseFilesFarLargerThanAnyBaseAreRefusedBeforeParsing) {
  const std::string path =
      Put("huge.xml", "<XML><BASE>" + Repeat("<Filtro/>", 200000) + "</BASE></XML>");
  workflow::WorkingState state;
  BaseFileState base;
  const std::vector<std::string> lines = LoadBaseFile(path, state, base);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "FICHERO : ERROR AL ABRIR EL FICHERO (" + path +
                          ": el fichero es demasiado grande (más de 1048576 bytes))");
}

TEST_F(HostileFiles, BaseWithThousandsOfAttributesOnOneElementIsRefused) {
  const std::string path =
      Put("attributes.xml", "<XML><BASE>" + WithAttributes("Filtro", 70000) + "</BASE></XML>");
  workflow::WorkingState state;
  BaseFileState base;
  const std::vector<std::string> lines = LoadBaseFile(path, state, base);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("el documento tiene demasiados atributos, línea 1, columna 12"),
            std::string::npos)
      << lines[0];
}

TEST_F(HostileFiles, ArnFieldsWithoutEndAreRefusedWithoutHoldingThem) {
  core::BetMatrix store;
  core::Tallies tallies;
  std::string shown;
  workflow::BetsReadUi ui;
  ui.show_message = [&](const std::string& text, workflow::MessageKind) { shown = text; };
  // Two megabytes of zero bytes in hexadecimal: no separator ever comes.
  EXPECT_EQ(ReadArnText("KOMBIMAX123456", std::string(4 * 1024 * 1024, '0'), store, tallies, ui),
            0);
  EXPECT_EQ(shown,
            "ERROR AL ABRIR EL FICHERO (el fichero está dañado o se escribió con otra clave)");
}

TEST_F(HostileFiles, WriterInPiecesGivesTheWholeFileOrKeepsTheEarlierOne) {
  const std::string path = Put("out.txt", "earlier");
  {
    AtomicFileWriter writer(path, core::kEnglish);
    ASSERT_TRUE(writer.Write("one "));
    ASSERT_TRUE(writer.Write("two"));
    // Abandoned without Commit: the earlier file stays.
  }
  QFile kept(QString::fromStdString(path));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");
  kept.close();

  AtomicFileWriter writer(path, core::kEnglish);
  writer.Write("one ");
  writer.Write("two");
  EXPECT_TRUE(writer.Commit().ok);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "one two");

  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  for (const Case& c :
       {Case{"no name", "", "could not write: no file name was given"},
        Case{"no folder", PathOf("none/x.txt"),
             "could not write " + PathOf("none/x.txt") + ": no such file or folder"}}) {
    SCOPED_TRACE(c.name);
    const FileResult result = WriteWholeFile(c.path, "x", core::kEnglish);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

// Lowers this process's file size limit for the life of the object, with the signal that would
// end the process ignored, so that writes past the limit fail with EFBIG as the programs see it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old_limit);
    rlimit lowered = m_old_limit;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old_limit);
    std::signal(SIGXFSZ, m_old_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old_limit{};
  void (*m_old_handler)(int) = SIG_DFL;
};

// A write that fails part way (here past a file size limit; a full disk behaves the same) fails
// the whole save, whether it fails in a small final piece or in a large one, and leaves the
// earlier file and no temporary file.
TEST_F(HostileFiles, FailedWriteKeepsTheEarlierFileAndLeavesNothingElse) {
  const std::string path = Put("kept.txt", "earlier");
  struct Case {
    const char* name;
    std::vector<std::size_t> pieces;  // bytes of each Write call
  };
  for (const Case& c :
       {Case{"one small write", {10000}}, Case{"many small writes", {3000, 3000, 3000, 3000}},
        Case{"one large write", {200000}}, Case{"large then small", {6000, 100000, 10}}}) {
    SCOPED_TRACE(c.name);
    FileResult result;
    {
      const FileSizeLimit limit(8192);
      AtomicFileWriter writer(path, core::kEnglish);
      for (const std::size_t size : c.pieces) writer.Write(std::string(size, 'x'));
      result = writer.Commit();
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "could not write " + path + ": the file is larger than the system allows");
    QFile kept(QString::fromStdString(path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
    EXPECT_EQ(QFileInfo(kept).dir().entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("kept.txt")});
  }
}

// A link is followed and stays a link; a node that is not a regular file is never replaced; a
// replaced file keeps its permissions.
TEST_F(HostileFiles, WriterTargetsAreCheckedBeforeWriting) {
  const std::string file = Put("real.txt", "earlier");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  const std::string link = PathOf("link.txt");
  ASSERT_EQ(symlink("real.txt", link.c_str()), 0);
  ASSERT_TRUE(WriteWholeFile(link, "new", core::kEnglish).ok);
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  QFile real(QString::fromStdString(file));
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  EXPECT_EQ(real.readAll(), "new");

  const std::string pipe = Fifo("pipe.txt");
  const std::string loop = PathOf("loop.txt");
  ASSERT_EQ(symlink("loop.txt", loop.c_str()), 0);
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  for (const Case& c :
       {Case{"pipe", pipe, "could not write " + pipe + ": not a regular file"},
        Case{"folder", Folder("sub"), "could not write " + PathOf("sub") + ": it is a folder"},
        Case{"link loop", loop, "could not write " + loop + ": the symbolic links form a loop"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteWholeFile(c.path, "x", core::kEnglish).message, c.message);
  }
  ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// What a reader shows for the file at `path`.
using ShownText = std::function<std::string(const std::string& path, core::UiLanguage language)>;

std::string BaseLines(const std::string& path, core::UiLanguage language) {
  workflow::WorkingState state;
  state.ui_language = language;
  BaseFileState base;
  std::string shown;
  for (const std::string& line : LoadBaseFile(path, state, base)) shown += line + "\n";
  return shown;
}

std::string GroupMessage(const std::string& path, core::UiLanguage language) {
  auto group = std::make_unique<filters::BetGroup>();
  const FileResult result = OpenBetGroupXml(path, *group, language);
  EXPECT_FALSE(result.ok);
  return result.message;
}

std::string ImportMessage(const std::string& path, core::UiLanguage language) {
  std::string shown;
  workflow::BetsReadUi ui;
  ui.language = language;
  ui.show_message = [&](const std::string& text, workflow::MessageKind) { shown = text; };
  core::BetMatrix store;
  core::Tallies tallies;
  EXPECT_EQ(workflow::ImportBetsFile(path, store, tallies, ui), 0);
  return shown;
}

// Each message keeps its own words first, then names the file, the reason and the line.
TEST_F(HostileFiles, LoadMessagesNameTheFileTheReasonAndTheLine) {
  const std::string no_bets_es = core::Message(core::MessageId::kNoBetsImported, core::kSpanish);
  const std::string no_bets_en = core::Message(core::MessageId::kNoBetsImported, core::kEnglish);
  struct Case {
    const char* what;
    std::string text;
    core::UiLanguage language;
    ShownText read;
    std::string shown;  // "@" stands for the file's path
  };
  const std::vector<Case> cases = {
      {"an empty root", "<XML/>", core::kSpanish, BaseLines,
       "FICHERO : ERROR AL ABRIR EL FICHERO (@: no es una base: <XML> no tiene ninguna sección de "
       "una base, línea 1)\n"},
      {"a web page", "<?xml version='1.0'?>\n<html><body><p>hi</p></body></html>", core::kEnglish,
       BaseLines,
       "FILE : ERROR OPENING FILE (@: not a base: <html> holds no section of a base, line 2)\n"},
      {"the middle level alone", "<BASE/>", core::kEnglish, BaseLines,
       "FILE : ERROR OPENING FILE (@: not a base: <BASE> holds no section of a base, line 1)\n"},
      {"a root of text only", "<XML>\r\nhola\r\n</XML>", core::kSpanish, BaseLines,
       "FICHERO : ERROR AL ABRIR EL FICHERO (@: no es una base: <XML> no tiene ninguna sección "
       "de una base, línea 1)\n"},
      {"values in a base",
       "<XML>\r\n<BASE>\r\n<CombinacionGanadora valor=\"1,2,3,4,5,6,13\"/>\r\n<Reduccion>\r\n"
       "<Metodo valor=\"7\"/>\r\n</Reduccion>\r\n<Filtros>\r\n<Filtro nombre=\"SUMAS\" "
       "activado=\"2\"/>\r\n</Filtros>\r\n</BASE>\r\n</XML>\r\n",
       core::kEnglish, BaseLines,
       "WINNING NUMBERS : STARS > 12 (@: line 3)\nCOVER : value 7 is outside 0-1 (@: line 5)\n"
       "SUMS : value 2 is outside 0-1 (@: line 8)\n"},
      {"a bet in a group file",
       "<XML>\n<BASE>\n<Filtros>\n<Filtro nombre=\"GRUPOSDEAPUESTAS\"><grupo>\n<apuestas>\n"
       "<apuesta n=\"1\" valor=\"0102030405\"/>\n<apuesta n=\"2\" valor=\"0102\"/>\n"
       "</apuestas></grupo></Filtro></Filtros></BASE></XML>",
       core::kSpanish, GroupMessage,
       "ERROR AL ABRIR EL FICHERO (@: la apuesta 2 no es válida, línea 7)"},
      {"a count in a group file",
       "<XML><BASE><Filtros><Filtro nombre=\"GRUPOSDEAPUESTAS\"><grupo>\n"
       "<aciertosMinimoGRUPOSdeAPUESTAS valor=\"x\"/></grupo></Filtro></Filtros></BASE></XML>",
       core::kEnglish, GroupMessage,
       "ERROR OPENING FILE (@: value not valid in aciertosMinimoGRUPOSdeAPUESTAS valor=\"x\", "
       "line 2)"},
      {"an empty bets file", "\r\n \r\n", core::kSpanish, ImportMessage,
       no_bets_es + " (@: el fichero está vacío)"},
      {"bets too short to read", "1 2 3 4 5 6 7\r\n", core::kEnglish, ImportMessage,
       no_bets_en + " (@: no line holds a ticket; lines shorter than 14 characters are not read)"},
      {"a spreadsheet's header alone", "n1,n2,n3,n4,n5,s1,s2\r\n", core::kSpanish, ImportMessage,
       no_bets_es + " (@: ninguna línea tiene una apuesta)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put("named.xml", c.text);
    std::string expected = c.shown;
    for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
      expected.replace(at, 1, path);
    EXPECT_EQ(c.read(path, c.language), expected);
  }
}

TEST_F(HostileFiles, RatingsWithAByteOrderMarkAreRead) {
  std::string line =
      "\xEF\xBB\xBF"
      "10";
  for (int n = 2; n <= 50; ++n) line += n == 50 ? " 100" : " 0";
  RatingLists lists{};
  EnabledLists enabled{};
  enabled.fill(true);
  const FileResult result =
      ReadPercentagesFile(Put("ratings.txt", line + "\r\n"), lists, enabled, core::kEnglish);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(lists[0], 10);
  EXPECT_EQ(lists[49], 100);
}

}  // namespace
}  // namespace kombira::files
