#include "portal/portal_exchange.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <cctype>

#include "core/message_catalog.h"
#include "files/reports.h"
#include "platform/display_locale.h"
#include "portal/http_sync.h"
#include "portal/portal_documents.h"
#include "workflow/working_state.h"

namespace kombira::portal {

namespace {

constexpr const char* kLineEnd = "\r\n";
// A refused address gets the number the client gives an unsupported protocol.
constexpr int kBadAddressNumber = 301;

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string Numbered(const HttpResult& result) {
  return "ERROR " + std::to_string(result.error_number) + ": " + result.message;
}

QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

class Exchange {
 public:
  Exchange(const core::BetMatrix& bets, const PortalOrder& order, const PortalSendOptions& options,
           PortalStatus& status, platform::Prompter& prompter)
      : m_bets(bets), m_order(order), m_options(options), m_status(status), m_prompter(prompter) {}

  PortalSendResult Run() {
    if (m_order.bet_count > kPortalLargeSend &&
        !m_prompter.AskYesNo(std::string(kPortalTitle), std::string(kLargeSendQuestion))) {
      return {PortalOutcome::Cancelled, {}};
    }
    m_status.SetStatus(std::string("Conectando ...") + kLineEnd);
    std::string portal_url;
    if (const std::optional<PortalOutcome> failed = FindPortal(&portal_url)) {
      return {*failed, {}};
    }
    return Post(portal_url);
  }

 private:
  std::string Tr(const char* spanish, const char* english) const {
    return core::Tr(m_options.language, spanish, english);
  }

  HttpResult Request(bool post, const std::string& url, const HttpHeaders& headers,
                     const QByteArray& body) {
    return SendSync(
        m_manager, post, QUrl(QString::fromStdString(url), QUrl::StrictMode), headers, body,
        m_options.timeout,
        {Tr("Tiempo de espera agotado", "Operation timed out"),
         Tr("La respuesta del servidor es demasiado grande", "The server's answer is too large"),
         Tr("El servidor ha desviado la petición a otra dirección; las apuestas solo "
            "se envían a la dirección del portal:",
            "The server redirected the request elsewhere; the bets are only sent to "
            "the portal's address:")});
  }

  // A failure of the client while reading the directory.
  PortalOutcome DirectoryFailure(const HttpResult& result) {
    m_status.AppendStatus("Fin conexión ... " + result.message);
    m_prompter.ShowMessage(std::string(kPortalTitle), Numbered(result),
                           platform::MessageIcon::Error);
    return PortalOutcome::DirectoryFailed;
  }

  HttpResult AddressRejected(const char* spanish, const char* english) const {
    HttpResult result;
    result.error_number = kBadAddressNumber;
    result.message = Tr(spanish, english);
    return result;
  }

  // Stage 1: the receptor's portal address from the directory on the maker's server.
  std::optional<PortalOutcome> FindPortal(std::string* portal_url) {
    const std::string directory_url = DirectoryUrl(m_options.server_address);
    if (!IsAcceptablePortalUrl(directory_url)) {
      return DirectoryFailure(AddressRejected("La dirección del servidor no es válida",
                                              "The server address is not valid"));
    }
    const HttpResult answer = Request(false, directory_url,
                                      {{"Content-Type", "text/xml"},
                                       {"Pragma", "no-cache"},
                                       // Three values of one header, in this order.
                                       {"Cache-Control", "no-cache, no-store, must-revalidate"},
                                       {"Expires", "-1"}},
                                      {});
    if (!answer.ok) return DirectoryFailure(answer);

    const DirectoryLookup lookup = FindReceptor(
        std::string_view(answer.body.constData(), static_cast<std::size_t>(answer.body.size())),
        m_options.receptor_code);
    if (!lookup.parsed) {
      m_status.AppendStatus("Fin conexión ... error en la conexión a Internet");
      return PortalOutcome::DirectoryNotXml;
    }
    m_status.AppendStatus(std::string("Obteniendo datos ...") + kLineEnd);
    if (!lookup.entry) {
      m_status.AppendStatus("Fin conexión ... Portal no activado");
      return PortalOutcome::ReceptorNotFound;
    }
    if (!GameEnabled(lookup.entry->enabled_games, m_order.game_id)) {
      m_status.AppendStatus("Fin conexión ... El Juego no esta activado en el portal");
      return PortalOutcome::GameNotEnabled;
    }
    if (!IsAcceptablePortalUrl(lookup.entry->url)) {
      DirectoryFailure(AddressRejected("La dirección del portal no es válida",
                                       "The portal address is not valid"));
      return PortalOutcome::PortalUrlRejected;
    }
    m_status.AppendStatus(std::string("Datos validados") + kLineEnd);
    *portal_url = lookup.entry->url;
    return std::nullopt;
  }

  // A failure after the bets left: the portal's own words, or "URL desconocida".
  PortalSendResult Failed(PortalOutcome outcome, const std::string& box,
                          const std::string& description = {}) {
    m_status.AppendStatus("ERROR: " +
                          (IsBlank(description) ? std::string("URL desconocida") : description));
    m_prompter.ShowMessage(std::string(kPortalTitle), box, platform::MessageIcon::Error);
    return {outcome, {}};
  }

  // Stages 2 and 3: post the encoded bets, then open the page the portal made of them.
  PortalSendResult Post(const std::string& portal_url) {
    m_status.AppendStatus(std::string("Generando ...") + kLineEnd);
    core::RandomGenerator random;
    if (m_options.seed) {
      random.Restart(*m_options.seed);
    } else {
      random.SeedFromClock();
    }
    const PortalCheck check = DrawPortalCheck(random);
    const std::optional<std::string> encoded = EncodePortalBets(
        m_order.game_id, check.alphabet_index, m_bets, m_order.bet_count, &m_status);
    if (!encoded) {
      const std::string text =
          Tr("Las apuestas reducidas no están completas", "The reduced tickets are not complete");
      return Failed(PortalOutcome::BetsInvalid, "ERROR: " + text, text);
    }
    const QByteArray body =
        Bytes(BuildPortalPostBody(m_order.game_id, check, m_order.bet_count, *encoded));
    m_status.AppendStatus(std::string("Enviando Combinación ...") + kLineEnd);
    const HttpResult answer =
        Request(true, portal_url,
                {{"Content-type", "application/x-www-form-urlencoded"},
                 {"Content-length", QByteArray::number(body.size())},  // bytes as sent
                 {"Connection", "close"}},
                body);
    if (!answer.ok) return Failed(PortalOutcome::PostFailed, Numbered(answer));

    const PostAnswer reply = ReadPostAnswer(
        std::string_view(answer.body.constData(), static_cast<std::size_t>(answer.body.size())));
    if (!reply.parsed) {
      const std::string code = std::to_string(reply.parse_error);
      m_prompter.ShowMessage(std::string(kPortalTitle),
                             "ERROR DE RESPUESTA DEL PORTAL (" + code + ")",
                             platform::MessageIcon::Error);
      m_status.AppendStatus("ERROR: " + code + kLineEnd);
      return {PortalOutcome::AnswerNotXml, {}};
    }
    m_status.AppendStatus(std::string("Abriendo portal ...") + kLineEnd);
    if (reply.code != "OK") {
      const std::string description =
          IsBlank(reply.description) ? std::string("URL desconocida") : reply.description;
      return Failed(PortalOutcome::Refused, "ERROR: " + description, description);
    }

    PortalSendResult result{PortalOutcome::Sent,
                            PortalPageAddress(portal_url, m_order.game_id, reply.file_name)};
    if (m_options.open_page && !m_prompter.OpenWithDesktop(result.page_address)) {
      // The bets are on the portal; the user still needs the page, so show where it is.
      m_status.AppendStatus(result.page_address + kLineEnd);
      m_prompter.ShowMessage(std::string(kPortalTitle),
                             Tr("No se ha podido abrir el navegador. Abra esta dirección:",
                                "The web browser could not be opened. Open this address:") +
                                 std::string(kLineEnd) + result.page_address,
                             platform::MessageIcon::Warning);
      result.outcome = PortalOutcome::PageNotOpened;
      return result;
    }
    m_status.AppendStatus("Envío finalizado correctamente");
    m_prompter.ShowMessage(std::string(kPortalTitle),
                           std::string("Envío finalizado correctamente.") + kLineEnd +
                               "Continue el proceso de sellado en el portal de su navegador.",
                           platform::MessageIcon::Information);
    return result;
  }

  const core::BetMatrix& m_bets;
  const PortalOrder& m_order;
  const PortalSendOptions& m_options;
  PortalStatus& m_status;
  platform::Prompter& m_prompter;
  QNetworkAccessManager m_manager;
};

}  // namespace

std::optional<PortalOrder> PreparePortalOrder(const workflow::WorkingState& state,
                                              platform::Prompter& prompter) {
  if (state.counts.reduced_bets == 0) {
    prompter.ShowMessage("KOMBIRA",
                         core::Message(core::MessageId::kNoBetsGenerated, state.ui_language),
                         platform::MessageIcon::Error);
    return std::nullopt;
  }
  PortalOrder order;
  order.bet_count = state.counts.total_reduced;
  order.amount = static_cast<double>(order.bet_count) * state.bet_price;
  return order;
}

PortalWindowTexts MakePortalWindowTexts(const PortalOrder& order, std::string_view receptor_code,
                                        const QLocale& locale) {
  PortalWindowTexts texts;
  texts.caption = "Ventana de Estado " + std::string(kPortalVersion);
  texts.receptor = "Código Registro : " + std::string(receptor_code);
  texts.game = "Tipo de Juego ..: " + order.game_id;
  // Grouped like every other count of the program: the locale alone leaves 1234 ungrouped in
  // Spanish.
  texts.bets = "Apuestas .......: " + platform::FormatCount(order.bet_count, locale);
  texts.amount = "Importe ........: " + files::FormatAmount(order.amount, locale) + " Euros";
  return texts;
}

PortalSendResult SendToPortal(const core::BetMatrix& reduced_system, const PortalOrder& order,
                              const PortalSendOptions& options, PortalStatus& status,
                              platform::Prompter& prompter) {
  Exchange exchange(reduced_system, order, options, status, prompter);
  return exchange.Run();
}

}  // namespace kombira::portal
