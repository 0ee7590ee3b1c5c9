/*
 * Runs SendToPortal end to end against a LocalHttpServer. The send makes a GET for the directory
 * document, checks the receptor, game and portal address, encodes the bets, posts a form to the
 * receptor's portal URL, reads the answer, and then opens or returns the portal page. FakePrompter
 * records message boxes, yes/no answers and opened pages, and RecordingStatus keeps the status
 * text. The fixture's server, prompter, status, bets, order and options persist across calls, so
 * table-driven tests reset the prompter, status text and recorded requests before each case.
 * Further tests cover PreparePortalOrder, the window labels and the console front end.
 */
#include "portal/portal_exchange.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTcpServer>
#include <sstream>
#include <string>
#include <vector>

#include "cli/portal_console.h"
#include "local_http_server.h"
#include "portal/http_sync.h"
#include "portal/portal_documents.h"
#include "support/fake_prompter.h"
#include "workflow/working_state.h"

namespace kombira::portal {
namespace {

using kombira::testing::FakePrompter;
using kombira::testing::LocalHttpServer;
using platform::MessageIcon;

constexpr const char* kTitle = "SELLADO";
// Text of the box shown after a successful send; the status lines and the box both use CRLF line
// ends.
constexpr const char* kSuccessBox =
    "Envío finalizado correctamente.\r\nContinue el proceso de sellado en el portal de su "
    "navegador.";
// Status texts of a send that reaches the portal.
constexpr const char* kUpToPost =
    "Conectando ...\r\nObteniendo datos ...\r\nDatos validados\r\nGenerando ...\r\n"
    "Enviando Combinación ...\r\n";
// An OK state and file F1.txt two levels below the root, which makes the page address end in
// nombre=F1.txt.
constexpr const char* kAccepted =
    R"(<?xml version="1.0"?><respuesta><resultado><ESTADO codigo="OK" descripcion=""/>)"
    R"(<FICHERO nombre="F1.txt"/></resultado></respuesta>)";

// SetStatus replaces the text and AppendStatus adds to it, so text holds everything since the last
// SetStatus. The tests use this to see that each send begins by resetting the status.
struct RecordingStatus : PortalStatus {
  std::string text;
  std::vector<int32_t> counts;
  void SetStatus(const std::string& t) override { text = t; }
  void AppendStatus(const std::string& t) override { text += t; }
  void ShowCounter(bool) override {}
  void SetCounter(int32_t encoded) override { counts.push_back(encoded); }
};

// Keeps every bet within range for any count: the fifth number is 5 + b % 40 (5 to 44) and the
// second star is 2 + b % 10 (2 to 11). For example, b = 3 gives {1,2,3,4,8,1,5}.
core::BetMatrix Bets(int32_t count) {
  core::BetMatrix store(count, 7);
  for (int32_t b = 1; b <= count; ++b) {
    const uint8_t bet[7] = {
        1, 2, 3, 4, static_cast<uint8_t>(5 + b % 40), 1, static_cast<uint8_t>(2 + b % 10)};
    for (int c = 0; c < 7; ++c) store.Set(b, c + 1, bet[c]);
  }
  return store;
}

class PortalExchangeTest : public ::testing::Test {
 public:
  // Runs once before any fixture is built, and every fixture builds a LocalHttpServer.
  static void SetUpTestSuite() { kombira::testing::EnsureCoreApplication(); }

  // Receptor "123" matches ServeDirectory's default numero. Seed 42 makes the check digits
  // reproducible, so the first test can recompute the body. The bet count of 3 matches the
  // three-row store.
  PortalExchangeTest() {
    options.receptor_code = "123";
    options.server_address = server.Base();
    options.timeout = std::chrono::milliseconds(5000);
    options.seed = 42;
    order.bet_count = 3;
    order.amount = 7.5;
  }

  std::string PortalUrl() const { return server.Base() + "/portal/sellar.php"; }

  // Lists receptor 1 before the tested entry, so the lookup must skip a non-matching receptor. An
  // empty url points the entry at this server's portal page.
  void ServeDirectory(const std::string& games = "primitiva,euromillones",
                      const std::string& url = "", const std::string& numero = "123") {
    const std::string entry = "<RECEPTOR numero=\"" + numero + "\" fecha=\"24/09/2016\" url=\"" +
                              (url.empty() ? PortalUrl() : url) + "\" juegosactivados=\"" + games +
                              "\"/>";
    LocalHttpServer::Response response;
    response.body = QByteArray::fromStdString(
        "<?xml version=\"1.0\"?><registros><portal><RECEPTOR numero=\"1\" url=\"https://x/\" "
        "juegosactivados=\"euromillones\"/>" +
        entry + "</portal></registros>");
    server.Serve("/xml/registrosportal.xml", response);
  }
  // Answers the portal path with the given status and body; the fourth Response field is false
  // here, while the time-out cases set it true.
  void ServeAnswer(const QByteArray& body, int status = 200, const QByteArray& reason = "OK") {
    server.Serve("/portal/sellar.php", {status, reason, body, false, {}});
  }

  // Reads the fixture members at call time, so tests change bets, order or options between calls.
  PortalSendResult Send() { return SendToPortal(bets, order, options, status, prompter); }

  LocalHttpServer server;
  FakePrompter prompter;
  RecordingStatus status;
  core::BetMatrix bets = Bets(3);
  PortalOrder order;
  PortalSendOptions options;
};

// A full accepted send: the status lines in order, one Information box, a single counter report of
// 3, exactly two requests and one opened page.
TEST_F(PortalExchangeTest, SendsTheDirectoryRequestThePostAndOpensThePage) {
  ServeDirectory();
  ServeAnswer(kAccepted);

  const PortalSendResult result = Send();

  const std::string page = PortalUrl() + "?juego=euromillones&origen=zavurudavevo&nombre=F1.txt";
  EXPECT_EQ(result.outcome, PortalOutcome::Sent);
  EXPECT_EQ(result.page_address, page);
  EXPECT_EQ(prompter.opened, std::vector<std::string>{page});
  EXPECT_EQ(status.text,
            std::string(kUpToPost) + "Abriendo portal ...\r\nEnvío finalizado correctamente");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, kTitle);
  EXPECT_EQ(prompter.messages[0].text, kSuccessBox);
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(status.counts, std::vector<int32_t>{3});

  ASSERT_EQ(server.requests.size(), 2u);
  const LocalHttpServer::Request& get = server.requests[0];
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.path, "/xml/registrosportal.xml");
  EXPECT_TRUE(get.body.isEmpty());
  EXPECT_EQ(get.Values("Content-Type"), std::vector<QByteArray>{"text/xml"});
  EXPECT_EQ(get.Values("Pragma"), std::vector<QByteArray>{"no-cache"});
  EXPECT_EQ(get.Values("Cache-Control"),
            std::vector<QByteArray>{"no-cache, no-store, must-revalidate"});
  EXPECT_EQ(get.Values("Expires"), std::vector<QByteArray>{"-1"});
  EXPECT_LT(get.IndexOf("Content-Type"), get.IndexOf("Pragma"));
  EXPECT_LT(get.IndexOf("Pragma"), get.IndexOf("Cache-Control"));
  EXPECT_LT(get.IndexOf("Cache-Control"), get.IndexOf("Expires"));

  const LocalHttpServer::Request& post = server.requests[1];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/portal/sellar.php");
  EXPECT_EQ(post.Values("Content-type"),
            std::vector<QByteArray>{"application/x-www-form-urlencoded"});
  // Content-length must equal the size of the body actually received.
  EXPECT_EQ(post.Values("Content-length"),
            std::vector<QByteArray>{QByteArray::number(post.body.size())});
  EXPECT_EQ(post.Values("Connection"), std::vector<QByteArray>{"close"});
  EXPECT_GE(post.IndexOf("Content-type"), 0);
  EXPECT_LT(post.IndexOf("Content-type"), post.IndexOf("Content-length"));
  EXPECT_LT(post.IndexOf("Content-length"), post.IndexOf("Connection"));

  // Restarting with the same seed 42 as options.seed repeats the send's draw. The expected body
  // can then be rebuilt from its digits and its alphabet's encoding of the same bets.
  core::RandomGenerator random;
  random.Restart(42);
  const PortalCheck check = DrawPortalCheck(random);
  const std::string encoded = *EncodePortalBets(kPortalGameId, check.alphabet_index, bets, 3);
  EXPECT_EQ(post.body.toStdString(),
            "juego=euromillones&origen=zavurudavevo&check=" + check.digits +
                "&check2=3&version=1.5&apuestas=" + encoded);
}

TEST_F(PortalExchangeTest, GamesListedInCapitalsAreEnabled) {
  ServeDirectory("PRIMITIVA,EUROMILLONES");
  ServeAnswer(kAccepted);
  EXPECT_EQ(Send().outcome, PortalOutcome::Sent);
}

// Up to 5000 bets are sent without asking. At 5001 a Question box appears: a "no" gives Cancelled
// with no request and no status text, and a "yes" sends. check2 carries order.bet_count; the store
// keeps 5001 rows even in the 5000 case.
TEST_F(PortalExchangeTest, MoreThanFiveThousandBetsAskFirst) {
  struct Case {
    int32_t count;
    bool asked;
    bool answer;
    PortalOutcome outcome;
  };
  const Case cases[] = {{5000, false, false, PortalOutcome::Sent},
                        {5001, true, false, PortalOutcome::Cancelled},
                        {5001, true, true, PortalOutcome::Sent}};
  ServeDirectory();
  ServeAnswer(kAccepted);
  bets = Bets(5001);
  for (const Case& c : cases) {
    // A fresh prompter per case, with its one queued yes/no answer.
    prompter = FakePrompter();
    prompter.yes_no_answers = {c.answer};
    status.text.clear();
    server.requests.clear();
    order.bet_count = c.count;

    EXPECT_EQ(Send().outcome, c.outcome) << c.count;
    const bool asked =
        !prompter.messages.empty() && prompter.messages[0].icon == MessageIcon::Question;
    EXPECT_EQ(asked, c.asked) << c.count;
    if (c.asked) {
      EXPECT_EQ(prompter.messages[0].title, kTitle);
      EXPECT_EQ(prompter.messages[0].text,
                "Se van a enviar a sellar al portal más de 5.000 apuestas, ¿ desea continuar de "
                "todas formas ?");
    }
    if (c.outcome == PortalOutcome::Cancelled) {
      EXPECT_TRUE(server.requests.empty());
      EXPECT_EQ(status.text, "");
    } else {
      ASSERT_EQ(server.requests.size(), 2u);
      EXPECT_TRUE(server.requests[1].body.contains("&check2=" + QByteArray::number(c.count) + "&"));
    }
  }
}

// The directory answers, but the send cannot go on: nothing is posted.
TEST_F(PortalExchangeTest, DirectoryAnswersThatEndTheSend) {
  struct Case {
    const char* name;
    std::function<void(PortalExchangeTest&)> serve;
    PortalOutcome outcome;
    std::string status_tail;
    std::string box;  // "" when no box is shown
  };
  // Builds a serve step that answers the directory path with a raw body.
  auto directory_body = [](const char* body) {
    return [body](PortalExchangeTest& t) {
      t.server.Serve("/xml/registrosportal.xml", {200, "OK", body, false, {}});
    };
  };
  const std::string rejected = "Fin conexión ... La dirección del portal no es válida";
  // A directory that is not XML ends right after "Conectando" with the connection text and no box.
  // A receptor not listed (including "00123") or a disabled game ends after "Obteniendo datos",
  // also with no box. A rejected portal address adds an Error box with the ERROR 301 text.
  const Case cases[] = {
      {"not xml", directory_body("<html><body><p>Mantenimiento</body></html>"),
       PortalOutcome::DirectoryNotXml, "Fin conexión ... error en la conexión a Internet", ""},
      {"empty answer", directory_body(""), PortalOutcome::DirectoryNotXml,
       "Fin conexión ... error en la conexión a Internet", ""},
      {"receptor not listed",
       [](PortalExchangeTest& t) { t.ServeDirectory("euromillones", "", "124"); },
       PortalOutcome::ReceptorNotFound,
       "Obteniendo datos ...\r\nFin conexión ... Portal no activado", ""},
      {"receptor listed with leading zeros",
       [](PortalExchangeTest& t) { t.ServeDirectory("euromillones", "", "00123"); },
       PortalOutcome::ReceptorNotFound,
       "Obteniendo datos ...\r\nFin conexión ... Portal no activado", ""},
      {"game not enabled", [](PortalExchangeTest& t) { t.ServeDirectory("primitiva,bonoloto"); },
       PortalOutcome::GameNotEnabled,
       "Obteniendo datos ...\r\nFin conexión ... El Juego no esta activado en el portal", ""},
      {"portal address is a local file",
       [](PortalExchangeTest& t) { t.ServeDirectory("euromillones", "file:///etc/passwd"); },
       PortalOutcome::PortalUrlRejected, "Obteniendo datos ...\r\n" + rejected,
       "ERROR 301: La dirección del portal no es válida"},
      {"portal address with a fragment",
       [](PortalExchangeTest& t) { t.ServeDirectory("euromillones", t.PortalUrl() + "#x"); },
       PortalOutcome::PortalUrlRejected, "Obteniendo datos ...\r\n" + rejected,
       "ERROR 301: La dirección del portal no es válida"},
  };
  for (const Case& c : cases) {
    prompter = FakePrompter();
    status.text.clear();
    server.requests.clear();
    c.serve(*this);

    EXPECT_EQ(Send().outcome, c.outcome) << c.name;
    EXPECT_EQ(status.text, "Conectando ...\r\n" + c.status_tail) << c.name;
    if (c.box.empty()) {
      EXPECT_TRUE(prompter.messages.empty()) << c.name;
    } else {
      ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
      EXPECT_EQ(prompter.messages[0].text, c.box) << c.name;
      EXPECT_EQ(prompter.messages[0].title, kTitle) << c.name;
      EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error) << c.name;
    }
    // Only the directory GET reaches the server, and no page is opened.
    EXPECT_EQ(server.requests.size(), 1u) << c.name;
    EXPECT_TRUE(prompter.opened.empty()) << c.name;
  }
}

// The directory cannot be read at all: the status names the failure, the box its number.
TEST_F(PortalExchangeTest, DirectoryClientFailures) {
  // Listening on port 0 takes a free port; closing it right away leaves an address whose
  // connections are refused.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const std::string closed_address = "http://127.0.0.1:" + std::to_string(closed.serverPort());
  closed.close();

  struct Case {
    const char* name;
    std::string server_address;
    bool never_answer;
    std::string box_start;
    std::string description;  // "" when the client's own words are not fixed here
  };
  // No directory is served in this test, so the first case's GET finds nothing. Each case gives
  // the box prefix expected, and the exact description where it is fixed here.
  const Case cases[] = {
      {"not found", server.Base(), false, "ERROR 404: ", ""},
      {"connection refused", closed_address, false, "ERROR 1: ", "Connection refused"},
      {"time-out", server.Base(), true, "ERROR 4: ", "Tiempo de espera agotado"},
      {"server setting that is not http", "file:///tmp", false,
       "ERROR 301: ", "La dirección del servidor no es válida"},
  };
  for (const Case& c : cases) {
    prompter = FakePrompter();
    status.text.clear();
    options.server_address = c.server_address;
    // The short time-out keeps the never-answered case quick; the other cases allow 5000 ms.
    options.timeout = std::chrono::milliseconds(c.never_answer ? 300 : 5000);
    if (c.never_answer) {
      server.Serve("/xml/registrosportal.xml", {200, "OK", {}, true, {}});
    }

    EXPECT_EQ(Send().outcome, PortalOutcome::DirectoryFailed) << c.name;
    ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
    const std::string box = prompter.messages[0].text;
    // rfind with position 0 returns 0 only when the box starts with the expected prefix.
    EXPECT_EQ(box.rfind(c.box_start, 0), 0u) << c.name << ": " << box;
    const std::string description = box.substr(c.box_start.size());
    EXPECT_FALSE(description.empty()) << c.name;
    if (!c.description.empty()) {
      EXPECT_EQ(description, c.description) << c.name;
    }
    // The status repeats the box's description after "Fin conexión ... ".
    EXPECT_EQ(status.text, "Conectando ...\r\nFin conexión ... " + description) << c.name;
    EXPECT_EQ(prompter.messages[0].title, kTitle);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
  }
}

// Every case posts, so each makes two requests and shows one Error box, and no case may open the
// page.
TEST_F(PortalExchangeTest, PostFailuresNeverOpenThePage) {
  struct Case {
    const char* name;
    LocalHttpServer::Response answer;
    PortalOutcome outcome;
    std::string status_tail;
    std::string box;  // the start of the box text
  };
  // The expected codes are taken from ReadPostAnswer on the same bodies, so these cases do not fix
  // the reader's numbers.
  const QByteArray not_xml = "<html><body>Error interno</body>";
  const std::string not_xml_code =
      std::to_string(ReadPostAnswer(not_xml.toStdString()).parse_error);
  const std::string empty_code = std::to_string(ReadPostAnswer("").parse_error);
  // Non-XML answers stop before "Abriendo portal" and show their parse code. Parsed answers
  // without state "OK" pass that line, including lower-case "ok". They show their description, or
  // "URL desconocida" when it is missing or blank. HTTP failures, time-outs, redirects and
  // oversized answers show the client's error. A redirect off the portal's server also names its
  // target in the box.
  const Case cases[] = {
      {"answer not xml",
       {200, "OK", not_xml, false, {}},
       PortalOutcome::AnswerNotXml,
       "ERROR: " + not_xml_code + "\r\n",
       "ERROR DE RESPUESTA DEL PORTAL (" + not_xml_code + ")"},
      {"empty answer",
       {200, "OK", "", false, {}},
       PortalOutcome::AnswerNotXml,
       "ERROR: " + empty_code + "\r\n",
       "ERROR DE RESPUESTA DEL PORTAL (" + empty_code + ")"},
      {"answer without state",
       {200, "OK", "<r><s><FICHERO nombre=\"F\"/></s></r>", false, {}},
       PortalOutcome::Refused,
       "Abriendo portal ...\r\nERROR: URL desconocida",
       "ERROR: URL desconocida"},
      {"lower-case ok",
       {200, "OK", "<r><s><ESTADO codigo=\"ok\" descripcion=\"Fallo\"/></s></r>", false, {}},
       PortalOutcome::Refused,
       "Abriendo portal ...\r\nERROR: Fallo",
       "ERROR: Fallo"},
      {"refused with a blank reason",
       {200, "OK", "<r><s><ESTADO codigo=\"KO\" descripcion=\"  \"/></s></r>", false, {}},
       PortalOutcome::Refused,
       "Abriendo portal ...\r\nERROR: URL desconocida",
       "ERROR: URL desconocida"},
      {"server error",
       {500, "Internal Server Error", "<r/>", false, {}},
       PortalOutcome::PostFailed,
       "ERROR: URL desconocida",
       "ERROR 500: "},
      {"time-out",
       {200, "OK", {}, true, {}},
       PortalOutcome::PostFailed,
       "ERROR: URL desconocida",
       "ERROR 4: Tiempo de espera agotado"},
      // The bets go to the receptor's address and nowhere else.
      {"redirect to another server",
       {307, "Temporary Redirect", "", false, "http://127.0.0.2:1/steal"},
       PortalOutcome::PostFailed,
       "ERROR: URL desconocida",
       "ERROR 307: El servidor ha desviado la petición a otra dirección; las apuestas solo se "
       "envían a la dirección del portal: http://127.0.0.2:1/steal"},
      {"redirect within the portal",
       {302, "Found", "", false, "/portal/otra.php"},
       PortalOutcome::PostFailed,
       "ERROR: URL desconocida",
       "ERROR 302: El servidor ha desviado la petición"},
      {"answer above the size limit",
       {200, "OK", QByteArray(kMaxAnswerBytes + 1, ' '), false, {}},
       PortalOutcome::PostFailed,
       "ERROR: URL desconocida",
       "ERROR 299: La respuesta del servidor es demasiado grande"},
      {"deeply nested answer",
       {200,
        "OK",
        QByteArray("<a>").repeated(50000) + QByteArray("</a>").repeated(50000),
        false,
        {}},
       PortalOutcome::AnswerNotXml,
       "ERROR: 2\r\n",
       "ERROR DE RESPUESTA DEL PORTAL (2)"},
  };
  // The directory is served once, and each case replaces the portal answer. The 1000 ms time-out
  // bounds the never-answered case.
  ServeDirectory();
  options.timeout = std::chrono::milliseconds(1000);
  for (const Case& c : cases) {
    prompter = FakePrompter();
    status.text.clear();
    server.requests.clear();
    server.Serve("/portal/sellar.php", c.answer);

    EXPECT_EQ(Send().outcome, c.outcome) << c.name;
    EXPECT_EQ(status.text, kUpToPost + c.status_tail) << c.name;
    ASSERT_EQ(prompter.messages.size(), 1u) << c.name;
    EXPECT_EQ(prompter.messages[0].text.rfind(c.box, 0), 0u)
        << c.name << ": " << prompter.messages[0].text;
    EXPECT_EQ(prompter.messages[0].title, kTitle);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(prompter.opened.empty()) << c.name;
    EXPECT_EQ(server.requests.size(), 2u) << c.name;
  }
}

// An all-zero store passes the directory checks but is refused at "Generando". Only the GET is
// sent, and the store's message ends the status.
TEST_F(PortalExchangeTest, UnfinishedStoreIsNotPosted) {
  ServeDirectory();
  ServeAnswer(kAccepted);
  bets = core::BetMatrix(3, 7);  // stars (and numbers) still 0

  EXPECT_EQ(Send().outcome, PortalOutcome::BetsInvalid);
  EXPECT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(status.text,
            "Conectando ...\r\nObteniendo datos ...\r\nDatos validados\r\n"
            "Generando ...\r\nERROR: Las apuestas reducidas no están completas");
}

// When opening the page fails, the outcome is PageNotOpened. The status ends with the page
// address, and a Warning box contains it too.
TEST_F(PortalExchangeTest, PageThatCannotBeOpenedIsShownInstead) {
  ServeDirectory();
  ServeAnswer(kAccepted);
  prompter.desktop_succeeds = false;

  const PortalSendResult result = Send();

  EXPECT_EQ(result.outcome, PortalOutcome::PageNotOpened);
  EXPECT_EQ(status.text,
            std::string(kUpToPost) + "Abriendo portal ...\r\n" + result.page_address + "\r\n");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
  EXPECT_NE(prompter.messages[0].text.find(result.page_address), std::string::npos);
}

// With open_page false nothing is opened, but the address is still returned. The entity-escaped
// "a&amp;b" is read as a&b and then percent-encoded as a%26b. FICHERO placed before ESTADO is
// still read.
TEST_F(PortalExchangeTest, WithoutDesktopThePageIsOnlyReturned) {
  ServeDirectory();
  ServeAnswer(R"(<r><s><FICHERO nombre="a&amp;b"/><ESTADO codigo="OK"/></s></r>)");
  options.open_page = false;

  const PortalSendResult result = Send();

  EXPECT_EQ(result.outcome, PortalOutcome::Sent);
  EXPECT_TRUE(prompter.opened.empty());
  EXPECT_EQ(result.page_address,
            PortalUrl() + "?juego=euromillones&origen=zavurudavevo&nombre=a%26b");
  EXPECT_EQ(prompter.LastText(), kSuccessBox);
}

// Without a seed, each send draws its own check. Each of the four sends must start its status with
// a single "Conectando", and the four check values may not all be equal.
TEST_F(PortalExchangeTest, EachSendStartsWithAnEmptyBoxAndFreshDigits) {
  ServeDirectory();
  ServeAnswer(kAccepted);
  options.seed.reset();
  std::vector<QByteArray> checks;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(Send().outcome, PortalOutcome::Sent);
    EXPECT_EQ(status.text.rfind("Conectando ...\r\n", 0), 0u);
    EXPECT_EQ(status.text.find("Conectando", 1), std::string::npos);
    const QByteArray body = server.requests.back().body;
    // Skips the six characters of "check=" and takes the ten check digits.
    checks.push_back(body.mid(body.indexOf("check=") + 6, 10));
  }
  EXPECT_NE(std::count(checks.begin(), checks.end(), checks[0]), 4);
}

// The default server uses https, and its directory URL passes the same address check as portal
// URLs.
TEST(PortalSendOptions, DefaultServerIsReachedOverHttpsOnTheDirectoryPath) {
  const PortalSendOptions options;
  EXPECT_EQ(options.server_address.rfind("https://", 0), 0u);
  EXPECT_TRUE(IsAcceptablePortalUrl(DirectoryUrl(options.server_address)));
}

// With no counts, it returns nothing and shows an Error box titled KOMBIRA in the interface
// language. Otherwise the bet count is total_reduced and the amount is total_reduced × bet_price,
// 12345 × 2.5 = 30862.5, with no further box.
TEST(PreparePortalOrder, NoBetsShowMessageTwoOtherwiseTheTotalAndItsPrice) {
  FakePrompter prompter;
  workflow::WorkingState state;
  state.ui_language = core::kEnglish;
  EXPECT_FALSE(PreparePortalOrder(state, prompter));
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(prompter.messages[0].text, "ERROR: There are no tickets");
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);

  state.counts.reduced_bets = 4115;
  state.counts.star_factor = 3;
  state.counts.total_reduced = 12345;
  state.bet_price = 2.5;
  const std::optional<PortalOrder> order = PreparePortalOrder(state, prompter);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->game_id, "euromillones");
  EXPECT_EQ(order->bet_count, 12345);
  EXPECT_DOUBLE_EQ(order->amount, 30862.5);
  EXPECT_EQ(prompter.messages.size(), 1u);
}

// The bet count and the amount are grouped by the given locale, and the amount gets two decimals
// plus "Euros". The caption, receptor and game lines are the same in every locale.
TEST(MakePortalWindowTexts, LabelsFollowTheLocale) {
  struct Case {
    int32_t bets_count;
    double euros;
    QLocale locale;
    const char* bets;
    const char* amount;
  };
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  const Case cases[] = {
      {12345, 30862.5, spanish, "Apuestas .......: 12.345", "Importe ........: 30.862,50 Euros"},
      {12345, 30862.5, QLocale(QLocale::English, QLocale::UnitedKingdom),
       "Apuestas .......: 12,345", "Importe ........: 30,862.50 Euros"},
      // Four digits are grouped too, although the Spanish locale alone would not.
      {1234, 3085.0, spanish, "Apuestas .......: 1.234", "Importe ........: 3.085,00 Euros"},
  };
  for (const Case& c : cases) {
    const PortalOrder order{"euromillones", c.bets_count, c.euros};
    const PortalWindowTexts texts = MakePortalWindowTexts(order, "123", c.locale);
    EXPECT_EQ(texts.caption, "Ventana de Estado 1.5");
    EXPECT_EQ(texts.receptor, "Código Registro : 123");
    EXPECT_EQ(texts.game, "Tipo de Juego ..: euromillones");
    EXPECT_EQ(texts.bets, c.bets);
    EXPECT_EQ(texts.amount, c.amount);
  }
}

// Stands in for the console's yes/no question and always answers no; the sends here have too few
// bets to be asked.
bool NoAnswer(const std::string&) { return false; }

// Status lines go to out with LF instead of CRLF, plus a "URL: " line with the page address, and
// the success box goes to err. Clearing the counts then cancels with an error on err and nothing
// on out.
TEST_F(PortalExchangeTest, ConsolePrintsStatusLinesAndThePageAddress) {
  ServeDirectory();
  ServeAnswer(kAccepted);
  workflow::WorkingState state;
  state.reduced_system = Bets(3);
  state.counts.reduced_bets = 3;
  state.counts.total_reduced = 3;
  std::ostringstream out;
  std::ostringstream err;

  const PortalSendResult result = cli::SendFromConsole(state, options, NoAnswer, false, out, err);

  EXPECT_EQ(result.outcome, PortalOutcome::Sent);
  EXPECT_EQ(out.str(),
            "Conectando ...\nObteniendo datos ...\nDatos validados\nGenerando ...\n"
            "Enviando Combinación ...\nAbriendo portal ...\nURL: " +
                result.page_address + "\nEnvío finalizado correctamente\n");
  EXPECT_EQ(err.str(),
            "Envío finalizado correctamente.\nContinue el proceso de sellado en el portal de su "
            "navegador.\n");

  state.counts = {};
  std::ostringstream no_out;
  std::ostringstream no_err;
  EXPECT_EQ(cli::SendFromConsole(state, options, NoAnswer, false, no_out, no_err).outcome,
            PortalOutcome::Cancelled);
  EXPECT_EQ(no_out.str(), "");
  EXPECT_EQ(no_err.str(), "ERROR: No hay apuestas generadas\n");
}

}  // namespace
}  // namespace kombira::portal
