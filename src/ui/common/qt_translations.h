#pragma once

#include "core/universe.h"

namespace kombira::ui {

// Qt's own texts (the standard buttons of message boxes, the file dialogs, the context menus of
// text boxes) in the program's language: Spanish installs Qt's Spanish translations, English
// removes them (Qt's own texts are English). Returns false when the Spanish translations are not
// installed; the dialogs then stay in English.
bool UseQtTranslations(core::UiLanguage language);

}  // namespace kombira::ui
