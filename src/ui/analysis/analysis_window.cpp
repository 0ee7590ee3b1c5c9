#include "ui/analysis/analysis_window.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "files/reports.h"
#include "platform/display_locale.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

using analysis::TallyDisplay;

constexpr CaptionRow kCaptions[] = {
    {"frmAnalisis", "ANALISIS", "ANALYSIS", CaptionKind::Title},
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
    {"lblTitNumeros", "Números", "Numbers", CaptionKind::Text},
    {"lblTitEstrellas", "Estrellas", "Stars", CaptionKind::Text},
    {"lblEstrellas", "Estrellas", "Stars", CaptionKind::Text},
    {"cmdVerParejas", "Parejas", "Pairs", CaptionKind::Text},
    {"cmdVerParejas", "Ver análisis de parejas de estrellas", "View analysis pairs of stars",
     CaptionKind::ToolTip},
    {"cmdCerrar", "&Cerrar", "&Close", CaptionKind::Text},
    {"lblPareja", "Pareja", "Pair", CaptionKind::Text},
    {"lblVeces", "Veces", "Times", CaptionKind::Text},
    {"cmdVerAnalisis", "Muestra en el Bloc de Notas el análisis", "View analysis on Notepad",
     CaptionKind::ToolTip},
    {"cmdGuardarGraficoNumeros", "Guardar el gráfico de los números como imagen PNG",
     "Save the numbers chart as a PNG picture", CaptionKind::ToolTip},
    {"cmdGuardarGraficoEstrellas", "Guardar el gráfico de las estrellas como imagen PNG",
     "Save the stars chart as a PNG picture", CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter& prompter) {
  static const workflow::WorkingState state;
  return std::make_unique<AnalysisWindow>(prompter, state);
});

// A fixed label with the number itself, and beside it the label of its tally.
QLabel* AddTallyPair(QWidget* parent, QGridLayout* grid, int value, const QString& fixed_name,
                     const QString& tally_name, int row, int column) {
  auto* fixed = new QLabel(QString::number(value), parent);
  fixed->setObjectName(fixed_name);
  fixed->setProperty("role", "fixed");
  fixed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* tally = new QLabel(parent);
  tally->setObjectName(tally_name);
  tally->setProperty("role", "tally");
  tally->setAlignment(Qt::AlignCenter);
  tally->setMinimumWidth(tally->fontMetrics().horizontalAdvance(QStringLiteral("00,00 %")) + 12);
  grid->addWidget(fixed, row, column * 2);
  grid->addWidget(tally, row, column * 2 + 1);
  return tally;
}

void ShowTally(QLabel* label, const std::string& text) {
  label->setText(ToQString(text));
  SetStyleProperty(label, "filled", !text.empty());
}

}  // namespace

AnalysisWindow::AnalysisWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                               QWidget* parent)
    : KombiraDialog(parent, ClosePolicy::ButtonOrEscape, state.ui_language),
      m_prompter(prompter),
      m_tallies(analysis::TallyFrequencies(state)) {
  setObjectName(QStringLiteral("frmAnalisis"));
  setStyleSheet(QStringLiteral(
      "#frmAnalisis { background: #f8f9fb; }"
      "QLabel[role=\"fixed\"] { color: #0b2e6b; font-weight: bold; padding-right: 2px; }"
      "QLabel[role=\"tally\"] { background: white; border: 1px solid #c8d0dc;"
      " padding: 2px 4px; min-height: 18px; }"
      "QLabel[role=\"tally\"][filled=\"true\"] { background: rgb(255,255,128); }"
      "#picParejasEstrellas { background: white; border: 1px solid #c8d0dc;"
      " border-radius: 8px; }"));

  // Numbers: six columns of nine (1-9, 10-18, ..., 46-50); stars: three columns of four.
  auto* numbers = new QGridLayout;
  numbers->setHorizontalSpacing(4);
  numbers->setVerticalSpacing(3);
  for (int i = 0; i < 50; ++i) {
    m_numbers[static_cast<size_t>(i)] = AddTallyPair(
        this, numbers, i + 1, Indexed("lblNumeroAnalisis", i), Indexed("lblN", i), i % 9, i / 9);
  }
  auto* stars = new QGridLayout;
  stars->setHorizontalSpacing(4);
  stars->setVerticalSpacing(3);
  for (int i = 0; i < core::kMaxStar; ++i) {
    m_stars[static_cast<size_t>(i)] = AddTallyPair(
        this, stars, i + 1, Indexed("lblEstrellaAnalisis", i), Indexed("lblE", i), i % 4, i / 4);
  }

  // The star pairs, hidden until asked for.
  m_pairs_panel = new QFrame(this);
  m_pairs_panel->setObjectName(QStringLiteral("picParejasEstrellas"));
  m_pairs = new QPlainTextEdit(m_pairs_panel);
  m_pairs->setObjectName(QStringLiteral("txtParejas"));
  m_pairs->setReadOnly(true);
  m_pairs->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_pairs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_pairs->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pairs->setMinimumWidth(
      m_pairs->fontMetrics().horizontalAdvance(QStringLiteral("000. 00 - 00: 0000000")) + 30);
  auto* close_pairs = new QPushButton(m_pairs_panel);
  close_pairs->setObjectName(QStringLiteral("cmdCerrar"));
  close_pairs->setAutoDefault(false);
  auto* pair_headings = new QHBoxLayout;
  pair_headings->addSpacing(m_pairs->fontMetrics().horizontalAdvance(QStringLiteral("00. ")) + 4);
  pair_headings->addWidget(MakeLabel(m_pairs_panel, "lblPareja"));
  pair_headings->addSpacing(12);
  pair_headings->addWidget(MakeLabel(m_pairs_panel, "lblVeces"));
  pair_headings->addStretch(1);
  auto* pairs_layout = new QVBoxLayout(m_pairs_panel);
  pairs_layout->addWidget(MakeHeader(m_pairs_panel, "lblEstrellas"));
  pairs_layout->addLayout(pair_headings);
  pairs_layout->addWidget(m_pairs, 1);
  pairs_layout->addWidget(close_pairs, 0, Qt::AlignRight);
  m_pairs_panel->hide();

  // The charts, each with its save button.
  m_number_chart =
      new SavableChartView(prompter, "grfNumeros", QStringLiteral("KOMBIRA_NUMEROS.png"), this);
  m_star_chart =
      new SavableChartView(prompter, "grfEstrellas", QStringLiteral("KOMBIRA_ESTRELLAS.png"), this);
  m_number_chart->setMinimumSize(520, 250);
  m_star_chart->setMinimumSize(520, 200);
  auto* save_numbers = MakeImageButton(this, "cmdGuardarGraficoNumeros", "guardar", 22);
  auto* save_stars = MakeImageButton(this, "cmdGuardarGraficoEstrellas", "guardar", 22);
  auto* charts = new QGridLayout;
  charts->addWidget(m_number_chart, 0, 0);
  charts->addWidget(save_numbers, 0, 1, Qt::AlignTop);
  charts->addWidget(m_star_chart, 1, 0);
  charts->addWidget(save_stars, 1, 1, Qt::AlignTop);
  charts->setRowStretch(0, 3);
  charts->setRowStretch(1, 2);

  m_switch = new QPushButton(QStringLiteral("%"), this);
  m_switch->setObjectName(QStringLiteral("cmdSwitch"));
  auto* pairs_button = new QPushButton(this);
  pairs_button->setObjectName(QStringLiteral("cmdVerParejas"));
  auto* report = MakeImageButton(this, "cmdVerAnalisis", "resumen", 28);
  auto* back = new QPushButton(this);
  back->setObjectName(QStringLiteral("cmdVolver"));
  back->setDefault(true);
  for (QPushButton* button : {m_switch, pairs_button}) button->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(MakeHeader(this, "lblTitNumeros"));
  left->addLayout(numbers);
  left->addSpacing(8);
  auto* star_row = new QHBoxLayout;
  auto* star_column = new QVBoxLayout;
  star_column->addWidget(MakeHeader(this, "lblTitEstrellas"));
  star_column->addLayout(stars);
  star_column->addStretch(1);
  star_row->addLayout(star_column);
  star_row->addWidget(m_pairs_panel, 1);
  star_row->addStretch(0);
  left->addLayout(star_row, 1);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(10);
  body->addLayout(charts, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_switch);
  buttons->addWidget(pairs_button);
  buttons->addWidget(report);
  buttons->addStretch(1);
  buttons->addWidget(back);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  connect(m_switch, &QPushButton::clicked, this, &AnalysisWindow::ToggleDisplay);
  connect(pairs_button, &QPushButton::clicked, this, &AnalysisWindow::ShowStarPairs);
  connect(close_pairs, &QPushButton::clicked, this, &AnalysisWindow::HideStarPairs);
  connect(report, &QToolButton::clicked, this, &AnalysisWindow::ShowReport);
  connect(save_numbers, &QToolButton::clicked, m_number_chart, &SavableChartView::SaveAsPng);
  connect(save_stars, &QToolButton::clicked, m_star_chart, &SavableChartView::SaveAsPng);
  connect(back, &QPushButton::clicked, this, &AnalysisWindow::Back);

  Retranslate(Language());
}

CaptionTable AnalysisWindow::Captions() const { return kCaptions; }

void AnalysisWindow::RetranslateComputed(core::UiLanguage language) {
  m_number_chart->SetLanguage(language);
  m_star_chart->SetLanguage(language);
  ShowTallies();
}

void AnalysisWindow::ShowTallies() {
  const auto format = platform::LocaleNumberFormat(platform::DisplayLocale(Language()));
  const auto number_texts = analysis::NumberTexts(m_tallies, m_display, format);
  const auto star_texts = analysis::StarTexts(m_tallies, m_display, format);
  for (size_t i = 0; i < m_numbers.size(); ++i) ShowTally(m_numbers[i], number_texts[i + 1]);
  for (size_t i = 0; i < m_stars.size(); ++i) ShowTally(m_stars[i], star_texts[i + 1]);
  m_switch->setText(m_display == TallyDisplay::Counts ? QStringLiteral("%")
                                                      : QString::fromUtf8("Nº"));
  ShowFrequencyChart(*m_number_chart, m_tallies, false, m_display, Language());
  ShowFrequencyChart(*m_star_chart, m_tallies, true, m_display, Language());
}

void AnalysisWindow::ToggleDisplay() {
  m_display = m_display == TallyDisplay::Counts ? TallyDisplay::Percentages : TallyDisplay::Counts;
  ShowTallies();
}

void AnalysisWindow::ShowStarPairs() {
  m_pairs->setPlainText(ToQString(analysis::StarPairsText(m_tallies)).remove(QLatin1Char('\r')));
  m_pairs_panel->show();
}

void AnalysisWindow::HideStarPairs() { m_pairs_panel->hide(); }

void AnalysisWindow::ShowReport() {
  // The report holds what the labels show at this moment, counts or percentages.
  std::array<std::string, 51> number_texts;
  std::array<std::string, 13> star_texts;
  for (size_t i = 0; i < m_numbers.size(); ++i) number_texts[i + 1] = ToStd(m_numbers[i]->text());
  for (size_t i = 0; i < m_stars.size(); ++i) star_texts[i + 1] = ToStd(m_stars[i]->text());
  files::WriteAndShowReport(analysis::kFrequencyReportFileName,
                            analysis::FrequencyReport(number_texts, star_texts, Language()),
                            Language(), m_prompter);
}

void AnalysisWindow::Back() { CloseThroughButton(); }

void ShowAnalysisWindow(platform::Prompter& prompter, const workflow::WorkingState& state,
                        QWidget* parent) {
  AnalysisWindow window(prompter, state, parent);
  window.exec();
}

}  // namespace kombira::ui
