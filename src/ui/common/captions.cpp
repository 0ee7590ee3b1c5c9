#include "ui/common/captions.h"

#include <QAbstractButton>
#include <QByteArrayView>
#include <QLabel>
#include <QMetaProperty>
#include <QObject>
#include <QSet>
#include <QWidget>
#include <QtDebug>
#include <utility>

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

// "lblNumero_*" names every "lblNumero_<index>"; any other name only its own object.
bool NameMatches(const QString& name, const QString& pattern) {
  if (!pattern.endsWith(QLatin1String("_*"))) return name == pattern;
  const QStringView prefix = QStringView(pattern).chopped(1);
  if (!name.startsWith(prefix) || name.size() == prefix.size()) return false;
  bool number = false;
  (void)QStringView(name).sliced(prefix.size()).toInt(&number);
  return number;
}

// In a row for "name_*", "%1" stands for the index in the control's name and "%2" for the index
// plus one: "Suma mínima %1" names txtSumaMinima_3 "Suma mínima 3".
QString WithIndex(const QString& text, const char* pattern, const QString& name) {
  if (!QByteArrayView(pattern).endsWith("_*") || !text.contains(QLatin1Char('%'))) return text;
  const int index = name.sliced(name.lastIndexOf(QLatin1Char('_')) + 1).toInt();
  QString result = text;
  result.replace(QLatin1String("%1"), QString::number(index));
  result.replace(QLatin1String("%2"), QString::number(index + 1));
  return result;
}

template <typename Visit>
void ForEachTarget(QObject* root, const char* object_name, Visit visit) {
  const QString pattern = QString::fromLatin1(object_name);
  if (NameMatches(root->objectName(), pattern)) visit(root);
  for (QObject* child : root->findChildren<QObject*>()) {
    if (NameMatches(child->objectName(), pattern)) visit(child);
  }
}

bool HasProperty(const QObject* object, const char* name) {
  return object->metaObject()->indexOfProperty(name) >= 0;
}

// The property a kind of text goes to on this object; nullptr when it takes none.
const char* PropertyFor(const QObject* object, CaptionKind kind) {
  switch (kind) {
    case CaptionKind::Text:
      if (HasProperty(object, "text")) return "text";
      if (HasProperty(object, "title")) return "title";
      return nullptr;
    case CaptionKind::ToolTip:
      return HasProperty(object, "toolTip") ? "toolTip" : nullptr;
    case CaptionKind::Title:
      // A menu or group box has its own title; any other widget takes it as window title.
      if (HasProperty(object, "title")) return "title";
      return qobject_cast<const QWidget*>(object) != nullptr ? "windowTitle" : nullptr;
    case CaptionKind::AccessibleName:
      return qobject_cast<const QWidget*>(object) != nullptr ? "accessibleName" : nullptr;
    case CaptionKind::AccessibleDescription:
      return qobject_cast<const QWidget*>(object) != nullptr ? "accessibleDescription" : nullptr;
  }
  return nullptr;
}

// A control a screen reader cannot name from what it shows: anything but a label or a button
// with a text.
bool ShowsNoCaption(const QWidget* widget) {
  if (qobject_cast<const QLabel*>(widget) != nullptr) return false;
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  return button == nullptr || button->text().isEmpty();
}

// "&Número de apuestas :" as a screen reader should say it: "Número de apuestas".
QString SpokenCaption(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1String("\x01"), QLatin1String("&"));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
  return text;
}

// The accessible name a caption row gives besides its own text: a buddy label names its buddy,
// a tool tip names a control that shows no caption. Empty when it gives none.
QWidget* NamedByRow(QObject* target, CaptionKind kind) {
  if (kind == CaptionKind::Text) {
    const auto* label = qobject_cast<const QLabel*>(target);
    QWidget* buddy = label != nullptr ? label->buddy() : nullptr;
    return buddy != nullptr && ShowsNoCaption(buddy) ? buddy : nullptr;
  }
  if (kind == CaptionKind::ToolTip) {
    auto* widget = qobject_cast<QWidget*>(target);
    return widget != nullptr && ShowsNoCaption(widget) ? widget : nullptr;
  }
  return nullptr;
}

std::vector<CaptionTableEntry>& Registry() {
  static std::vector<CaptionTableEntry> entries;
  return entries;
}

}  // namespace

void ApplyCaptions(QObject* root, CaptionTable rows, core::UiLanguage language) {
  QSet<const QObject*> named_outright;
  for (const CaptionRow& row : rows) {
    const QString text = Tr(language, row.spanish, row.english);
    bool found = false;
    ForEachTarget(root, row.object_name, [&](QObject* target) {
      found = true;
      if (const char* property = PropertyFor(target, row.kind)) {
        target->setProperty(property, WithIndex(text, row.object_name, target->objectName()));
        if (row.kind == CaptionKind::AccessibleName) named_outright.insert(target);
      }
    });
    if (!found) qWarning("no control named %s to caption", row.object_name);
  }
  // Controls that show no caption are named by their tool tip, or better by their label (a label
  // says what the control is, a tool tip more); an AccessibleName row has the last word.
  for (const CaptionKind kind : {CaptionKind::ToolTip, CaptionKind::Text}) {
    for (const CaptionRow& row : rows) {
      if (row.kind != kind) continue;
      const QString text = Tr(language, row.spanish, row.english);
      ForEachTarget(root, row.object_name, [&](QObject* target) {
        QWidget* named = NamedByRow(target, row.kind);
        if (named != nullptr && !named_outright.contains(named)) {
          named->setAccessibleName(
              SpokenCaption(WithIndex(text, row.object_name, target->objectName())));
        }
      });
    }
  }
}

QStringList MissingCaptionTargets(const QObject* root, CaptionTable rows) {
  QStringList missing;
  for (const CaptionRow& row : rows) {
    bool fits = true;
    bool found = false;
    ForEachTarget(const_cast<QObject*>(root), row.object_name, [&](QObject* target) {
      found = true;
      fits = fits && PropertyFor(target, row.kind) != nullptr;
    });
    if (!found || !fits) missing << QString::fromLatin1(row.object_name);
  }
  return missing;
}

void RetranslateOpenWindows(const QWidget* owner, core::UiLanguage language) {
  for (QWidget* widget : owner->findChildren<QWidget*>()) {
    if (!widget->isWindow()) continue;
    if (auto* window = dynamic_cast<Retranslatable*>(widget)) window->Retranslate(language);
  }
}

const std::vector<CaptionTableEntry>& RegisteredCaptionTables() { return Registry(); }

CaptionTableRegistration::CaptionTableRegistration(
    const char* source, CaptionTable rows,
    std::function<std::unique_ptr<QWidget>(platform::Prompter&)> make) {
  Registry().push_back(CaptionTableEntry{source, rows, std::move(make)});
}

}  // namespace kombira::ui
