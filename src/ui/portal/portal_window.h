#pragma once

#include <optional>

#include "core/bet_matrix.h"
#include "platform/prompter.h"
#include "portal/portal_exchange.h"
#include "ui/common/captions.h"
#include "ui/common/kombira_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kombira::workflow {
struct WorkingState;
}

namespace kombira::ui {

// frmPortalConexionSellado: the status window of a sending to the lottery shop's portal. It shows
// who sends what, and runs the exchange when "Sellar en el portal" is pressed; the status box and
// the encoding counter follow it stage by stage. The exchange waits for the network inside a
// local event loop, so the window keeps repainting; both buttons stay off meanwhile.
class PortalWindow : public KombiraDialog, public portal::PortalStatus {
  Q_OBJECT
 public:
  PortalWindow(platform::Prompter& prompter, const core::BetMatrix& bets,
               const portal::PortalOrder& order, portal::PortalSendOptions options,
               QWidget* parent = nullptr);

  // "Sellar en el portal".
  void Send();
  bool IsSending() const { return m_sending; }
  // What the last sending ended with (nullopt before the first one).
  const std::optional<portal::PortalSendResult>& LastResult() const { return m_result; }

  // Nothing closes the window while a sending runs.
  bool Busy() const override { return m_sending; }

  // portal::PortalStatus
  void SetStatus(const std::string& text) override;
  void AppendStatus(const std::string& text) override;
  void ShowCounter(bool visible) override;
  void SetCounter(int32_t encoded) override;

 signals:
  // A sending is about to start (tests and the screenshot driver watch it).
  void sendingStarted();
  void sendingFinished();

 protected:
  CaptionTable Captions() const override;
  void RetranslateComputed(core::UiLanguage language) override;

 private:
  platform::Prompter& m_prompter;
  const core::BetMatrix& m_bets;
  portal::PortalOrder m_order;
  portal::PortalSendOptions m_options;
  bool m_sending = false;
  std::optional<portal::PortalSendResult> m_result;

  QLabel* m_receptor;
  QLabel* m_game;
  QLabel* m_count;
  QLabel* m_amount;
  QPlainTextEdit* m_estado;
  QLabel* m_contador;
  QPushButton* m_sellar;
  QPushButton* m_salir;
};

// "Sellar" of the main window: message 2 when there are no bets, otherwise the status window,
// modal over `parent`, for the reduced system of `state`.
void ShowSealingWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                       const std::string& server_address, QWidget* parent);

}  // namespace kombira::ui
