#include "cli/portal_console.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "workflow/working_state.h"

namespace kombira::cli {

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (char c : text) {
    if (c != '\r') lines += c;
  }
  return lines;
}

class ConsoleStatus : public portal::PortalStatus {
 public:
  explicit ConsoleStatus(std::ostream& out) : m_out(out) {}
  ~ConsoleStatus() override { EndLine(); }

  void SetStatus(const std::string& text) override {
    EndLine();
    Print(text);
  }
  void AppendStatus(const std::string& text) override { Print(text); }
  void ShowCounter(bool) override {}
  void SetCounter(int32_t) override {}

  // Texts that end a send carry no line end of their own.
  void EndLine() {
    if (m_open_line) m_out << '\n' << std::flush;
    m_open_line = false;
  }

 private:
  void Print(const std::string& text) {
    const std::string lines = WithoutCarriageReturns(text);
    if (lines.empty()) return;
    m_out << lines << std::flush;
    m_open_line = lines.back() != '\n';
  }

  std::ostream& m_out;
  bool m_open_line = false;
};

bool OpenInBrowser(const std::string& address) {
#if defined(Q_OS_MACOS)
  const QString program = QStringLiteral("open");
#elif defined(Q_OS_UNIX)
  const QString program = QStringLiteral("xdg-open");
#else
  return false;
#endif
#if defined(Q_OS_UNIX)
  // One argument and no shell: the address (already checked to be http or https) cannot add
  // options or commands.
  return QProcess::startDetached(program, {QString::fromStdString(address)});
#endif
}

class ConsolePrompter : public platform::Prompter {
 public:
  ConsolePrompter(ConsoleStatus& status, std::ostream& out, std::ostream& err,
                  const ConsoleAnswerFn& answer, bool open_browser)
      : m_status(status), m_out(out), m_err(err), m_answer(answer), m_open_browser(open_browser) {}

  void ShowMessage(const std::string&, const std::string& text, platform::MessageIcon) override {
    m_status.EndLine();
    m_err << WithoutCarriageReturns(text) << '\n' << std::flush;
  }
  bool AskYesNo(const std::string&, const std::string& text) override {
    m_status.EndLine();
    return m_answer(WithoutCarriageReturns(text));
  }
  std::optional<std::string> AskText(const std::string&, const std::string&,
                                     const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const std::string&,
                                         const std::vector<platform::FileFilter>&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskSaveFile(const std::string&, const std::string&,
                                         const std::vector<platform::FileFilter>&) override {
    return std::nullopt;
  }
  bool OpenWithDesktop(const std::string& address) override {
    m_status.EndLine();
    m_out << "URL: " << address << '\n' << std::flush;
    if (m_open_browser && HasDesktop()) OpenInBrowser(address);
    // Printed is handed over: the user or the calling script opens it.
    return true;
  }
  bool OpenInTextEditor(const std::string&) override { return false; }

 private:
  ConsoleStatus& m_status;
  std::ostream& m_out;
  std::ostream& m_err;
  const ConsoleAnswerFn& m_answer;
  bool m_open_browser;
};

}  // namespace

bool HasDesktop() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  return true;
#else
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

portal::PortalSendResult SendFromConsole(const workflow::WorkingState& state,
                                         const portal::PortalSendOptions& options,
                                         const ConsoleAnswerFn& answer, bool open_browser,
                                         std::ostream& out, std::ostream& err) {
  std::unique_ptr<QCoreApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "kombiramax-cli";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  ConsoleStatus status(out);
  ConsolePrompter prompter(status, out, err, answer, open_browser);
  const std::optional<portal::PortalOrder> order = portal::PreparePortalOrder(state, prompter);
  if (!order) return {portal::PortalOutcome::Cancelled, {}};
  portal::PortalSendOptions console_options = options;
  console_options.open_page = true;  // the console prompter prints the address
  return portal::SendToPortal(state.reduced_system, *order, console_options, status, prompter);
}

}  // namespace kombira::cli
