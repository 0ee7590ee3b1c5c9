#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "portal/portal_exchange.h"

namespace kombira::workflow {
struct WorkingState;
}

namespace kombira::cli {

// Answers a yes/no question of the send (its text without CR); the answerer shows the question.
using ConsoleAnswerFn = std::function<bool(const std::string& question)>;

// True when a graphical session is there to open a web page in.
bool HasDesktop();

// The whole send for the command-line tool, on the reduced system of `state`'s last calculation:
// kNoBetsGenerated when there are no bets (outcome Cancelled, nothing sent); status texts line by
// line on `out`; boxes on `err`; the question about large sends goes to `answer`. The
// portal page address is always printed on `out` as "URL: <address>", and also handed to the
// system's browser when `open_browser` is set and there is a desktop. Makes a QCoreApplication when
// there is none. Success is outcome Sent.
portal::PortalSendResult SendFromConsole(const workflow::WorkingState& state,
                                         const portal::PortalSendOptions& options,
                                         const ConsoleAnswerFn& answer, bool open_browser,
                                         std::ostream& out, std::ostream& err);

}  // namespace kombira::cli
