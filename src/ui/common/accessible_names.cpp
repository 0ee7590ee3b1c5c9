#include "ui/common/accessible_names.h"

#include "ui/common/ui_common.h"

namespace kombira::ui {

namespace {

// Spanish agrees with the noun: "número ... elegido", "estrella ... elegida".
QString StateWord(core::UiLanguage language, PickKind kind, PickState state) {
  const bool star = kind == PickKind::Star;
  switch (state) {
    case PickState::Selected:
      return Tr(language, star ? "elegida" : "elegido", "selected");
    case PickState::Winning:
      return Tr(language, star ? "ganadora" : "ganador", "winning");
    case PickState::Fixed:
      return Tr(language, star ? "fija" : "fijo", "fixed");
  }
  return {};
}

}  // namespace

QString PickName(core::UiLanguage language, PickKind kind, int value,
                 std::initializer_list<PickState> states) {
  QString name = (kind == PickKind::Star ? Tr(language, "estrella", "star")
                                         : Tr(language, "número", "number")) +
                 QLatin1Char(' ') + QString::number(value);
  for (const PickState state : states)
    name += QStringLiteral(", ") + StateWord(language, kind, state);
  return name;
}

}  // namespace kombira::ui
