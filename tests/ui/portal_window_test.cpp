#include "ui/portal/portal_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "support/local_http_server.h"
#include "ui_fixture.h"

namespace kombira::ui::testing {
namespace {

using kombira::testing::LocalHttpServer;
using platform::MessageIcon;

constexpr char kTitle[] = "SELLADO";
constexpr char kUpToPost[] =
    "Conectando ...\nObteniendo datos ...\nDatos validados\nGenerando ...\n"
    "Enviando Combinación ...\n";

// `count` copies of 01 02 03 04 05 + 06 07.
core::BetMatrix Bets(int32_t count) {
  core::BetMatrix store(count, 7);
  for (int32_t b = 1; b <= count; ++b)
    for (int c = 1; c <= 7; ++c) store.Set(b, c, static_cast<uint8_t>(c));
  return store;
}

class PortalWindowTest : public DialogTest {
 public:
  // The local server needs the application's event dispatcher from its start.
  static void SetUpTestSuite() { EnsureApplication(); }

 protected:
  void SetUp() override {
    DialogTest::SetUp();
    options.receptor_code = "123";
    options.server_address = server.Base();
    options.timeout = std::chrono::milliseconds(5000);
  }

  std::string PortalUrl() const { return server.Base() + "/portal/sellar.php"; }

  void ServeDirectory(const std::string& games = "primitiva,euromillones",
                      const std::string& numero = "123") {
    LocalHttpServer::Response response;
    response.body =
        QByteArray::fromStdString("<?xml version=\"1.0\"?><registros><portal><RECEPTOR numero=\"" +
                                  numero + "\" fecha=\"24/09/2016\" url=\"" + PortalUrl() +
                                  "\" juegosactivados=\"" + games + "\"/></portal></registros>");
    server.Serve("/xml/registrosportal.xml", response);
  }
  void ServePortal(const std::string& body, int status = 200) {
    LocalHttpServer::Response response;
    response.status = status;
    response.reason = status == 200 ? "OK" : "Error";
    response.body = QByteArray::fromStdString(body);
    server.Serve("/portal/sellar.php", response);
  }

  void Open(int32_t count) {
    bets = Bets(count);
    portal::PortalOrder order;
    order.bet_count = count;
    order.amount = count * 2.5;
    window = std::make_unique<PortalWindow>(prompter, bets, order, options);
    window->show();
  }
  void Send() {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdSellar")), Qt::LeftButton);
  }
  QString Status() const {
    return window->findChild<QPlainTextEdit*>(QStringLiteral("txtEstado"))->toPlainText();
  }
  bool ButtonsEnabled() const {
    return window->findChild<QPushButton*>(QStringLiteral("cmdSellar"))->isEnabled() &&
           window->findChild<QPushButton*>(QStringLiteral("cmdSalir"))->isEnabled();
  }

  LocalHttpServer server;
  portal::PortalSendOptions options;
  core::BetMatrix bets;
  std::unique_ptr<PortalWindow> window;
};

TEST_F(PortalWindowTest, ShowsTheOrderAndOpensThePortalPageOnSuccess) {
  ServeDirectory("primitiva,EUROMILLONES");
  ServePortal(R"(<?xml version="1.0"?><respuesta><resultado><ESTADO codigo="OK" descripcion=""/>)"
              R"(<FICHERO nombre="F1.txt"/></resultado></respuesta>)");
  Open(1234);
  EXPECT_EQ(window->windowTitle(), "Ventana de Estado 1.5");
  auto label = [this](const char* name) {
    return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
  };
  EXPECT_EQ(label("lblCodigoRegistro"), "Código Registro : 123");
  EXPECT_EQ(label("lblTipoJuego"), "Tipo de Juego ..: euromillones");
  EXPECT_EQ(label("lblApuestas"), "Apuestas .......: 1.234");
  EXPECT_EQ(label("lblImporte"), "Importe ........: 3.085,00 Euros");

  QLabel* counter = window->findChild<QLabel*>(QStringLiteral("lblContador"));
  QObject::connect(window.get(), &PortalWindow::sendingStarted,
                   [this] { EXPECT_FALSE(ButtonsEnabled()); });
  Send();

  ASSERT_TRUE(window->LastResult());
  EXPECT_EQ(window->LastResult()->outcome, portal::PortalOutcome::Sent);
  EXPECT_EQ(Status(),
            QString::fromUtf8(kUpToPost) + "Abriendo portal ...\nEnvío finalizado correctamente");
  ASSERT_EQ(prompter.opened.size(), 1u);
  EXPECT_EQ(prompter.opened[0],
            PortalUrl() + "?juego=euromillones&origen=zavurudavevo&nombre=F1.txt");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, kTitle);
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(prompter.messages[0].text,
            "Envío finalizado correctamente.\r\nContinue el proceso de sellado en el portal de "
            "su navegador.");
  EXPECT_TRUE(ButtonsEnabled());
  EXPECT_FALSE(counter->isVisible());
  EXPECT_EQ(counter->text(), "1.234");
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(server.requests[1].method, "POST");
}

// Each way a sending can end early: the status box and the box (title "SELLADO") the user sees.
TEST_F(PortalWindowTest, FailuresEndWithTheirTexts) {
  struct Case {
    const char* name;
    std::string directory;  // "" serves the usual directory
    int directory_status;
    std::string games;
    std::string portal;
    int portal_status;
    std::string status_end;
    std::string box;  // "" when no box is shown
  };
  const std::string refused =
      R"(<r><s><ESTADO codigo="ok" descripcion="Saldo insuficiente"/></s></r>)";
  const std::vector<Case> cases = {
      {"directory not xml", "no es xml", 200, "", "", 200,
       "Fin conexión ... error en la conexión a Internet", ""},
      {"receptor not listed", "", 200, "euromillones", "", 200,
       "Fin conexión ... Portal no activado", ""},
      {"game not enabled", "", 200, "primitiva,bonoloto", "", 200,
       "Fin conexión ... El Juego no esta activado en el portal", ""},
      {"directory missing", "", 404, "", "", 200, "Fin conexión ... ", "ERROR 404: "},
      {"answer not xml", "", 200, "euromillones", "<roto", 200,
       "ERROR: ", "ERROR DE RESPUESTA DEL PORTAL ("},
      {"refused in lower case", "", 200, "euromillones", refused, 200,
       "Abriendo portal ...\nERROR: Saldo insuficiente", "ERROR: Saldo insuficiente"},
      {"no ESTADO", "", 200, "euromillones", "<r><s><FICHERO nombre=\"x\"/></s></r>", 200,
       "Abriendo portal ...\nERROR: URL desconocida", "ERROR: URL desconocida"},
      {"post failed", "", 200, "euromillones", "", 500, "ERROR: URL desconocida", "ERROR 500: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter = {};
    server.requests.clear();
    if (c.directory_status != 200) {
      LocalHttpServer::Response response;
      response.status = c.directory_status;
      response.reason = "Not Found";
      server.Serve("/xml/registrosportal.xml", response);
    } else if (!c.directory.empty()) {
      LocalHttpServer::Response response;
      response.body = QByteArray::fromStdString(c.directory);
      server.Serve("/xml/registrosportal.xml", response);
    } else {
      ServeDirectory(c.games, std::string(c.name) == "receptor not listed" ? "00123" : "123");
    }
    ServePortal(c.portal, c.portal_status);
    Open(3);
    Send();
    const std::string status = Status().toStdString();
    EXPECT_TRUE(status.rfind("Conectando ...\n", 0) == 0) << status;
    EXPECT_NE(status.find(c.status_end), std::string::npos) << status;
    if (c.box.empty()) {
      EXPECT_TRUE(prompter.messages.empty());
    } else {
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.messages[0].title, kTitle);
      EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
      EXPECT_EQ(prompter.messages[0].text.rfind(c.box, 0), 0u) << prompter.messages[0].text;
    }
    EXPECT_TRUE(prompter.opened.empty());
    EXPECT_TRUE(ButtonsEnabled());
  }
}

TEST_F(PortalWindowTest, MoreThanFiveThousandBetsAskFirst) {
  const char* question =
      "Se van a enviar a sellar al portal más de 5.000 apuestas, ¿ desea continuar de todas "
      "formas ?";
  ServeDirectory("primitiva");
  Open(5000);
  Send();
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(server.requests.size(), 1u);

  Open(5001);
  server.requests.clear();
  prompter.yes_no_answers = {false};
  Send();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, kTitle);
  EXPECT_EQ(prompter.messages[0].text, question);
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
  EXPECT_TRUE(server.requests.empty());
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(ButtonsEnabled());

  prompter.yes_no_answers = {true};
  Send();
  EXPECT_EQ(server.requests.size(), 1u);
}

// The window keeps serving events while it waits for the network: it repaints, and a second
// click or the close box does nothing until the sending has ended.
TEST_F(PortalWindowTest, WaitingForTheNetworkKeepsTheWindowAlive) {
  LocalHttpServer::Response silent;
  silent.never_answer = true;
  server.Serve("/xml/registrosportal.xml", silent);
  options.timeout = std::chrono::milliseconds(400);
  Open(3);
  bool served = false;
  QTimer::singleShot(100, window.get(), [&] {
    served = true;
    EXPECT_TRUE(window->IsSending());
    EXPECT_FALSE(ButtonsEnabled());
    EXPECT_EQ(Status(), "Conectando ...\n");
    EXPECT_FALSE(window->close());
    window->Send();  // ignored while a sending runs
  });
  Send();
  EXPECT_TRUE(served);
  EXPECT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(Status().left(26), "Conectando ...\nFin conexió");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, kTitle);
  EXPECT_EQ(prompter.messages[0].text.rfind("ERROR ", 0), 0u);
  EXPECT_TRUE(ButtonsEnabled());
  // "Salir" closes it.
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

// "Sellar" on the main window: message 2 without bets, otherwise the status window.
TEST_F(PortalWindowTest, MainWindowOpensTheStatusWindowOnlyWithBets) {
  MainWindow main_window(prompter);
  main_window.show();
  main_window.Windows().ShowSealing();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].title, "KOMBIRA");
  EXPECT_EQ(prompter.messages[0].text, "ERROR: No hay apuestas generadas");

  for (int n = 1; n <= 6; ++n) main_window.ToggleNumber(n);
  main_window.ToggleStar(1);
  main_window.ToggleStar(2);
  main_window.Calculate();
  QString bets_label;
  QTimer::singleShot(0, [&bets_label, &main_window] {
    auto* status = main_window.findChild<PortalWindow*>();
    ASSERT_NE(status, nullptr);
    bets_label = status->findChild<QLabel*>(QStringLiteral("lblApuestas"))->text();
    EXPECT_FALSE(status->close());
    QTest::mouseClick(status->findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
  });
  main_window.Windows().ShowSealing();
  EXPECT_EQ(bets_label, "Apuestas .......: 6");
  main_window.State().base_saved = true;
}

}  // namespace
}  // namespace kombira::ui::testing
