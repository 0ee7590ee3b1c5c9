#include "ui/filters/bet_groups_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/message_catalog.h"
#include "files/group_file.h"
#include "filters/group_dialog_rules.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/page_navigator.h"
#include "ui/filters/text_anchors.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitFicheroCargado", "FICHERO CARGADO", "FILE", CaptionKind::Text},
    {"lblTitApuestasATratar", "APUESTAS A TRATAR", "TICKETS", CaptionKind::Text},
    {"lblTitAciertos", "ACIERTOS", "SUCCESSES", CaptionKind::Text},
    {"lblTitNumeroApuestas", "NºAPUESTAS", "NºTICKETS", CaptionKind::Text},
    {"lblTitNumeroAciertos", "ACIERTOS", "SUCCESSES", CaptionKind::Text},
    {"lblTitAcertarXlomenos", "ACERTAR POR LO MENOS EN                   APUESTAS",
     "                                AT LEAST                   TICKETS", CaptionKind::Text},
    {"lblTitAcertarComoMaximo", "ACERTAR COMO MAXIMO EN                  APUESTAS",
     "                                MAXIMUM                  TICKETS", CaptionKind::Text},
    {"lblNota",
     "NOTA : Las apuestas cargadas en este filtro NO se guardarán cuando se guarde la Combinación "
     "general en XML, sólo se guardarán los aciertos generales, además en el informe de "
     "condiciones sólo saldrá un breve resumen de este filtro, en NINGUN caso se mostrarán las "
     "apuestas cargadas. Puede guardar independientemente las apuestas con sus aciertos de cada "
     "grupo en formato XML con los botones de aquí abajo.",
     "NOTE : The tickets of the group can be saved with the buttons below.", CaptionKind::Text},
    {"lstColumnas", "Formato: 0102030405", "Format: 0102030405", CaptionKind::ToolTip},
    {"cmdModificar", "&MODIFICAR", "&MODIFY", CaptionKind::Text},
    {"cmdModificar", "Modifica los aciertos de las Apuestas cargadas",
     "Modify the successes of the Tickets", CaptionKind::ToolTip},
    {"cmdCargarColumnas", "Cargar Apuestas - Formato: 0102030405",
     "Open Tickets - Format: 0102030405", CaptionKind::ToolTip},
    {"cmdAbrirColumnasXML", "Abre en formato XML las Apuestas y sus aciertos de este grupo",
     "Open file in XML format with tickets & successes.", CaptionKind::ToolTip},
    {"cmdGuardarColumnasXML", "Guarda en formato XML las Apuestas y sus aciertos de este grupo",
     "Save file in XML format with tickets & successes.", CaptionKind::ToolTip},
    {"cmdBorrarColumnas", "Borra todas las Apuestas cargadas y los valores del grupo",
     "Delete all information of the group", CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<BetGroupsDialog>);

// The bets files of "Cargar" (plain text).
std::vector<platform::FileFilter> BetFileFilters(core::UiLanguage language) {
  return {{core::Tr(language, "Ficheros de Apuestas (*.TXT)", "Files of tickets (*.TXT)"), "*.TXT"},
          {core::Tr(language, "Ficheros de Apuestas (*.ASC)", "Files of tickets (*.ASC)"), "*.ASC"},
          {core::Tr(language, "Todos los archivos (*.*)", "All files (*.*)"), "*.*"}};
}

// The group files this dialog saves and opens.
std::vector<platform::FileFilter> GroupFileFilters(core::UiLanguage language) {
  return {{core::Tr(language, "Ficheros de Grupos (*.XML)", "Files of Groups (*.XML)"), "*.XML"},
          {core::Tr(language, "Todos los archivos (*.*)", "All files (*.*)"), "*.*"}};
}

// A box's whole number; blank (or anything else) counts as 0.
int32_t BoxNumber(const QLineEdit* box) {
  bool number = false;
  const int value = box->text().trimmed().toInt(&number);
  return number ? value : 0;
}

// Fills a selector with the numbers `first` to `last` and selects `selected`.
void FillNumbers(QComboBox* box, int first, int last, int selected) {
  QStringList items;
  items.reserve(last - first + 1);
  for (int value = first; value <= last; ++value) items << QString::number(value);
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(selected - first);
}

}  // namespace

std::unique_ptr<FilterDialog> MakeBetGroupsDialog(const FilterDialogContext& context) {
  return std::make_unique<BetGroupsDialog>(context);
}

BetGroupsDialog::BetGroupsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kBetGroupsFilter, context, ClosePolicy::ButtonOnly) {
  setObjectName(QStringLiteral("frmFiltroGRUPOSApuestas"));
  m_pages = new PageNavigator(filters::kBetGroupCount, this);
  m_group_label = m_pages->AddLabelBetweenButtons("lblNumeroGrupo", QStringLiteral("GROUP 00"));

  // The file: its name, and the four file actions.
  QLabel* file_title = MakeHeader(this, "lblTitFicheroCargado");
  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("txtFichero"));
  m_file->setReadOnly(true);
  file_title->setBuddy(m_file);
  QToolButton* load = MakeImageButton(this, "cmdCargarColumnas", "fichero", 26);
  QToolButton* open = MakeImageButton(this, "cmdAbrirColumnasXML", "abrir", 26);
  QToolButton* save = MakeImageButton(this, "cmdGuardarColumnasXML", "guardar", 26);
  QToolButton* clear = MakeImageButton(this, "cmdBorrarColumnas", "limpiar", 26);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(file_title);
  file_row->addWidget(m_file, 1);
  for (QToolButton* button : {load, open, save, clear}) file_row->addWidget(button);

  // The bets and their hit ranges.
  QLabel* list_title = MakeHeader(this, "lblTitApuestasATratar");
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lstColumnas"));
  m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setMinimumWidth(
      m_list->fontMetrics().horizontalAdvance(ToQString(filters::BetListLine(12000, {}, {}))) + 40);
  list_title->setBuddy(m_list);

  // The hit-range change: which bets and which range.
  auto* ranges = new QFrame(this);
  ranges->setFrameShape(QFrame::StyledPanel);
  QLabel* ranges_title = MakeHeader(ranges, "lblTitAciertos");
  ranges_title->setAlignment(Qt::AlignCenter);
  QLabel* bets_title = MakeHeader(ranges, "lblTitNumeroApuestas");
  QLabel* hits_title = MakeHeader(ranges, "lblTitNumeroAciertos");
  const auto selector = [ranges](const char* name) {
    auto* box = new QComboBox(ranges);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumContentsLength(5);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
  };
  m_from = selector("cboI1");
  m_to = selector("cboI2");
  m_hits_min = selector("cboAciertosMIN");
  m_hits_max = selector("cboAciertosMAX");
  bets_title->setBuddy(m_from);
  hits_title->setBuddy(m_hits_min);
  auto* modify = new QPushButton(ranges);
  modify->setObjectName(QStringLiteral("cmdModificar"));
  modify->setAutoDefault(false);
  auto* ranges_grid = new QGridLayout(ranges);
  ranges_grid->addWidget(ranges_title, 0, 0, 1, 3);
  ranges_grid->addWidget(bets_title, 1, 0);
  ranges_grid->addWidget(m_from, 1, 1);
  ranges_grid->addWidget(m_to, 1, 2);
  ranges_grid->addWidget(hits_title, 2, 0);
  ranges_grid->addWidget(m_hits_min, 2, 1);
  ranges_grid->addWidget(m_hits_max, 2, 2);
  ranges_grid->addWidget(modify, 3, 0, 1, 3, Qt::AlignCenter);
  ranges_grid->setRowStretch(4, 1);

  // How many bets must be hit: the boxes sit in the blanks of their captions.
  QLabel* at_least_title = MakeHeader(this, "lblTitAcertarXlomenos");
  QLabel* at_most_title = MakeHeader(this, "lblTitAcertarComoMaximo");
  m_at_least = new QLineEdit(this);
  m_at_least->setObjectName(QStringLiteral("txtAciertosMINIMO"));
  m_at_most = new QLineEdit(this);
  m_at_most->setObjectName(QStringLiteral("txtAciertosMAXIMO"));
  for (QLineEdit* box : {m_at_least, m_at_most}) {
    // Typing here does not turn the filter on.
    box->setMaxLength(5);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    InstallDigitKeyFilter(box);
  }
  PlaceInTextGap(at_least_title, m_at_least);
  PlaceInTextGap(at_most_title, m_at_most);
  at_least_title->setBuddy(m_at_least);
  at_most_title->setBuddy(m_at_most);

  auto* note = new QLabel(this);
  note->setObjectName(QStringLiteral("lblNota"));
  note->setWordWrap(true);
  note->setMinimumWidth(420);

  auto* list_column = new QVBoxLayout;
  list_column->addWidget(list_title);
  list_column->addWidget(m_list, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(list_column, 1);
  middle->addWidget(ranges);
  auto* bounds = new QVBoxLayout;
  bounds->addWidget(at_least_title, 0, Qt::AlignLeft);
  bounds->addWidget(at_most_title, 0, Qt::AlignLeft);
  auto* content = new QVBoxLayout;
  content->addWidget(m_pages);
  content->addLayout(file_row);
  content->addLayout(middle, 1);
  content->addLayout(bounds);
  content->addWidget(note);
  SetContent(content);

  // Tab order top to bottom.
  setTabOrder(m_file, m_list);
  setTabOrder(m_list, m_from);
  setTabOrder(m_from, m_to);
  setTabOrder(m_to, m_hits_min);
  setTabOrder(m_hits_min, m_hits_max);
  setTabOrder(m_hits_max, modify);
  setTabOrder(modify, m_at_least);
  setTabOrder(m_at_least, m_at_most);

  connect(load, &QToolButton::clicked, this, &BetGroupsDialog::LoadTextFile);
  connect(open, &QToolButton::clicked, this, &BetGroupsDialog::OpenGroupFile);
  connect(save, &QToolButton::clicked, this, &BetGroupsDialog::SaveGroupFile);
  connect(clear, &QToolButton::clicked, this, &BetGroupsDialog::ClearGroup);
  connect(modify, &QPushButton::clicked, this, &BetGroupsDialog::ModifyHitRanges);
  connect(m_pages, &PageNavigator::pageChanged, this, [this](int page) {
    // The boxes belong to the group that was shown.
    StoreBoxes();
    m_shown = page;
    Filters().bet_groups.page = page;
    ShowGroup();
  });
  Finish();
}

CaptionTable BetGroupsDialog::Captions() const { return kCaptions; }

filters::BetGroup& BetGroupsDialog::Shown() {
  return Filters().bet_groups.groups[static_cast<size_t>(Page() - 1)];
}

void BetGroupsDialog::ReadStores() {
  // This dialog always opens on its first group.
  Filters().bet_groups.page = 1;
  m_shown = 1;
  m_pages->SetPage(1);
  ShowGroup();
}

void BetGroupsDialog::RetranslateComputed(core::UiLanguage language) {
  m_group_label->setText(Tr(language, "GRUPO ", "GROUP ") + QString::number(Page()));
  ShowTitle();
}

void BetGroupsDialog::ShowTitle() { ShowGroupsTitle("GRUPOS DE APUESTAS", "GROUPS OF TICKETS"); }

void BetGroupsDialog::ShowGroup() {
  filters::BetGroup& group = Shown();
  const QString name = ToQString(group.file_name).trimmed();
  if (group.bet_count <= 0 && name.isEmpty()) {
    files::ClearBetGroup(group);
    m_paths[static_cast<size_t>(Page() - 1)].clear();
  }
  m_file->setText(name);
  const QString& path = m_paths[static_cast<size_t>(Page() - 1)];
  m_file->setToolTip(path.isEmpty() ? name : path);
  m_at_least->setText(QString::number(group.hits_minimum));
  m_at_most->setText(QString::number(group.hits_maximum));
  ShowBets();
  RetranslateComputed(Language());
}

void BetGroupsDialog::ShowBets() {
  const filters::BetGroup& group = Shown();
  const int32_t count = std::clamp<int32_t>(group.bet_count, 0, filters::kMaxBetsPerGroup);
  QStringList lines;
  lines.reserve(count);
  for (int32_t k = 1; k <= count; ++k) {
    lines << ToQString(filters::BetListLine(k, group.bets[static_cast<size_t>(k - 1)],
                                            group.hits[static_cast<size_t>(k - 1)]));
  }
  m_list->clear();
  m_list->addItems(lines);
  if (count == 0) {
    ShowClearedControls();
    return;
  }
  FillNumbers(m_from, 1, count, 1);
  FillNumbers(m_to, 1, count, count);
  FillNumbers(m_hits_min, 0, 5, 0);
  FillNumbers(m_hits_max, 0, 5, 5);
  for (QComboBox* box : {m_from, m_to, m_hits_min, m_hits_max}) box->setEnabled(true);
}

void BetGroupsDialog::ShowClearedControls() {
  FillNumbers(m_from, 0, 0, 0);
  FillNumbers(m_to, 0, 0, 0);
  FillNumbers(m_hits_min, 0, 5, 0);
  FillNumbers(m_hits_max, 0, 5, 5);
  for (QComboBox* box : {m_from, m_to, m_hits_min, m_hits_max}) box->setEnabled(false);
}

void BetGroupsDialog::StoreBoxes() {
  filters::BetGroup& group = Shown();
  group.file_name = ToStd(m_file->text().trimmed());
  for (QLineEdit* box : {m_at_least, m_at_most}) {
    if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
  }
  group.hits_minimum = BoxNumber(m_at_least);
  group.hits_maximum = BoxNumber(m_at_most);
}

void BetGroupsDialog::ShowFileResult(const std::string& message, platform::MessageIcon icon) {
  if (!message.empty()) Prompter().ShowMessage(kBoxTitle, message, icon);
}

void BetGroupsDialog::LoadTextFile() {
  const core::UiLanguage language = Language();
  const std::optional<std::string> path =
      Prompter().AskOpenFile(core::Tr(language, "Cargar Apuestas - Formato: 0102030405",
                                      "Open Tickets - Format: 0102030405"),
                             BetFileFilters(language));
  if (!path) return;
  filters::BetGroup& group = Shown();
  const files::FileResult result = files::LoadBetGroupText(*path, group, language);
  QString& shown_path = m_paths[static_cast<size_t>(Page() - 1)];
  shown_path = result.ok ? QFileInfo(ToQString(*path)).absoluteFilePath() : QString();
  m_file->setText(ToQString(group.file_name));
  m_file->setToolTip(shown_path);
  if (result.ok) {
    m_at_least->setText(QString::number(group.hits_minimum));
    m_at_most->setText(QString::number(group.hits_maximum));
    ShowBets();
    TurnFilterOn();
  } else {
    m_list->clear();
    ShowClearedControls();
  }
  ShowTitle();
  ShowFileResult(result.message, result.icon);
}

void BetGroupsDialog::OpenGroupFile() {
  const core::UiLanguage language = Language();
  if (m_list->count() > 0 &&
      !Prompter().AskYesNo(kBoxTitle,
                           core::Tr(language,
                                    "EL GRUPO YA TIENE DATOS CARGADOS Y ESTOS SE PERDERAN, ¿ DESEA "
                                    "CARGAR EL FICHERO XML CON DATOS DE TODAS FORMAS ?",
                                    "THE GROUP ALREADY HAVE DATA, CONTINUE ?"))) {
    return;
  }
  const std::optional<std::string> path =
      Prompter().AskOpenFile(core::Tr(language, "Abrir Grupo en XML", "Open Group in XML format"),
                             GroupFileFilters(language));
  if (!path) return;
  const files::FileResult result = files::OpenBetGroupXml(*path, Shown(), language);
  m_paths[static_cast<size_t>(Page() - 1)].clear();
  ShowGroup();
  if (result.ok) TurnFilterOn();
  ShowFileResult(result.message, result.icon);
}

void BetGroupsDialog::SaveGroupFile() {
  const core::UiLanguage language = Language();
  if (m_list->count() == 0) {
    Prompter().ShowMessage(kBoxTitle, core::Message(core::MessageId::kNoFileLoaded, language),
                           platform::MessageIcon::Warning);
    return;
  }
  const std::string g = std::to_string(Page());
  const std::optional<std::string> path = Prompter().AskSaveFile(
      core::Tr(language, "Guardar Grupo ", "Save Group ") + g +
          core::Tr(language, " en formato XML", " in format XML"),
      core::Tr(language, "Grupo", "Group") + g + ".xml", GroupFileFilters(language));
  if (!path) return;
  // The file keeps the bounds the boxes show.
  StoreBoxes();
  const files::FileResult result =
      files::SaveBetGroupXml(*path, Shown(), Page(), ToStd(m_file->text()),
                             Filters().IsActive(filters::kBetGroupsFilter), language);
  ShowFileResult(result.message, result.icon);
}

void BetGroupsDialog::ClearGroup() {
  files::ClearBetGroup(Shown());
  m_paths[static_cast<size_t>(Page() - 1)].clear();
  ShowGroup();
  TurnFilterOn();
}

void BetGroupsDialog::ModifyHitRanges() {
  const core::UiLanguage language = Language();
  if (m_list->count() == 0) {
    Prompter().ShowMessage(kBoxTitle, core::Message(core::MessageId::kNoFileLoaded, language),
                           platform::MessageIcon::Warning);
    return;
  }
  const int hits_min = m_hits_min->currentText().toInt();
  const int hits_max = m_hits_max->currentText().toInt();
  const int32_t from = m_from->currentText().toInt();
  const int32_t to = m_to->currentText().toInt();
  const std::string failure = filters::CheckHitRangeChange(hits_min, hits_max, from, to, language);
  if (!failure.empty()) {
    ShowError(failure);
    return;
  }
  filters::BetGroup& group = Shown();
  for (int32_t k = from; k <= to && k <= m_list->count(); ++k) {
    filters::BetHitRange& range = group.hits[static_cast<size_t>(k - 1)];
    range = {static_cast<uint8_t>(hits_min), static_cast<uint8_t>(hits_max)};
    m_list->item(k - 1)->setText(
        ToQString(filters::BetListLine(k, group.bets[static_cast<size_t>(k - 1)], range)));
  }
  TurnFilterOn();
}

std::optional<std::string> BetGroupsDialog::CheckSettings() {
  StoreBoxes();
  const std::string failure = filters::CheckBetGroupBounds(Filters().bet_groups, Language());
  if (failure.empty()) return std::nullopt;
  return failure;
}

void BetGroupsDialog::StoreSettings() {
  const int unloaded = filters::FirstUnloadedBetGroup(Filters().bet_groups);
  if (unloaded == 0) return;
  Prompter().ShowMessage(kBoxTitle, filters::BetGroupUnloadedOnCloseWarning(unloaded, Language()),
                         platform::MessageIcon::Warning);
  Filters().SetActive(filters::kBetGroupsFilter, false);
}

}  // namespace kombira::ui
