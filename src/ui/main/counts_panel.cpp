#include "ui/main/counts_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "files/reports.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitApuestasIniciales", "Apu. Iniciales :", "Tickets .......:", CaptionKind::Text},
    {"lblTitApuestasCondicionadas",
     "Apu.condicionadas :", "Filtered tickets .......:", CaptionKind::Text},
    {"lblTitApuestasReducidas", "Apu. reducidas :", "Covered tickets ...:", CaptionKind::Text},
    {"lblCalcular", "    Calcular", "    Generate", CaptionKind::Text},
    {"lblCalcular", "Calcular", "Generate Combination", CaptionKind::ToolTip},
    {"imgIcoCalcular", "Calcular", "Generate Combination", CaptionKind::ToolTip},
    {"lblGuardarARN", "    Guardar", "    Save", CaptionKind::Text},
    {"lblGuardarARN", "Guardar en formato ARN", "Save in format ARN", CaptionKind::ToolTip},
    {"imgIcoGuardarARN", "Guardar en formato ARN", "Guardar en formato ARN", CaptionKind::ToolTip},
    {"txtApuestasIniciales", "Apuestas iniciales", "Tickets", CaptionKind::AccessibleName},
    {"txtTOTALInicialesAUX", "Total de apuestas iniciales con las estrellas",
     "Total tickets with the stars", CaptionKind::AccessibleName},
    {"txtApuestasCondicionadas", "Apuestas condicionadas", "Filtered tickets",
     CaptionKind::AccessibleName},
    {"txtTOTALCondicionadasAUX", "Total de apuestas condicionadas con las estrellas",
     "Total filtered tickets with the stars", CaptionKind::AccessibleName},
    {"txtApuestasReducidas", "Apuestas reducidas", "Covered tickets", CaptionKind::AccessibleName},
    {"txtTOTALReducidasAUX", "Total de apuestas reducidas con las estrellas",
     "Total covered tickets with the stars", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<BetCountsPanel>(); });

void ShowCount(QLineEdit* box, int32_t value, double price, bool blank_price) {
  box->setText(FormatCount(value));
  box->setToolTip(blank_price ? QString() : FormatPrice(value * price));
}

}  // namespace

BetCountsPanel::BetCountsPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picApuestas"));
  setProperty("role", "panel");
  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(6);
  const char* title_names[3] = {"lblTitApuestasIniciales", "lblTitApuestasCondicionadas",
                                "lblTitApuestasReducidas"};
  const char* count_names[3] = {"txtApuestasIniciales", "txtApuestasCondicionadas",
                                "txtApuestasReducidas"};
  const char* factor_names[3] = {"lblEstrellasInicialesAUX", "lblEstrellasCondicionadasAUX",
                                 "lblEstrellasReducidasAUX"};
  const char* total_names[3] = {"txtTOTALInicialesAUX", "txtTOTALCondicionadasAUX",
                                "txtTOTALReducidasAUX"};
  const char* price_names[3] = {"lblPrecioIniciales", "lblPrecioCondicionadas",
                                "lblPrecioReducidas"};
  for (int r = 0; r < 3; ++r) {
    const auto i = static_cast<size_t>(r);
    m_counts[i] = MakeCountBox(this, count_names[r]);
    m_star_factor[i] = MakeLabel(this, factor_names[r]);
    m_star_factor[i]->setAlignment(Qt::AlignCenter);
    m_star_factor[i]->setProperty("role", "factor");
    m_totals[i] = MakeCountBox(this, total_names[r]);
    auto* times = new QLabel(QStringLiteral("×"), this);
    auto* equals = new QLabel(QStringLiteral("="), this);
    times->setProperty("role", "operator");
    equals->setProperty("role", "operator");
    layout->addWidget(MakeLabel(this, title_names[r]), r, 0);
    layout->addWidget(m_counts[i], r, 1);
    layout->addWidget(times, r, 2);
    layout->addWidget(m_star_factor[i], r, 3);
    layout->addWidget(equals, r, 4);
    layout->addWidget(m_totals[i], r, 5);
    m_prices[i] = MakeLabel(this, price_names[r]);
    m_prices[i]->setProperty("role", "price");
    m_prices[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_prices[i], r, 6);
  }
  m_counts[2]->setProperty("role", "result");
  m_totals[2]->setProperty("role", "result");
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(5, 1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(10);
  auto action = [&](const char* icon_name, const char* label_name, const char* svg,
                    void (BetCountsPanel::*signal)()) {
    auto* frame = new QFrame(this);
    frame->setProperty("role", "action");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 4, 12, 4);
    QToolButton* icon = MakeImageButton(frame, icon_name, svg, 28);
    auto* label = new ClickLabel(frame);
    label->setObjectName(QString::fromLatin1(label_name));
    // One Tab stop for the pair: the keyboard acts through the label.
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setFocusProxy(label);
    label->setProperty("role", "action");
    row->addWidget(icon);
    row->addWidget(label, 1);
    actions->addWidget(frame, 1);
    connect(icon, &QToolButton::clicked, this, signal);
    connect(label, &ClickLabel::clicked, this, signal);
    return label;
  };
  action("imgIcoCalcular", "lblCalcular", "calcular", &BetCountsPanel::calculateRequested)
      ->setProperty("role", "primary");
  action("imgIcoGuardarARN", "lblGuardarARN", "guardar_arn", &BetCountsPanel::saveArnRequested);
  // Said only when a bet count or a percentage left the reduced system short of its guarantee.
  m_guarantee = MakeLabel(this, "lblGarantiaPerdida");
  m_guarantee->setProperty("role", "warning");
  m_guarantee->setWordWrap(true);
  m_guarantee->hide();
  layout->addWidget(m_guarantee, 3, 0, 1, 7);
  layout->addLayout(actions, 4, 0, 1, 7);
  layout->setRowStretch(5, 1);
}

void BetCountsPanel::Show(const workflow::WorkingState& state) {
  const workflow::CountsPanel& counts = state.counts;
  const double price = state.bet_price;
  ShowCount(m_counts[0], counts.initial_bets, price, false);
  ShowCount(m_counts[1], counts.filtered_bets, price, counts.filtered_price_blank);
  ShowCount(m_counts[2], counts.reduced_bets, price, counts.reduced_price_blank);
  for (QLabel* factor : m_star_factor) factor->setText(FormatCount(counts.star_factor));
  ShowCount(m_totals[0], counts.total_initial, price, false);
  ShowCount(m_totals[1], counts.total_filtered, price, counts.filtered_price_blank);
  ShowCount(m_totals[2], counts.total_reduced, price, counts.reduced_price_blank);
  // The price of each whole system in sight, not only in the tool tips.
  const int32_t totals[3] = {counts.total_initial, counts.total_filtered, counts.total_reduced};
  const bool blank[3] = {false, counts.filtered_price_blank, counts.reduced_price_blank};
  for (size_t r = 0; r < 3; ++r)
    m_prices[r]->setText(blank[r] ? QString() : ToQString(files::PriceText(totals[r], price)));
}

void BetCountsPanel::ShowReducedCount(int32_t count, int32_t star_factor, double bet_price) {
  // The star factor is fixed before the reduction starts: the total and its price are current.
  const int32_t total = count * star_factor;
  ShowCount(m_counts[2], count, bet_price, false);
  ShowCount(m_totals[2], total, bet_price, false);
  m_prices[2]->setText(ToQString(files::PriceText(total, bet_price)));
}

void BetCountsPanel::ShowGuaranteeWarning(const QString& text) {
  m_guarantee->setText(text);
  m_guarantee->setVisible(!text.isEmpty());
}

QString BetCountsPanel::GuaranteeWarning() const { return m_guarantee->text(); }

void BetCountsPanel::SetLocked(bool locked) { setEnabled(!locked); }

void BetCountsPanel::Retranslate(core::UiLanguage language) {
  ApplyCaptions(this, kCaptions, language);
}

}  // namespace kombira::ui
