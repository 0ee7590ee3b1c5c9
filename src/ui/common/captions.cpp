#include "ui/common/captions.h"

#include <QMetaProperty>
#include <QObject>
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
  }
  return nullptr;
}

std::vector<CaptionTableEntry>& Registry() {
  static std::vector<CaptionTableEntry> entries;
  return entries;
}

}  // namespace

void ApplyCaptions(QObject* root, CaptionTable rows, core::UiLanguage language) {
  for (const CaptionRow& row : rows) {
    const QString text = Tr(language, row.spanish, row.english);
    bool found = false;
    ForEachTarget(root, row.object_name, [&](QObject* target) {
      found = true;
      if (const char* property = PropertyFor(target, row.kind)) {
        target->setProperty(property, text);
      }
    });
    if (!found) qWarning("no control named %s to caption", row.object_name);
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
