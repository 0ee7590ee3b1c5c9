#include "ui/filters/filter_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "filters/control_help.h"
#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"
#include "ui/filters/count_picker.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/number_grid.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kBaseCaptions[] = {
    {"cmdVolver", "&Volver", "&Back", CaptionKind::Text},
};

// Built on the low/high dialog: every filter dialog has these controls.
KOMBIRA_REGISTER_CAPTIONS(kBaseCaptions,
                          [](platform::Prompter& prompter) -> std::unique_ptr<QWidget> {
                            auto* holder = new FilterStateHolder;
                            std::unique_ptr<FilterDialog> dialog = MakeLowHighDialog(
                                FilterDialogContext{holder->state, prompter, nullptr});
                            holder->setParent(dialog.get());
                            return dialog;
                          });

constexpr char kStyle[] = R"(
QLabel[role="header"] { color: #0b2e6b; font-weight: bold; font-size: 11pt; }
QLineEdit[readOnly="true"] { background: #f6f8fb; color: #0000c0; font-weight: bold; }
)";

}  // namespace

FilterDialog::FilterDialog(int filter, const FilterDialogContext& context, ClosePolicy policy)
    : KombiraDialog(context.parent, policy, context.state.ui_language),
      m_filter(filter),
      m_state(context.state),
      m_prompter(context.prompter) {
  setModal(true);
  setStyleSheet(QString::fromLatin1(kStyle));
}

void FilterDialog::Finish() {
  ReadStores();
  Retranslate(Language());
}

void FilterDialog::Retranslate(core::UiLanguage language) {
  if (m_back != nullptr) ApplyCaptions(this, kBaseCaptions, language);
  KombiraDialog::Retranslate(language);
  for (const CountRow& row : m_count_rows) {
    row.button->setToolTip(
        ToQString(filters::CountButtonToolTip(ToStd(row.label->text()), language)));
  }
  // Wide enough for the title bar to show the whole title.
  setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 140);
  // Panels inside the dialog (the page navigator) caption themselves.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isWindow()) continue;
    if (auto* panel = dynamic_cast<Retranslatable*>(child)) panel->Retranslate(language);
  }
}

std::optional<std::string> FilterDialog::CheckSettings() { return std::nullopt; }

void FilterDialog::StoreSettings() {}

void FilterDialog::TurnFilterOn() { m_state.filters.SetActive(m_filter, true); }

void FilterDialog::ShowError(const std::string& text) {
  m_prompter.ShowMessage(kBoxTitle, text, platform::MessageIcon::Error);
}

QString FilterDialog::GroupsTitle(const char* spanish, const char* english) const {
  return Tr(Language(), spanish, english) + QStringLiteral(" (") +
         ToQString(filters::GroupsInUseText(m_state.filters, m_filter)) + QStringLiteral(")");
}

void FilterDialog::ShowGroupsTitle(const char* spanish, const char* english) {
  setWindowTitle(GroupsTitle(spanish, english));
}

QPushButton* FilterDialog::BackButton() {
  if (m_back != nullptr) return m_back;
  m_back = new QPushButton(this);
  m_back->setObjectName(QStringLiteral("cmdVolver"));
  m_back->setIcon(QIcon(QStringLiteral(":/icons/volver.svg")));
  m_back->setAutoDefault(false);
  m_back->setMinimumWidth(m_back->fontMetrics().horizontalAdvance(QStringLiteral("Volver")) + 48);
  connect(m_back, &QPushButton::clicked, this, &FilterDialog::CloseThroughBack);
  return m_back;
}

QLabel* FilterDialog::HeaderLabel(const char* object_name) {
  QLabel* label = MakeHeader(this, object_name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

void FilterDialog::SetContent(QLayout* content) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(content);
  layout->addStretch(1);
  layout->addWidget(BackButton(), 0, Qt::AlignRight);
}

QLineEdit* FilterDialog::SummaryBox(const QString& object_name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(object_name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0,1,2,3,4,5")) + 16);
  return box;
}

void FilterDialog::PickCounts(filters::CountFlags& flags, QLineEdit* summary, int picker_min,
                              int picker_max) {
  EditCountsWithPicker(this, Language(), picker_min, picker_max, flags);
  summary->setText(CountSummary(flags));
  TurnFilterOn();
}

QLineEdit* FilterDialog::AddCountRow(QGridLayout* grid, int row, const QString& label_name,
                                     const QString& box_name, const QString& button_name,
                                     filters::CountFlags& flags, int picker_min, int picker_max) {
  auto* label = new QLabel(this);
  label->setObjectName(label_name);
  QLineEdit* box = SummaryBox(box_name);
  auto* button = new QPushButton(QStringLiteral("M"), this);
  button->setObjectName(button_name);
  button->setAutoDefault(false);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 16);
  label->setBuddy(button);
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  grid->addWidget(button, row, 2);
  filters::CountFlags* target = &flags;
  connect(button, &QPushButton::clicked, this, [this, target, box, picker_min, picker_max] {
    PickCounts(*target, box, picker_min, picker_max);
  });
  m_count_rows.push_back({box, target, label, button});
  return box;
}

void FilterDialog::ShowCountRows() {
  for (const CountRow& row : m_count_rows) row.box->setText(CountSummary(*row.flags));
}

NumberGrid* FilterDialog::AddNumberGrid(const QString& prefix, int columns) {
  auto* grid = new NumberGrid(prefix, columns, this);
  grid->SetSelectable(m_state.number_selected);
  connect(grid, &NumberGrid::edited, this, &FilterDialog::TurnFilterOn);
  return grid;
}

QToolButton* FilterDialog::GridClearButton(const QString& object_name, NumberGrid* grid) {
  QToolButton* button = MakeImageButton(this, "", "limpiar", 18);
  button->setObjectName(object_name);
  connect(button, &QToolButton::clicked, grid, &NumberGrid::Clear);
  return button;
}

QLineEdit* FilterDialog::NumberBox(const QString& object_name, int max_length) {
  auto* box = new QLineEdit(this);
  box->setObjectName(object_name);
  box->setMaxLength(max_length);
  box->setAlignment(Qt::AlignRight);
  box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(max_length + 1, '0')) + 16);
  InstallDigitKeyFilter(box);
  connect(box, &QLineEdit::textEdited, this, &FilterDialog::TurnFilterOn);
  return box;
}

bool FilterDialog::CloseThroughBack() { return CloseThroughButton(QDialog::Accepted); }

bool FilterDialog::BeforeClose() {
  if (const std::optional<std::string> failure = CheckSettings()) {
    ShowError(*failure);
    return false;
  }
  StoreSettings();
  return true;
}

}  // namespace kombira::ui
