#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bet_matrix.h"
#include "core/universe.h"
#include "files/settings.h"
#include "platform/prompter.h"
#include "portal/portal_encoding.h"

namespace kombira::workflow {
struct WorkingState;
}

class QLocale;

namespace kombira::portal {

inline constexpr std::chrono::milliseconds kDefaultPortalTimeout{30000};
// Sends above this many bets ask first.
inline constexpr int32_t kPortalLargeSend = 5000;
inline constexpr std::string_view kLargeSendQuestion =
    "Se van a enviar a sellar al portal más de 5.000 apuestas, ¿ desea continuar de todas "
    "formas ?";
inline constexpr std::string_view kPortalTitle = "SELLADO";

// The status window's text box and counter.
class PortalStatus : public PortalCounter {
 public:
  // Replaces the whole status text (a new send starts with an empty box).
  virtual void SetStatus(const std::string& text) = 0;
  virtual void AppendStatus(const std::string& text) = 0;
};

// What the main window hands to the status window.
struct PortalOrder {
  std::string game_id{kPortalGameId};
  int32_t bet_count = 0;  // every reduced bet with its stars
  double amount = 0.0;    // bet_count x bet price, euros
};

// The status window's request: kNoBetsGenerated (title "KOMBIRA") and nullopt when no bets have
// been generated, otherwise the order for the reduced system of `state`.
std::optional<PortalOrder> PreparePortalOrder(const workflow::WorkingState& state,
                                              platform::Prompter& prompter);

// The caption and the four labels of the status window, numbers formatted by `locale`.
struct PortalWindowTexts {
  std::string caption;
  std::string receptor;
  std::string game;
  std::string bets;
  std::string amount;
};
PortalWindowTexts MakePortalWindowTexts(const PortalOrder& order, std::string_view receptor_code,
                                        const QLocale& locale);

struct PortalSendOptions {
  std::string receptor_code;
  // "scheme://host[:port]" of the maker's server (a setting); the directory path is added to it.
  // Certificates are always checked.
  std::string server_address{files::kDefaultPortalServer};
  std::chrono::milliseconds timeout = kDefaultPortalTimeout;
  // Fixes the check digits and the alphabet; a real send seeds from the clock.
  std::optional<uint64_t> seed;
  // False when there is no desktop: the page address is only returned, not opened.
  bool open_page = true;
  core::UiLanguage language = core::kSpanish;
};

enum class PortalOutcome {
  Sent,             // posted and accepted; the page was handed to the desktop (or returned)
  Cancelled,        // the user declined a large send
  DirectoryFailed,  // the directory could not be fetched
  DirectoryNotXml,
  ReceptorNotFound,
  GameNotEnabled,
  PortalUrlRejected,  // the directory's portal address is not a plain http(s) address
  BetsInvalid,        // the store does not hold bet_count finished bets
  PostFailed,         // the post could not be sent or got an error answer
  AnswerNotXml,
  Refused,        // the portal answered with a code other than "OK"
  PageNotOpened,  // accepted, but the desktop could not open the page
};

struct PortalSendResult {
  PortalOutcome outcome = PortalOutcome::Cancelled;
  std::string page_address;  // set once the portal accepted the bets
};

// Sends bets 1..order.bet_count of `reduced_system` to the receptor's portal: fetches the
// directory, posts the encoded bets, then opens the portal page. Status texts go to `status`,
// boxes (title "SELLADO") and the page to `prompter`. Runs the exchanges synchronously; needs a
// QCoreApplication.
PortalSendResult SendToPortal(const core::BetMatrix& reduced_system, const PortalOrder& order,
                              const PortalSendOptions& options, PortalStatus& status,
                              platform::Prompter& prompter);

}  // namespace kombira::portal
