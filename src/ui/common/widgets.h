#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace kombira::ui {

class ClickLabel;

// The building blocks every window and panel shares. The object names are the names the tests
// and the caption tables use.

// "name_index": the names of a row of like controls (lblNumero_0 .. lblNumero_49).
QString Indexed(const char* name, int index);

// A white rounded frame around one group of controls (the style sheet's role "panel").
QFrame* MakePanelFrame(QWidget* parent, const char* name);
// The bold title of a panel.
QLabel* MakeHeader(QWidget* parent, const char* name);
QLabel* MakeLabel(QWidget* parent, const char* name);
// A read-only, right-aligned box for a count of bets, wide enough for 99.999.999.999.
QLineEdit* MakeCountBox(QWidget* parent, const char* name);
QAction* MakeAction(QObject* parent, const char* name);
// The caption of a check box or option button as a separate label named in its own right; a
// click on it clicks the button.
ClickLabel* MakeBuddyLabel(QWidget* parent, const char* name, QAbstractButton* buddy);

}  // namespace kombira::ui
