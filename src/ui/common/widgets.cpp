#include "ui/common/widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "ui/common/ui_common.h"

namespace kombira::ui {

QString Indexed(const char* name, int index) {
  return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QFrame* MakePanelFrame(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setProperty("role", "panel");
  return panel;
}

QLabel* MakeHeader(QWidget* parent, const char* name) {
  QLabel* label = MakeLabel(parent, name);
  label->setProperty("role", "header");
  return label;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* MakeCountBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setProperty("role", "count");
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000.000")));
  return box;
}

QAction* MakeAction(QObject* parent, const char* name) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

ClickLabel* MakeBuddyLabel(QWidget* parent, const char* name, QAbstractButton* buddy) {
  auto* label = new ClickLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFocusPolicy(Qt::NoFocus);
  // The label names its button for screen readers.
  label->setBuddy(buddy);
  QObject::connect(label, &ClickLabel::clicked, buddy, [buddy] {
    if (buddy->isEnabled()) buddy->click();
  });
  return label;
}

}  // namespace kombira::ui
