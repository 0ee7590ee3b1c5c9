#include "ui/filters/ratings_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/group_dialog_rules.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/page_navigator.h"
#include "ui/filters/text_anchors.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"lblTitSumaValoraciones",
     "Suma de Valoraciones :", "Sums of Percentages :", CaptionKind::Text},
    {"lblTitIntervalos", "Intervalo 1        Intervalo 2        Intervalo 3       Intervalo 4",
     "Interval 1          Interval 2          Interval 3         Interval 4", CaptionKind::Text},
    {"lblTitMinimoMaximo", "Min. -  Max.        Min. -  Max.       Min. -  Max.       Min. -  Max.",
     "Min. -  Max.        Min. -  Max.       Min. -  Max.       Min. -  Max.", CaptionKind::Text},
    {"imgININumeros", "Inicializa todas las valoraciones", "Ini all the percentages",
     CaptionKind::ToolTip},
    {"cmdGuardarPorcentajes", "Guardar Fichero de Porcentajes", "Save Percentages File",
     CaptionKind::ToolTip},
    {"cmdAbrirPorcentajes", "Abrir Fichero de Porcentajes", "Open Percentages File",
     CaptionKind::ToolTip},
    {"txtValoracionMinima_*", "Suma mínima de valoraciones del intervalo %2",
     "Minimum sum of percentages of interval %2", CaptionKind::AccessibleName},
    {"txtValoracionMaxima_*", "Suma máxima de valoraciones del intervalo %2",
     "Maximum sum of percentages of interval %2", CaptionKind::AccessibleName},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions, MakeForCaptionTest<RatingsDialog>);

constexpr char kNoRating[] = "------";

// A list of a number in the selection is yellow; the others are white and offer no rating.
constexpr char kStyle[] = R"(
QComboBox[role="rating"]:enabled { background: rgb(255,255,128); }
QComboBox[role="rating"]:disabled { background: rgb(255,255,255); }
)";

std::vector<platform::FileFilter> PercentagesFilters(core::UiLanguage language) {
  return {{core::Tr(language, "Ficheros de porcentajes (*.TXT)", "File of Percentages (*.TXT)"),
           "*.TXT"},
          {"Todos los archivos (*.*)", "*.*"}};
}

}  // namespace

std::unique_ptr<FilterDialog> MakeRatingsDialog(const FilterDialogContext& context) {
  return std::make_unique<RatingsDialog>(context);
}

RatingsDialog::RatingsDialog(const FilterDialogContext& context)
    : FilterDialog(filters::kRatingsFilter, context, ClosePolicy::ButtonOnly) {
  setObjectName(QStringLiteral("frmFiltroVALORACIONES"));
  setStyleSheet(QString::fromLatin1(kStyle));
  m_pages = new PageNavigator(filters::kRatingSetCount, this);
  m_group_label = m_pages->AddLabelBetweenButtons("lblNumeroGrupo", QStringLiteral("GROUP 00"));
  QToolButton* clear = MakeImageButton(this, "imgININumeros", "limpiar", 26);
  QToolButton* open = MakeImageButton(this, "cmdAbrirPorcentajes", "abrir", 26);
  QToolButton* save = MakeImageButton(this, "cmdGuardarPorcentajes", "guardar", 26);
  auto* top = new QHBoxLayout;
  top->addWidget(m_pages, 1);
  top->addSpacing(16);
  for (QToolButton* button : {clear, open, save}) top->addWidget(button);

  // Fifty rows of a number and its rating, ten to a column.
  QStringList ratings{QString::fromLatin1(kNoRating)};
  for (int r = 1; r <= 100; ++r) ratings << QString::number(r);
  auto* numbers_frame = new QFrame(this);
  numbers_frame->setFrameShape(QFrame::StyledPanel);
  auto* numbers = new QGridLayout(numbers_frame);
  numbers->setHorizontalSpacing(6);
  numbers->setVerticalSpacing(3);
  for (int i = 0; i < 50; ++i) {
    const int number = i + 1;
    auto* label = new QLabel(QString::number(number), numbers_frame);
    label->setObjectName(QStringLiteral("lblNumeroFINAL_%1").arg(i));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* list = new QComboBox(numbers_frame);
    list->setObjectName(QStringLiteral("cboPorcentaje_%1").arg(i));
    list->setProperty("role", "rating");
    list->setMaxVisibleItems(12);
    const bool selectable = State().number_selected[static_cast<size_t>(number)];
    list->addItems(selectable ? ratings : QStringList{QString::fromLatin1(kNoRating)});
    list->setEnabled(selectable);
    label->setBuddy(list);
    list->installEventFilter(this);
    const int column = i / 10;
    numbers->addWidget(label, i % 10, 2 * column);
    numbers->addWidget(list, i % 10, 2 * column + 1);
    if (column > 0) numbers->setColumnMinimumWidth(2 * column, 34);
    m_lists[static_cast<size_t>(i)] = list;
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
      ShowSelectedCount();
      ShowSum();
    });
    connect(list, &QComboBox::activated, this, &RatingsDialog::ShowTitle);
  }

  QLabel* sum_title = MakeHeader(this, "lblTitSumaValoraciones");
  m_sum = MakeHeader(this, "lblSumaPorcentajes");
  m_sum->setMinimumWidth(m_sum->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  m_selected_count = MakeLabel(this, "lblTitValoracionesSeleccionadas");
  auto* sums = new QHBoxLayout;
  sums->addWidget(sum_title);
  sums->addWidget(m_sum);
  sums->addStretch(1);
  sums->addWidget(m_selected_count);

  // The interval boxes line up under the words of their heading, which is spaced for a font of
  // even width.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  QLabel* intervals_title = MakeLabel(this, "lblTitIntervalos");
  QLabel* min_max_title = MakeLabel(this, "lblTitMinimoMaximo");
  for (QLabel* label : {intervals_title, min_max_title}) {
    QFont font = fixed;
    font.setBold(label == intervals_title);
    label->setFont(font);
  }
  auto* boxes = new UnderWordsRow(min_max_title, this);
  for (int j = 0; j < filters::kRatingIntervalCount; ++j) {
    QLineEdit* minimum = NumberBox(QStringLiteral("txtValoracionMinima_%1").arg(j), 4);
    QLineEdit* maximum = NumberBox(QStringLiteral("txtValoracionMaxima_%1").arg(j), 4);
    // "Min." and "Max." are words 3j and 3j + 2 of "Min. -  Max.        Min. -  Max. ...".
    boxes->Add(minimum, 3 * j);
    boxes->Add(maximum, 3 * j + 2);
    m_minimum[static_cast<size_t>(j)] = minimum;
    m_maximum[static_cast<size_t>(j)] = maximum;
  }
  auto* intervals = new QVBoxLayout;
  intervals->setSpacing(2);
  intervals->addWidget(intervals_title, 0, Qt::AlignLeft);
  intervals->addWidget(min_max_title, 0, Qt::AlignLeft);
  intervals->addWidget(boxes, 0, Qt::AlignLeft);

  auto* bottom = new QHBoxLayout;
  bottom->addLayout(intervals);
  bottom->addStretch(1);
  bottom->addWidget(BackButton(), 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(numbers_frame);
  layout->addLayout(sums);
  layout->addLayout(bottom);

  connect(clear, &QToolButton::clicked, this, &RatingsDialog::ClearRatings);
  connect(open, &QToolButton::clicked, this, &RatingsDialog::OpenPercentages);
  connect(save, &QToolButton::clicked, this, &RatingsDialog::SavePercentages);
  connect(m_pages, &PageNavigator::pageChanged, this, [this](int set) {
    const std::string failure = CheckAndStoreShownSet();
    if (!failure.empty()) {
      // The set shown stays until it passes its checks.
      ShowError(failure);
      m_pages->SetPage(m_shown);
      return;
    }
    ShowSet(set);
  });
  Finish();
}

CaptionTable RatingsDialog::Captions() const { return kCaptions; }

void RatingsDialog::ReadStores() {
  // This dialog always opens on its first set.
  m_pages->SetPage(1);
  ShowSet(1);
}

void RatingsDialog::RetranslateComputed(core::UiLanguage language) {
  m_group_label->setText(Tr(language, "GRUPO ", "GROUP ") + QString::number(m_shown));
  ShowSelectedCount();
  ShowTitle();
}

void RatingsDialog::ShowTitle() { ShowGroupsTitle("VALORACIONES", "PERCENTAGES"); }

files::RatingLists RatingsDialog::ShownLists() const {
  files::RatingLists lists{};
  // Item k of an enabled list is the rating k; item 0 is "------".
  for (size_t i = 0; i < m_lists.size(); ++i) lists[i] = std::max(m_lists[i]->currentIndex(), 0);
  return lists;
}

void RatingsDialog::ShowLists(const files::RatingLists& lists) {
  for (size_t i = 0; i < m_lists.size(); ++i) {
    const int rating = lists[i];
    // A rating the list cannot offer (outside 1..100, or for a number not selected) shows as
    // "------" and is dropped when the set is next stored.
    m_lists[i]->setCurrentIndex(rating >= 0 && rating < m_lists[i]->count() ? rating : 0);
  }
}

void RatingsDialog::ShowSet(int set) {
  m_shown = set;
  Filters().ratings.page = set;
  const filters::RatingSet& shown = Filters().ratings.groups[static_cast<size_t>(set - 1)];
  files::RatingLists lists{};
  for (size_t i = 0; i < lists.size(); ++i) lists[i] = shown.ratings[i];
  ShowLists(lists);
  for (size_t j = 0; j < m_minimum.size(); ++j) {
    m_minimum[j]->setText(QString::number(shown.intervals[j].minimum));
    m_maximum[j]->setText(QString::number(shown.intervals[j].maximum));
  }
  ShowSum();
  RetranslateComputed(Language());
}

void RatingsDialog::ShowSum() {
  int sum = 0;
  for (int rating : ShownLists()) sum += rating;
  m_sum->setText(QString::number(sum));
}

void RatingsDialog::ShowSelectedCount() {
  int selected = 0;
  for (int rating : ShownLists()) selected += rating != 0 ? 1 : 0;
  m_selected_count->setText(QString::number(selected) +
                            Tr(Language(), " Valoraciones Seleccionadas", " Selected Percentages"));
}

std::string RatingsDialog::CheckAndStoreShownSet() {
  filters::RatingSetShown shown;
  const files::RatingLists lists = ShownLists();
  for (size_t i = 0; i < lists.size(); ++i) shown.ratings[i] = static_cast<int16_t>(lists[i]);
  for (size_t j = 0; j < m_minimum.size(); ++j) {
    shown.minimum[j] = ToStd(m_minimum[j]->text());
    shown.maximum[j] = ToStd(m_maximum[j]->text());
  }
  std::string failure = filters::StoreRatingSet(
      shown, m_shown, Filters().ratings.groups[static_cast<size_t>(m_shown - 1)], Language());
  ShowTitle();
  return failure;
}

std::optional<std::string> RatingsDialog::CheckSettings() {
  std::string failure = CheckAndStoreShownSet();
  if (failure.empty()) return std::nullopt;
  return failure;
}

void RatingsDialog::ClearRatings() {
  for (QComboBox* list : m_lists) list->setCurrentIndex(0);
  ShowSum();
}

void RatingsDialog::SavePercentages() {
  const core::UiLanguage language = Language();
  const std::optional<std::string> path =
      Prompter().AskSaveFile(core::Tr(language, "Guardar Porcentajes", "Save Percentages"), "",
                             PercentagesFilters(language));
  if (!path) return;
  const files::FileResult result = files::SavePercentagesFile(*path, ShownLists(), language);
  if (!result.ok) ShowError(result.message);
}

void RatingsDialog::OpenPercentages() {
  const core::UiLanguage language = Language();
  const std::optional<std::string> path = Prompter().AskOpenFile(
      core::Tr(language, "Cargar Porcentajes", "Open Percentages"), PercentagesFilters(language));
  if (!path) return;
  files::RatingLists lists = ShownLists();
  files::EnabledLists enabled{};
  for (size_t i = 0; i < enabled.size(); ++i) enabled[i] = m_lists[i]->isEnabled();
  const files::FileResult result = files::ReadPercentagesFile(*path, lists, enabled, language);
  // The values read before a bad one stay set.
  ShowLists(lists);
  ShowSum();
  if (!result.ok) ShowError(result.message);
}

bool RatingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (QComboBox* list : m_lists) {
      if (watched != list) continue;
      TurnFilterOn();
      ShowSum();
      break;
    }
  }
  return FilterDialog::eventFilter(watched, event);
}

}  // namespace kombira::ui
