#include "ui/filters/page_navigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "ui/common/ui_common.h"
#include "ui/common/widgets.h"

namespace kombira::ui {

namespace {

constexpr CaptionRow kCaptions[] = {
    {"cmdMENOSBloque", "Página anterior (RePág)", "Previous page (Page Up)", CaptionKind::ToolTip},
    {"cmdMASBloque", "Página siguiente (AvPág)", "Next page (Page Down)", CaptionKind::ToolTip},
    {"lblPagina", "Página", "Page", CaptionKind::Text},
    {"txtPagina", "Escriba el número de página y pulse Intro", "Type a page number and press Enter",
     CaptionKind::ToolTip},
};

KOMBIRA_REGISTER_CAPTIONS(kCaptions,
                          [](platform::Prompter&) { return std::make_unique<PageNavigator>(50); });

}  // namespace

PageNavigator::PageNavigator(int page_count, QWidget* parent)
    : QWidget(parent), m_page_count(std::max(page_count, 1)) {
  setObjectName(QStringLiteral("picPaginas"));
  m_previous = new QPushButton(QStringLiteral("-"), this);
  m_previous->setObjectName(QStringLiteral("cmdMENOSBloque"));
  m_next = new QPushButton(QStringLiteral("+"), this);
  m_next->setObjectName(QStringLiteral("cmdMASBloque"));
  for (QPushButton* button : {m_previous, m_next}) {
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+++")) + 20);
  }
  auto* page_label = new QLabel(this);
  page_label->setObjectName(QStringLiteral("lblPagina"));
  m_box = new QLineEdit(this);
  m_box->setObjectName(QStringLiteral("txtPagina"));
  const int digits = static_cast<int>(QString::number(m_page_count).size());
  m_box->setMaxLength(digits);
  m_box->setAlignment(Qt::AlignRight);
  m_box->setFixedWidth(m_box->fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 14);
  InstallDigitKeyFilter(m_box);
  m_box->installEventFilter(this);
  page_label->setBuddy(m_box);
  m_of = new QLabel(this);
  m_of->setObjectName(QStringLiteral("lblPaginas"));

  m_buttons = new QHBoxLayout;
  m_buttons->addWidget(m_previous);
  m_buttons->addWidget(m_next);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(m_buttons);
  layout->addStretch(1);
  layout->addWidget(page_label);
  layout->addWidget(m_box);
  layout->addWidget(m_of);

  connect(m_previous, &QPushButton::clicked, this, &PageNavigator::Previous);
  connect(m_next, &QPushButton::clicked, this, &PageNavigator::Next);
  connect(m_box, &QLineEdit::editingFinished, this, &PageNavigator::GoToTypedPage);
  // Page Up / Page Down work wherever the focus is in the dialog.
  auto* page_up = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
  auto* page_down = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
  page_up->setContext(Qt::WindowShortcut);
  page_down->setContext(Qt::WindowShortcut);
  connect(page_up, &QShortcut::activated, this, &PageNavigator::Previous);
  connect(page_down, &QShortcut::activated, this, &PageNavigator::Next);
  ShowPage();
}

void PageNavigator::SetPage(int page) {
  m_page = std::clamp(page, 1, m_page_count);
  ShowPage();
}

void PageNavigator::GoTo(int page) {
  const int target = std::clamp(page, 1, m_page_count);
  if (target == m_page) {
    ShowPage();
    return;
  }
  m_page = target;
  ShowPage();
  emit pageChanged(m_page);
}

void PageNavigator::AddBetweenButtons(QWidget* widget) { m_buttons->insertWidget(1, widget); }

QLabel* PageNavigator::AddLabelBetweenButtons(const char* object_name, const QString& widest_text) {
  QLabel* label = MakeHeader(this, object_name);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest_text) + 12);
  AddBetweenButtons(label);
  return label;
}

void PageNavigator::Retranslate(core::UiLanguage language) {
  m_language = language;
  ApplyCaptions(this, kCaptions, language);
  ShowPage();
}

void PageNavigator::ShowPage() {
  m_previous->setEnabled(m_page > 1);
  m_next->setEnabled(m_page < m_page_count);
  m_box->setText(QString::number(m_page));
  m_of->setText(Tr(m_language, "de ", "of ") + QString::number(m_page_count));
}

void PageNavigator::GoToTypedPage() {
  bool number = false;
  const int typed = m_box->text().toInt(&number);
  GoTo(number ? typed : m_page);
}

bool PageNavigator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_box && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter goes to the typed page and must not reach the dialog's buttons.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      GoToTypedPage();
      m_box->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kombira::ui
