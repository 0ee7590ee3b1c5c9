#include "ui/portal/portal_window.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

#include "ui/common/ui_common.h"
#include "ui/common/window_progress.h"
#include "workflow/working_state.h"

namespace kombira::ui {

namespace {

// The portal speaks Spanish: its window keeps these words in both languages.
constexpr CaptionRow kCaptions[] = {
    {"cmdSellar", "&Sellar en el portal", "&Sellar en el portal", CaptionKind::Text},
    {"cmdSalir", "S&alir", "S&alir", CaptionKind::Text},
    {"txtEstado", "Estado del sellado", "State of the validation", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) -> std::unique_ptr<QWidget> {
  static const core::BetMatrix bets;
  return std::make_unique<PortalWindow>(prompter, bets, portal::PortalOrder{},
                                        portal::PortalSendOptions{});
});

QLabel* MakeInfoLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setProperty("role", "info");
  return label;
}

QString ForBox(const std::string& text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

PortalWindow::PortalWindow(platform::Prompter& prompter, const core::BetMatrix& bets,
                           const portal::PortalOrder& order, portal::PortalSendOptions options,
                           QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOnly, options.language),
      m_prompter(prompter),
      m_bets(bets),
      m_order(order),
      m_options(std::move(options)) {
  setObjectName(QStringLiteral("frmPortalConexionSellado"));
  setWindowModality(Qt::ApplicationModal);
  setStyleSheet(QStringLiteral(R"(
#frmPortalConexionSellado { background: #eef2f7; }
QFrame[role="panel"] { background: #ffffff; border: 1px solid #d3dbe6; border-radius: 10px; }
QFrame[role="panel"] QLabel { background: transparent; border: none; }
QLabel[role="info"] { color: #0b2e6b; font-weight: bold; }
#txtEstado { background: #fbfcfe; border: 1px solid #d3dbe6; border-radius: 5px; color: #213547; }
#lblContador { color: #1e5aa8; font-weight: bold; }
QPushButton { padding: 4px 14px; }
QPushButton#cmdSellar { font-weight: bold; }
)"));

  // The order, in a fixed-width font so that the dotted captions line up.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* info = new QFrame(this);
  info->setProperty("role", "panel");
  auto* info_layout = new QVBoxLayout(info);
  m_receptor = MakeInfoLabel(info, "lblCodigoRegistro");
  m_game = MakeInfoLabel(info, "lblTipoJuego");
  m_count = MakeInfoLabel(info, "lblApuestas");
  m_amount = MakeInfoLabel(info, "lblImporte");
  for (QLabel* label : {m_receptor, m_game, m_count, m_amount}) {
    label->setFont(fixed);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    info_layout->addWidget(label);
  }

  m_estado = new QPlainTextEdit(this);
  m_estado->setObjectName(QStringLiteral("txtEstado"));
  m_estado->setReadOnly(true);
  m_estado->setFont(fixed);
  const QFontMetrics metrics(fixed);
  m_estado->setMinimumSize(metrics.horizontalAdvance(QStringLiteral(
                               "Fin conexión ... El Juego no esta activado en el portal")) +
                               30,
                           metrics.lineSpacing() * 9 + 12);
  m_contador = new QLabel(this);
  m_contador->setObjectName(QStringLiteral("lblContador"));
  m_contador->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_contador->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000.000.000")) + 8);
  // Hidden but keeping its place, so the window does not jump while it counts.
  QSizePolicy keep = m_contador->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  m_contador->setSizePolicy(keep);
  m_contador->hide();

  m_sellar = new QPushButton(this);
  m_sellar->setObjectName(QStringLiteral("cmdSellar"));
  m_sellar->setDefault(true);
  m_salir = new QPushButton(this);
  m_salir->setObjectName(QStringLiteral("cmdSalir"));
  m_salir->setAutoDefault(false);
  connect(m_sellar, &QPushButton::clicked, this, &PortalWindow::Send);
  connect(m_salir, &QPushButton::clicked, this, [this] { CloseThroughButton(); });

  // The counter sits under the status box, left of the buttons.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_contador);
  buttons->addStretch(1);
  buttons->addWidget(m_sellar);
  buttons->addWidget(m_salir);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(info);
  layout->addWidget(m_estado, 1);
  layout->addLayout(buttons);

  Retranslate(Language());
}

CaptionTable PortalWindow::Captions() const { return kCaptions; }

void PortalWindow::RetranslateComputed(core::UiLanguage language) {
  m_options.language = language;
  const portal::PortalWindowTexts texts =
      portal::MakePortalWindowTexts(m_order, m_options.receptor_code, QLocale());
  setWindowTitle(ToQString(texts.caption));
  m_receptor->setText(ToQString(texts.receptor));
  m_game->setText(ToQString(texts.game));
  m_count->setText(ToQString(texts.bets));
  m_amount->setText(ToQString(texts.amount));
}

void PortalWindow::Send() {
  if (m_sending) return;
  m_sending = true;
  m_sellar->setEnabled(false);
  m_salir->setEnabled(false);
  emit sendingStarted();
  m_result = portal::SendToPortal(m_bets, m_order, m_options, *this, m_prompter);
  m_contador->hide();
  m_sellar->setEnabled(true);
  m_salir->setEnabled(true);
  m_sending = false;
  emit sendingFinished();
}

void PortalWindow::SetStatus(const std::string& text) {
  m_estado->setPlainText(ForBox(text));
  m_estado->moveCursor(QTextCursor::End);
}

void PortalWindow::AppendStatus(const std::string& text) {
  m_estado->moveCursor(QTextCursor::End);
  m_estado->insertPlainText(ForBox(text));
  m_estado->ensureCursorVisible();
}

void PortalWindow::ShowCounter(bool visible) { m_contador->setVisible(visible); }

void PortalWindow::SetCounter(int32_t encoded) {
  m_contador->setText(FormatCount(encoded));
  WindowProgress::KeepAlive();
}

void ShowSealingWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                       const std::string& server_address, QWidget* parent) {
  const std::optional<portal::PortalOrder> order = portal::PreparePortalOrder(state, prompter);
  if (!order) return;
  portal::PortalSendOptions options;
  options.receptor_code = state.receptor_code;
  options.server_address = server_address;
  options.language = state.ui_language;
  PortalWindow window(prompter, state.reduced_system, *order, std::move(options), parent);
  window.exec();
}

}  // namespace kombira::ui
