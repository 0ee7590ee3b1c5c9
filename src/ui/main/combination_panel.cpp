#include "ui/main/combination_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "ui/common/accessible_names.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "workflow/combination.h"

namespace kombira::ui {

namespace {

constexpr int kGridRows = 9;  // numbers per column
constexpr int kStarsPerRow = 6;

constexpr CaptionRow kCaptions[] = {
    {"lblTitNumeros", "Números", "Numbers", CaptionKind::Text},
    {"lblTitEstrellas", "Estrellas", "Stars", CaptionKind::Text},
    {"imgINICombinacion", "Inicializa toda la combinación (filtros, números y estrellas)",
     "Ini all (filters, numbers and stars)", CaptionKind::ToolTip},
    {"imgININumeros", "Inicializa todos los números", "Ini all numbers", CaptionKind::ToolTip},
    {"imgINIEstrellas", "Inicializa todas las estrellas", "Ini all stars", CaptionKind::ToolTip},
    {"imgALLNumeros", "Selecciona todos los números", "Select all numbers", CaptionKind::ToolTip},
    {"imgALLEstrellas", "Selecciona todas las estrellas", "Select all stars", CaptionKind::ToolTip},
    {"imgINIColumna_*", "Marca/Desmarca esta columna", "Unmark/Mark this column",
     CaptionKind::ToolTip},
    {"imgINIFila_*", "Marca/Desmarca esta fila", "Unmark/Mark this row", CaptionKind::ToolTip},
    {"cmdAlazar", "Azar", "Rand", CaptionKind::Text},
    {"cmdAlazarEstrellas", "Azar", "Rand", CaptionKind::Text},
    {"cmdAlazar", "Genera X números al azar", "Generate X random numbers", CaptionKind::ToolTip},
    {"cmdAlazarSorteos", "Elige los X números más o menos frecuentes de los últimos sorteos",
     "Pick the X most or least frequent numbers of the last draws", CaptionKind::ToolTip},
    {"cmdAlazarEstrellas", "Genera X estrellas al azar", "Generate X random stars",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<CombinationPanel>(); });

ClickLabel* MakeGridLabel(QWidget* parent, const char* name, const char* role, int index) {
  auto* label = new ClickLabel(parent);
  label->setObjectName(Indexed(name, index));
  label->setProperty("role", role);
  label->setText(QString::number(index + 1));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The index a key leads to in a grid of `count` labels laid out in lines of `per_line`: down the
// columns for the numbers (`column_major`), along the rows for the stars. -1 when it leads
// nowhere. Page Up and Page Down go to the ends of the current line.
int Neighbour(int index, int count, int key, bool column_major, int per_line) {
  const int line_start = index / per_line * per_line;
  const int place = index - line_start;
  const int next_in_line = column_major ? Qt::Key_Down : Qt::Key_Right;
  const int previous_in_line = column_major ? Qt::Key_Up : Qt::Key_Left;
  const int next_line = column_major ? Qt::Key_Right : Qt::Key_Down;
  const int previous_line = column_major ? Qt::Key_Left : Qt::Key_Up;
  int target = -1;
  if (key == next_in_line && place + 1 < per_line) target = index + 1;
  if (key == previous_in_line && place > 0) target = index - 1;
  if (key == next_line) target = index + per_line;
  if (key == previous_line) target = index - per_line;
  if (key == Qt::Key_Home) target = 0;
  if (key == Qt::Key_End) target = count - 1;
  if (key == Qt::Key_PageUp) target = line_start;
  if (key == Qt::Key_PageDown) target = std::min(line_start + per_line, count) - 1;
  return target >= 0 && target < count ? target : -1;
}

}  // namespace

CombinationPanel::CombinationPanel(QWidget* parent) : Panel(parent) {
  setObjectName(QStringLiteral("picCombinacion"));
  setProperty("role", "panel");
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);

  auto* header = new QHBoxLayout;
  header->addWidget(MakeHeader(this, "lblTitNumeros"));
  header->addStretch(1);
  m_ini_combinacion = MakeImageButton(this, "imgINICombinacion", "nueva", 22);
  header->addWidget(m_ini_combinacion);
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  for (int c = 0; c < 6; ++c) {
    QToolButton* toggle = MakeImageButton(this, "", "columna", 14);
    toggle->setObjectName(Indexed("imgINIColumna", c));
    grid->addWidget(toggle, 0, c + 1, Qt::AlignCenter);
    m_column_toggles[static_cast<size_t>(c)] = toggle;
    connect(toggle, &QToolButton::clicked, this, [this, c] { emit columnClicked(c); });
  }
  for (int r = 0; r < kGridRows; ++r) {
    QToolButton* toggle = MakeImageButton(this, "", "fila", 14);
    toggle->setObjectName(Indexed("imgINIFila", r));
    grid->addWidget(toggle, r + 1, 0, Qt::AlignCenter);
    m_row_toggles[static_cast<size_t>(r)] = toggle;
    connect(toggle, &QToolButton::clicked, this, [this, r] { emit rowClicked(r); });
  }
  for (int i = 0; i < 50; ++i) {
    ClickLabel* label = MakeGridLabel(this, "lblNumero", "number", i);
    grid->addWidget(label, i % kGridRows + 1, i / kGridRows + 1);
    m_numbers[static_cast<size_t>(i)] = label;
    connect(label, &ClickLabel::clicked, this, [this, i] { emit numberClicked(i + 1); });
  }
  layout->addLayout(grid);

  QHBoxLayout* number_picks =
      AddPickTools(layout, {"imgININumeros", "imgALLNumeros", "cboNumeros", "cmdAlazar"}, 50,
                   m_ini_numeros, m_all_numeros, m_cbo_numeros, m_azar);
  m_azar->installEventFilter(this);
  // Beside "Azar": the same count taken from the past draws instead of at random.
  m_azar_sorteos = new QToolButton(this);
  m_azar_sorteos->setObjectName(QStringLiteral("cmdAlazarSorteos"));
  m_azar_sorteos->setText(QString::fromUtf8("▾"));
  m_azar_sorteos->setPopupMode(QToolButton::InstantPopup);
  m_frequent_menu = new QMenu(m_azar_sorteos);
  m_frequent_menu->setObjectName(QStringLiteral("menuAlazarSorteos"));
  m_azar_sorteos->setMenu(m_frequent_menu);
  number_picks->addWidget(m_azar_sorteos);
  connect(m_frequent_menu, &QMenu::aboutToShow, this, &CombinationPanel::FillFrequentMenu);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setProperty("role", "separator");
  layout->addWidget(line);

  layout->addWidget(MakeHeader(this, "lblTitEstrellas"));
  auto* star_grid = new QGridLayout;
  star_grid->setSpacing(4);
  for (int i = 0; i < core::kMaxStar; ++i) {
    ClickLabel* label = MakeGridLabel(this, "lblEstrella", "star", i);
    star_grid->addWidget(label, i / kStarsPerRow, i % kStarsPerRow + 1);
    m_stars[static_cast<size_t>(i)] = label;
    connect(label, &ClickLabel::clicked, this, [this, i] { emit starClicked(i + 1); });
  }
  star_grid->setColumnMinimumWidth(0, 22);
  layout->addLayout(star_grid);

  AddPickTools(layout, {"imgINIEstrellas", "imgALLEstrellas", "cboEstrellas", "cmdAlazarEstrellas"},
               core::kMaxStar, m_ini_estrellas, m_all_estrellas, m_cbo_estrellas, m_azar_estrellas);

  m_tipo_combinacion = MakeLabel(this, "lblTipoCombinacion");
  m_tipo_combinacion->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_tipo_combinacion);
  layout->addStretch(1);

  // Tab reaches each grid and each line of toggles once; the arrows move inside them.
  AddFocusGroup({m_column_toggles.begin(), m_column_toggles.end()}, false, 6);
  AddFocusGroup({m_row_toggles.begin(), m_row_toggles.end()}, true, kGridRows);
  AddFocusGroup({m_numbers.begin(), m_numbers.end()}, true, kGridRows);
  AddFocusGroup({m_stars.begin(), m_stars.end()}, false, kStarsPerRow);

  connect(m_ini_combinacion, &QToolButton::clicked, this,
          &CombinationPanel::clearCombinationRequested);
  connect(m_ini_numeros, &QToolButton::clicked, this, &CombinationPanel::clearNumbersRequested);
  connect(m_all_numeros, &QToolButton::clicked, this, &CombinationPanel::allNumbersRequested);
  connect(m_ini_estrellas, &QToolButton::clicked, this, &CombinationPanel::clearStarsRequested);
  connect(m_all_estrellas, &QToolButton::clicked, this, &CombinationPanel::allStarsRequested);
  connect(m_azar, &QPushButton::clicked, this, &CombinationPanel::randomNumbersRequested);
  connect(m_azar_estrellas, &QPushButton::clicked, this, &CombinationPanel::randomStarsRequested);
}

// The row under a grid: clear and select-all images, then the size and the button of the random
// pick.
QHBoxLayout* CombinationPanel::AddPickTools(QVBoxLayout* layout, const PickToolNames& names,
                                            int largest, QToolButton*& clear, QToolButton*& all,
                                            QComboBox*& count, QPushButton*& random) {
  auto* row = new QHBoxLayout;
  clear = MakeImageButton(this, names.clear, "limpiar", 20);
  all = MakeImageButton(this, names.all, "todos", 20);
  count = new QComboBox(this);
  count->setObjectName(QString::fromLatin1(names.count));
  for (int n = 1; n <= largest; ++n) count->addItem(QString::number(n));
  random = new QPushButton(this);
  random->setObjectName(QString::fromLatin1(names.random));
  row->addWidget(clear);
  row->addWidget(all);
  row->addStretch(1);
  row->addWidget(count);
  row->addWidget(random);
  layout->addLayout(row);
  return row;
}

void CombinationPanel::Show(const workflow::WorkingState& state) {
  for (int n = 1; n <= 50; ++n)
    SetStyleProperty(m_numbers[static_cast<size_t>(n - 1)], "selected",
                     state.number_selected[static_cast<size_t>(n)]);
  for (int s = 1; s <= core::kMaxStar; ++s)
    SetStyleProperty(m_stars[static_cast<size_t>(s - 1)], "selected",
                     state.star_selected[static_cast<size_t>(s)]);
  m_tipo_combinacion->setText(ToQString(workflow::CombinationCaption(state)));
  NamePicks();
  const bool from_zero = state.base_mode == workflow::BaseMode::FromZero;
  if (from_zero != m_from_zero) {
    m_from_zero = from_zero;
    ApplyEnabled();
  }
}

void CombinationPanel::SetLocked(bool locked) {
  m_locked = locked;
  ApplyEnabled();
}

// The grids and the random picks take input only for a base built from zero; the clearing and
// select-all images are shown only then.
void CombinationPanel::ApplyEnabled() {
  const bool editable = m_from_zero && !m_locked;
  for (ClickLabel* label : m_numbers) label->setEnabled(editable);
  for (ClickLabel* label : m_stars) label->setEnabled(editable);
  for (QToolButton* toggle : m_row_toggles) toggle->setEnabled(editable);
  for (QToolButton* toggle : m_column_toggles) toggle->setEnabled(editable);
  for (QWidget* widget : std::initializer_list<QWidget*>{m_azar, m_azar_estrellas, m_azar_sorteos,
                                                         m_cbo_numeros, m_cbo_estrellas})
    widget->setEnabled(editable);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           m_ini_numeros, m_ini_estrellas, m_all_numeros, m_all_estrellas, m_ini_combinacion}) {
    widget->setEnabled(!m_locked);
    widget->setVisible(m_from_zero);
  }
}

void CombinationPanel::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  NamePicks();
}

void CombinationPanel::NamePicks() {
  const auto name = [this](ClickLabel* label, PickKind kind, int value) {
    const bool selected = label->property("selected").toBool();
    label->setAccessibleName(selected ? PickName(m_language, kind, value, {PickState::Selected})
                                      : PickName(m_language, kind, value, {}));
  };
  for (int i = 0; i < core::kMaxNumber; ++i)
    name(m_numbers[static_cast<size_t>(i)], PickKind::Number, i + 1);
  for (int i = 0; i < core::kMaxStar; ++i)
    name(m_stars[static_cast<size_t>(i)], PickKind::Star, i + 1);
}

void CombinationPanel::FillFrequentMenu() {
  m_frequent_menu->clear();
  const int count = RandomNumberCount();
  for (const bool most : {true, false}) {
    QMenu* sub =
        m_frequent_menu->addMenu(most ? Tr(m_language, "Los %1 más frecuentes de los últimos...",
                                           "The %1 most frequent of the last...")
                                            .arg(count)
                                      : Tr(m_language, "Los %1 menos frecuentes de los últimos...",
                                           "The %1 least frequent of the last...")
                                            .arg(count));
    for (const int last : {10, 25, 50, 100, 200, 0}) {
      const QString text = last == 0 ? Tr(m_language, "todos los sorteos", "all draws")
                                     : Tr(m_language, "%1 sorteos", "%1 draws").arg(last);
      sub->addAction(text, this, [this, most, last] { emit frequentNumbersRequested(most, last); });
    }
  }
}

int CombinationPanel::RandomNumberCount() const { return m_cbo_numeros->currentIndex() + 1; }

int CombinationPanel::RandomStarCount() const { return m_cbo_estrellas->currentIndex() + 1; }

void CombinationPanel::SetRandomCounts(int numbers, int stars) {
  m_cbo_numeros->setCurrentIndex(numbers - 1);
  m_cbo_estrellas->setCurrentIndex(stars - 1);
}

bool CombinationPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_azar && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::AltModifier)) {
      emit creditsRequested();
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn) MakeTabStop(watched);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && MoveInGroup(watched, key->key())) return true;
  }
  return Panel::eventFilter(watched, event);
}

void CombinationPanel::AddFocusGroup(std::vector<QWidget*> members, bool column_major,
                                     int per_line) {
  for (QWidget* member : members) {
    member->setFocusPolicy(member == members.front() ? Qt::StrongFocus : Qt::ClickFocus);
    member->installEventFilter(this);
  }
  m_focus_groups.push_back({std::move(members), column_major, per_line});
}

const CombinationPanel::FocusGroup* CombinationPanel::GroupOf(QObject* widget, int& index) const {
  for (const FocusGroup& group : m_focus_groups) {
    const auto at = std::find(group.members.begin(), group.members.end(), widget);
    if (at != group.members.end()) {
      index = static_cast<int>(at - group.members.begin());
      return &group;
    }
  }
  return nullptr;
}

bool CombinationPanel::MoveInGroup(QObject* widget, int key) {
  int index = 0;
  const FocusGroup* group = GroupOf(widget, index);
  if (group == nullptr) return false;
  const int target = Neighbour(index, static_cast<int>(group->members.size()), key,
                               group->column_major, group->per_line);
  if (target >= 0) group->members[static_cast<size_t>(target)]->setFocus(Qt::OtherFocusReason);
  // A moving key that leads nowhere stays in the group (a button would pass the focus on).
  static constexpr int kMovingKeys[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                        Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                        Qt::Key_PageUp, Qt::Key_PageDown};
  return std::find(std::begin(kMovingKeys), std::end(kMovingKeys), key) != std::end(kMovingKeys);
}

// The focused member becomes its group's only Tab stop, so Tab comes back to it.
void CombinationPanel::MakeTabStop(QObject* widget) {
  int index = 0;
  const FocusGroup* group = GroupOf(widget, index);
  if (group == nullptr) return;
  for (QWidget* other : group->members)
    other->setFocusPolicy(other == widget ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace kombira::ui
