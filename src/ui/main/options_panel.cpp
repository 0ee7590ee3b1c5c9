#include "ui/main/options_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <tuple>
#include <utility>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitOpcionesReduccion", "Opciones de reducción", "Options of Coverage", CaptionKind::Text},
    {"lblTitMetodo", "Método :", "Mode :", CaptionKind::Text},
    {"lblTitTipo", "Tipo :", "Type :", CaptionKind::Text},
    {"lblTitEstrellasReduccion", "Estrellas :", "Stars :", CaptionKind::Text},
    {"lblTitNApuestas", "NºApues.", "Tickets ...", CaptionKind::Text},
    // The percentage option keeps its designed caption in both languages.
    {"lblTitPorcentaje", "Porcentaje", "Porcentaje", CaptionKind::Text},
    {"lblTitGenerarApuestasExactas", "Generar Nº Apuestas Exactas", "Generate accurate tickets",
     CaptionKind::Text},
    {"chkApuestasExactas", "Genera número exacto de apuestas al reducir",
     "Generate accurate tickets", CaptionKind::ToolTip},
    {"lblTitActivarCiclos", "Ciclos", "Cycles", CaptionKind::Text},
    {"chkActivarCiclos", "Activa y desactiva los ciclos en la reducción", "Cycles on/off",
     CaptionKind::ToolTip},
    {"lblTitAleatorio", "Aleatorio", "Random", CaptionKind::Text},
    {"chkAleatorio", "Activa y desactiva el modo Aleatorio", "Random on/off", CaptionKind::ToolTip},
    {"cmdPorcentaje", "Inicializa a 100 el %", "Ini to 100", CaptionKind::ToolTip},
    {"lblTitCompactar", "Compactar", "Compact", CaptionKind::Text},
    {"chkCompactar", "Tras los ciclos busca un sistema con menos apuestas y la misma garantía",
     "After the cycles, looks for a system with fewer tickets and the same guarantee",
     CaptionKind::ToolTip},
    {"lblTitSegundosCompactar", "segundos", "seconds", CaptionKind::Text},
    {"txtSegundosCompactar", "Tiempo máximo de la compactación, en segundos",
     "Longest time of the compaction, in seconds", CaptionKind::ToolTip},
    {"lblTitPaciencia", "Parar tras", "Stop after", CaptionKind::Text},
    {"chkPaciencia",
     "Termina los ciclos tras este número de ciclos seguidos sin un resultado menor",
     "Ends the cycles after this many cycles in a row without a smaller result",
     CaptionKind::ToolTip},
    {"lblTitCiclosPaciencia", "ciclos sin mejora", "cycles without a smaller result",
     CaptionKind::Text},
    {"txtCiclosPaciencia", "Ciclos seguidos sin un resultado menor",
     "Cycles in a row without a smaller result", CaptionKind::ToolTip},
    {"lblTitMantenerEstrellas", "Mantener las estrellas de cada apuesta",
     "Keep the stars of each ticket", CaptionKind::Text},
    {"txtNUApuestas", "Número de apuestas", "Number of tickets", CaptionKind::AccessibleName},
    {"txtPorcentaje", "Porcentaje de garantía", "Percentage of guarantee",
     CaptionKind::AccessibleName},
};

// Seconds and cycles shown in the boxes until the user chooses others.
constexpr int kDefaultCompactSeconds = 60;
constexpr int kDefaultPatienceCycles = 20;

// A ticked option's whole number box: empty or 0 gives the default, more than `most` gives most.
int BoxValue(const QLineEdit* box, int fallback, int most) {
  bool ok = false;
  const int value = box->text().toInt(&ok);
  return ok && value > 0 ? std::min(value, most) : fallback;
}

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<OptionsPanel>(); });

// A box of a few characters is at least as wide as `sample`.
void SetShortBoxWidth(QLineEdit* box, const char* sample) {
  const int width = box->fontMetrics().horizontalAdvance(QString::fromLatin1(sample)) + 16;
  box->setMinimumWidth(width);
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picOpcionesReduccion"));
  setProperty("role", "panel");
  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(8);
  layout->setVerticalSpacing(5);
  layout->addWidget(MakeHeader(this, "lblTitOpcionesReduccion"), 0, 0, 1, 4);

  auto combo = [this](const char* name, const char* (*text)(int)) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < 4 && text(i)[0] != '\0'; ++i) box->addItem(QString::fromUtf8(text(i)));
    return box;
  };
  QLabel* tit_tipo = MakeLabel(this, "lblTitTipo");
  QLabel* tit_metodo = MakeLabel(this, "lblTitMetodo");
  QLabel* tit_estrellas = MakeLabel(this, "lblTitEstrellasReduccion");
  m_cbo_tipo = combo("cboTipoReduccion", reduction::ReductionTypeText);
  m_cbo_metodo = combo("cboMetodo", reduction::ReductionMethodText);
  m_cbo_estrellas = combo("cboTipoReduccionEstrellas", reduction::StarModeText);
  tit_tipo->setBuddy(m_cbo_tipo);
  tit_metodo->setBuddy(m_cbo_metodo);
  tit_estrellas->setBuddy(m_cbo_estrellas);
  layout->addWidget(tit_tipo, 1, 0);
  layout->addWidget(m_cbo_tipo, 1, 1);
  layout->addWidget(tit_metodo, 1, 2);
  layout->addWidget(m_cbo_metodo, 1, 3);
  layout->addWidget(tit_estrellas, 2, 0);
  layout->addWidget(m_cbo_estrellas, 2, 1);

  m_tipo_group = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(this);
    option->setObjectName(Indexed("optTipo", i));
    m_tipo_group->addButton(option, i);
    m_opt_tipo[static_cast<size_t>(i)] = option;
  }
  m_tit_napuestas = MakeBuddyLabel(this, "lblTitNApuestas", m_opt_tipo[0]);
  m_tit_porcentaje = MakeBuddyLabel(this, "lblTitPorcentaje", m_opt_tipo[1]);
  m_nu_apuestas = new QLineEdit(this);
  m_nu_apuestas->setObjectName(QStringLiteral("txtNUApuestas"));
  m_nu_apuestas->setMaxLength(7);
  m_nu_apuestas->setAlignment(Qt::AlignRight);
  SetShortBoxWidth(m_nu_apuestas, "0000000");
  InstallDigitKeyFilter(m_nu_apuestas);
  m_porcentaje = new QLineEdit(this);
  m_porcentaje->setObjectName(QStringLiteral("txtPorcentaje"));
  m_porcentaje->setMaxLength(3);
  m_porcentaje->setAlignment(Qt::AlignRight);
  SetShortBoxWidth(m_porcentaje, "000");
  InstallDigitKeyFilter(m_porcentaje);
  m_cmd_porcentaje = new QPushButton(QStringLiteral("%"), this);
  m_cmd_porcentaje->setObjectName(QStringLiteral("cmdPorcentaje"));
  m_cmd_porcentaje->setFixedWidth(m_cmd_porcentaje->fontMetrics().horizontalAdvance("%%%%") + 8);

  auto* by_count = new QHBoxLayout;
  by_count->addWidget(m_opt_tipo[0]);
  by_count->addWidget(m_tit_napuestas);
  by_count->addWidget(m_nu_apuestas, 1);
  layout->addLayout(by_count, 3, 0, 1, 2);
  auto* by_percent = new QHBoxLayout;
  by_percent->addWidget(m_opt_tipo[1]);
  by_percent->addWidget(m_tit_porcentaje);
  by_percent->addWidget(m_porcentaje, 1);
  by_percent->addWidget(m_cmd_porcentaje);
  layout->addLayout(by_percent, 3, 2, 1, 2);

  auto check = [&](const char* name, const char* label_name, int row, int column) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    ClickLabel* label = MakeBuddyLabel(this, label_name, box);
    auto* pair = new QHBoxLayout;
    pair->addWidget(box);
    pair->addWidget(label, 1);
    layout->addLayout(pair, row, column, 1, 2);
    return std::pair{box, label};
  };
  std::tie(m_chk_exactas, m_tit_exactas) =
      check("chkApuestasExactas", "lblTitGenerarApuestasExactas", 4, 0);
  m_chk_ciclos = check("chkActivarCiclos", "lblTitActivarCiclos", 5, 0).first;
  m_chk_aleatorio = check("chkAleatorio", "lblTitAleatorio", 5, 2).first;
  m_chk_compactar = check("chkCompactar", "lblTitCompactar", 6, 0).first;
  // A ticked option's number box with its unit after it (seconds, cycles).
  auto number_box = [&](const char* name, const char* unit_name, int value, int row) {
    auto* box = new QLineEdit(QString::number(value), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(5);
    box->setAlignment(Qt::AlignRight);
    SetShortBoxWidth(box, "00000");
    InstallDigitKeyFilter(box);
    auto* pair = new QHBoxLayout;
    pair->addWidget(box);
    QLabel* unit = MakeLabel(this, unit_name);
    unit->setBuddy(box);
    pair->addWidget(unit, 1);
    layout->addLayout(pair, row, 2, 1, 2);
    return box;
  };
  m_segundos_compactar =
      number_box("txtSegundosCompactar", "lblTitSegundosCompactar", kDefaultCompactSeconds, 6);
  m_chk_paciencia = check("chkPaciencia", "lblTitPaciencia", 7, 0).first;
  // Beside the star mode, which an imported base fixes to pairs in sequence.
  std::tie(m_chk_mantener_estrellas, m_tit_mantener_estrellas) =
      check("chkMantenerEstrellas", "lblTitMantenerEstrellas", 2, 2);
  m_tit_mantener_estrellas->setWordWrap(true);
  m_ciclos_paciencia =
      number_box("txtCiclosPaciencia", "lblTitCiclosPaciencia", kDefaultPatienceCycles, 7);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);

  const auto counts_edited = [this] {
    emit optionsEdited();
    emit countsOptionEdited();
  };
  for (QComboBox* box : {m_cbo_tipo, m_cbo_estrellas})
    connect(box, &QComboBox::currentIndexChanged, this, counts_edited);
  // Set before an import, the option changes no result yet: only an imported base's counts go.
  connect(m_chk_mantener_estrellas, &QCheckBox::toggled, this, [this] {
    emit optionsEdited();
    if (m_from_file) emit countsOptionEdited();
  });
  connect(m_cbo_metodo, &QComboBox::currentIndexChanged, this, &OptionsPanel::optionsEdited);
  connect(m_tipo_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (!on) return;
    ApplyOptionRules();
    emit optionsEdited();
  });
  connect(m_cmd_porcentaje, &QPushButton::clicked, this,
          [this] { m_porcentaje->setText(QStringLiteral("100")); });
  for (QLineEdit* box : {m_nu_apuestas, m_porcentaje, m_segundos_compactar, m_ciclos_paciencia})
    connect(box, &QLineEdit::textChanged, this, &OptionsPanel::optionsEdited);
  for (QCheckBox* box :
       {m_chk_exactas, m_chk_ciclos, m_chk_aleatorio, m_chk_compactar, m_chk_paciencia})
    connect(box, &QCheckBox::toggled, this, &OptionsPanel::optionsEdited);
  connect(m_chk_compactar, &QCheckBox::toggled, m_segundos_compactar, &QLineEdit::setEnabled);
  m_segundos_compactar->setEnabled(false);
  connect(m_chk_paciencia, &QCheckBox::toggled, m_ciclos_paciencia, &QLineEdit::setEnabled);
  m_ciclos_paciencia->setEnabled(false);
}

void OptionsPanel::Show(const workflow::WorkingState& state) {
  m_from_file = state.base_mode == workflow::BaseMode::FromFile;
  m_cbo_estrellas->setEnabled(!m_from_file);
  ApplyOptionRules();
}

void OptionsPanel::SetLocked(bool locked) { setEnabled(!locked); }

void OptionsPanel::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  ApplyOptionRules();
  m_opt_tipo[0]->setAccessibleName(m_tit_napuestas->text());
  m_opt_tipo[1]->setAccessibleName(m_tit_porcentaje->text());
}

// Exact counts only for a requested number of bets.
void OptionsPanel::ApplyOptionRules() {
  const bool by_count = m_opt_tipo[0]->isChecked();
  m_nu_apuestas->setEnabled(by_count);
  m_chk_exactas->setEnabled(by_count);
  m_tit_exactas->setEnabled(by_count);
  m_porcentaje->setEnabled(!by_count);
  if (!by_count) m_chk_exactas->setChecked(false);
  // A disabled control says why it is disabled.
  const QString only_count = Tr(m_language, "Sólo al pedir un número de apuestas (NºApues.)",
                                "Only when a number of tickets is asked for");
  const QString only_percent =
      Tr(m_language, "Sólo al reducir a un porcentaje", "Only when covering to a percentage");
  m_tit_exactas->setToolTip(by_count ? QString() : only_count);
  m_nu_apuestas->setToolTip(by_count ? QString() : only_count);
  m_porcentaje->setToolTip(by_count ? only_percent : QString());
  // Usable before the import too, so the question about more than two stars need not come.
  m_chk_mantener_estrellas->setEnabled(true);
  m_tit_mantener_estrellas->setEnabled(true);
  const QString keep_stars =
      m_from_file
          ? Tr(m_language,
               "Cada apuesta lleva las estrellas de su apuesta en el fichero, en vez de las "
               "parejas en secuencia",
               "Each ticket carries the stars of its ticket in the file instead of the pairs in "
               "sequence")
          : Tr(m_language,
               "Para el próximo fichero de apuestas importado: cada apuesta llevará sus propias "
               "estrellas",
               "For the next bets file imported: each ticket will keep its own stars");
  m_chk_mantener_estrellas->setToolTip(keep_stars);
  m_tit_mantener_estrellas->setToolTip(keep_stars);
}

void OptionsPanel::ReadOptions(reduction::ReductionOptions& options) const {
  options.reduction_type = std::max(0, m_cbo_tipo->currentIndex());
  options.reduction_method = std::max(0, m_cbo_metodo->currentIndex());
  options.star_mode = std::max(0, m_cbo_estrellas->currentIndex());
  options.target_mode = m_opt_tipo[0]->isChecked() ? reduction::TargetMode::BetCount
                                                   : reduction::TargetMode::Percentage;
  options.target_percent_text = ToStd(m_porcentaje->text());
  options.requested_bets_text = ToStd(m_nu_apuestas->text());
  options.exact_count = m_chk_exactas->isChecked();
  options.cycles_on = m_chk_ciclos->isChecked();
  options.random_on = m_chk_aleatorio->isChecked();
  // An empty or zero box with the option ticked means the default time; more than a day is
  // cut to a day.
  options.compact_seconds =
      m_chk_compactar->isChecked()
          ? BoxValue(m_segundos_compactar, kDefaultCompactSeconds, reduction::kMaxCompactSeconds)
          : 0;
  options.patience_cycles = m_chk_paciencia->isChecked()
                                ? BoxValue(m_ciclos_paciencia, kDefaultPatienceCycles, 99999)
                                : 0;
  options.keep_imported_stars = m_chk_mantener_estrellas->isChecked();
}

void OptionsPanel::ShowOptions(const reduction::ReductionOptions& options) {
  const QSignalBlocker b1(m_cbo_tipo), b2(m_cbo_metodo), b3(m_cbo_estrellas), b4(m_tipo_group),
      b5(m_porcentaje), b6(m_nu_apuestas), b7(m_chk_exactas), b8(m_chk_ciclos), b9(m_chk_aleatorio),
      b10(m_chk_compactar), b11(m_segundos_compactar), b12(m_chk_paciencia),
      b13(m_ciclos_paciencia), b14(m_chk_mantener_estrellas);
  m_cbo_tipo->setCurrentIndex(std::clamp(options.reduction_type, 0, 3));
  m_cbo_metodo->setCurrentIndex(std::clamp(options.reduction_method, 0, 1));
  m_cbo_estrellas->setCurrentIndex(std::clamp(options.star_mode, 0, 3));
  const bool by_count = options.target_mode == reduction::TargetMode::BetCount;
  m_opt_tipo[by_count ? 0 : 1]->setChecked(true);
  m_porcentaje->setText(ToQString(options.target_percent_text));
  m_nu_apuestas->setText(ToQString(options.requested_bets_text));
  m_chk_exactas->setChecked(options.exact_count);
  m_chk_ciclos->setChecked(options.cycles_on);
  m_chk_aleatorio->setChecked(options.random_on);
  const bool compact = options.compact_seconds > 0;
  m_chk_compactar->setChecked(compact);
  m_segundos_compactar->setEnabled(compact);
  if (compact) m_segundos_compactar->setText(QString::number(options.compact_seconds));
  const bool patient = options.patience_cycles > 0;
  m_chk_paciencia->setChecked(patient);
  m_ciclos_paciencia->setEnabled(patient);
  if (patient) m_ciclos_paciencia->setText(QString::number(options.patience_cycles));
  m_chk_mantener_estrellas->setChecked(options.keep_imported_stars);
  ApplyOptionRules();
}

void OptionsPanel::ChooseStarMode(int star_mode) { m_cbo_estrellas->setCurrentIndex(star_mode); }

void OptionsPanel::FocusRequestedBets() {
  m_nu_apuestas->setFocus();
  m_nu_apuestas->selectAll();
}

}  // namespace kombira::ui
