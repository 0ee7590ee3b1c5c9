#include "ui/tools/screenshot_checker_portal.h"

#include "support/fake_prompter.h"
#include "support/local_http_server.h"
#include "ui/analysis/checker_window.h"
#include "ui/main/main_window.h"
#include "ui/portal/portal_window.h"

namespace kombira::ui {

namespace {

QByteArray Directory(const std::string& portal_url) {
  return QByteArray::fromStdString(
      "<?xml version=\"1.0\"?><registros><portal><RECEPTOR numero=\"4711\" fecha=\"24/09/2016\" "
      "url=\"" +
      portal_url + "\" juegosactivados=\"primitiva,euromillones\"/></portal></registros>");
}

}  // namespace

void ShootCheckerAndPortal(MainWindow& window, const GrabFn& grab) {
  // Boxes are recorded, not shown, so the session never stops; the browser is not started.
  kombira::testing::FakePrompter prompter;
  workflow::WorkingState& state = window.State();
  const std::array<uint8_t, 7> saved_draw = state.winning_draw;

  kombira::testing::LocalHttpServer server;
  const std::string portal_url = server.Base() + "/portal/sellar.php";
  kombira::testing::LocalHttpServer::Response directory;
  directory.body = Directory(portal_url);
  server.Serve("/xml/registrosportal.xml", directory);

  for (const core::UiLanguage language : {core::kSpanish, core::kEnglish}) {
    const QString suffix = language == core::kSpanish ? QStringLiteral("es") : QStringLiteral("en");
    window.SetUiLanguage(language);

    // Four drawn numbers of the combination (one of them fixed) and one outside it.
    std::vector<int> numbers;
    for (int n = 1; n <= 50 && numbers.size() < 4; ++n)
      if (state.number_selected[static_cast<std::size_t>(n)]) numbers.push_back(n);
    std::vector<uint8_t> stars = workflow::SelectedStars(state);
    int outside = 50;
    while (outside > 1 && state.number_selected[static_cast<std::size_t>(outside)]) --outside;
    state.winning_draw = {0, 0, 0, 0, 0, 0, 0};
    {
      CheckerWindow checker(prompter, state, &window);
      for (int n : numbers) checker.LeftClickNumber(n);
      checker.LeftClickNumber(outside);
      checker.RightClickNumber(numbers[1]);
      for (std::size_t s = 0; s < 2 && s < stars.size(); ++s) checker.ClickStar(stars[s]);
      checker.RunCheck();
      checker.show();
      grab(checker, QStringLiteral("40_escrutador_%1.png").arg(suffix));
      checker.hide();
    }

    const std::optional<portal::PortalOrder> order = portal::PreparePortalOrder(state, prompter);
    if (!order) continue;
    portal::PortalSendOptions options;
    options.receptor_code = "4711";
    options.server_address = server.Base();
    options.language = language;
    PortalWindow status(prompter, state.reduced_system, *order, options, &window);
    status.show();
    kombira::testing::LocalHttpServer::Response answer;
    answer.body = R"(<?xml version="1.0"?><respuesta><resultado><ESTADO codigo="KO" )"
                  R"(descripcion="Receptor sin saldo para sellar"/></resultado></respuesta>)";
    server.Serve("/portal/sellar.php", answer);
    status.Send();
    grab(status, QStringLiteral("41_sellado_error_%1.png").arg(suffix));
    answer.body =
        R"(<?xml version="1.0"?><respuesta><resultado><ESTADO codigo="OK" descripcion=""/>)"
        R"(<FICHERO nombre="EM20161002.txt"/></resultado></respuesta>)";
    server.Serve("/portal/sellar.php", answer);
    status.Send();
    grab(status, QStringLiteral("42_sellado_ok_%1.png").arg(suffix));
    status.hide();
  }
  state.winning_draw = saved_draw;
}

}  // namespace kombira::ui
