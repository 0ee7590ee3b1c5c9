#pragma once

// Window texts in both languages, and switching them.
//
// A new window lives in its feature folder (src/ui/filters, analysis, portal, ...) and adds its
// files to that folder's list in src/ui/CMakeLists.txt. Every window and every panel is captioned
// the same way:
//   1. Its fixed texts live in one table of CaptionRow, next to the code that builds its
//      controls: the object name of the control, the Spanish and the English text, and what the
//      text is (the control's text, its tool tip, or a title: the window title, a menu title).
//      A row whose name ends in "_*" captions every control named "<prefix>_<index>" (the
//      toggles of a grid share one tool tip); in its texts "%1" stands for the index and "%2"
//      for the index plus one.
//   2. It implements Retranslatable. A dialog gets Retranslate from KombiraDialog
//      (kombira_dialog.h): it returns its table from Captions() and sets the texts that are
//      computed (counts, names taken from the engine, texts that depend on the state) in
//      RetranslateComputed. A panel's own Retranslate(language) calls ApplyCaptions with its
//      table and then sets its computed texts. That is the only place where the window sets
//      texts, and the constructor calls it once with the window's starting language.
//      A control that shows no caption of its own (an image button, an entry box, a list, a
//      chart) is named for screen readers by the caption that goes with it: the text of a
//      label whose buddy it is, else its tool tip; an AccessibleName row names it outright,
//      and an AccessibleDescription row adds a longer description. Names that depend on the
//      state ("número 17, elegido") are set by Retranslate and the code that changes the state.
//   3. It registers its table for the caption-table test with one KOMBIRA_REGISTER_CAPTIONS
//      line in its .cpp, giving a way to build the window; the test then finds every object
//      name of the table in the built window, so a misspelt name fails the test instead of
//      leaving a control without a caption.
//
// Switching the language re-captions every open window at once: the main window retranslates
// itself and then calls RetranslateOpenWindows, which retranslates every window it owns (a
// window opened by the main window, or by one of its windows, has it as an ancestor parent).
// A window that is not Retranslatable simply keeps its texts.
//
// Example (the price dialog):
//   constexpr CaptionRow kCaptions[] = {
//       {"frmCambiarPrecioApuesta", "Cambiar Precio", "Change Prize", CaptionKind::Title},
//       {"lblPrecio", "Precio", "Prize", CaptionKind::Text},
//   };
//   KOMBIRA_REGISTER_CAPTIONS(kCaptions, [](platform::Prompter&) {
//     return std::make_unique<PriceDialog>(core::kSpanish, 1.0);
//   });
//   CaptionTable PriceDialog::Captions() const { return kCaptions; }

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/universe.h"
#include "platform/prompter.h"

class QObject;
class QWidget;

namespace kombira::ui {

enum class CaptionKind {
  Text,                   // the text of a label, button, action, check box (a menu: its title)
  ToolTip,                // the tool tip
  Title,                  // the window title of a window, the title of a menu or group box
  AccessibleName,         // the name a screen reader says for the control
  AccessibleDescription,  // what a screen reader adds after the name
};

// One fixed text of a window. The texts are UTF-8 literals.
struct CaptionRow {
  const char* object_name;
  const char* spanish;
  const char* english;
  CaptionKind kind = CaptionKind::Text;
};

using CaptionTable = std::span<const CaptionRow>;

// Sets every row's text for `language` on the object of that name: `root` itself or one of its
// descendants (widgets, actions, menus). Controls without a caption of their own take their
// accessible name from their buddy label's text or their tool tip (see above).
void ApplyCaptions(QObject* root, CaptionTable rows, core::UiLanguage language);

// The rows whose object is not under `root`, or cannot take that kind of text (for the test).
QStringList MissingCaptionTargets(const QObject* root, CaptionTable rows);

// A window or panel whose texts follow the user's language.
class Retranslatable {
 public:
  virtual void Retranslate(core::UiLanguage language) = 0;

 protected:
  Retranslatable() = default;
  Retranslatable(const Retranslatable&) = default;
  Retranslatable& operator=(const Retranslatable&) = default;
  ~Retranslatable() = default;
};

// Retranslates every window below `owner` (the windows it opened and theirs) that is
// Retranslatable. `owner` itself is left to the caller.
void RetranslateOpenWindows(const QWidget* owner, core::UiLanguage language);

// The caption tables known to the caption-table test: the table and a way to build the window
// (or panel) it belongs to, with the test's prompter.
struct CaptionTableEntry {
  const char* source;  // the file that registered it, for the test's messages
  CaptionTable rows;
  std::function<std::unique_ptr<QWidget>(platform::Prompter&)> make;
};

const std::vector<CaptionTableEntry>& RegisteredCaptionTables();

// Registers a table at program start (see KOMBIRA_REGISTER_CAPTIONS).
class CaptionTableRegistration {
 public:
  CaptionTableRegistration(const char* source, CaptionTable rows,
                           std::function<std::unique_ptr<QWidget>(platform::Prompter&)> make);
};

#define KOMBIRA_CAPTIONS_CONCAT_INNER(a, b) a##b
#define KOMBIRA_CAPTIONS_CONCAT(a, b) KOMBIRA_CAPTIONS_CONCAT_INNER(a, b)
// Registers `rows` and the function that builds their window for the caption-table test.
#define KOMBIRA_REGISTER_CAPTIONS(rows, make)                                   \
  static const ::kombira::ui::CaptionTableRegistration KOMBIRA_CAPTIONS_CONCAT( \
      kombira_caption_registration_, __LINE__) {                                \
    __FILE__, rows, make                                                        \
  }

}  // namespace kombira::ui
