#pragma once
// A working window's inputs as they are kept with an object: the state of each named
// control (the text of an edit or text area, the chosen item of a list with its text, a
// check box), under the control's object name, and put back the same way.

#include <QJsonObject>
#include <QStringList>

class QWidget;

namespace app {

QJsonObject captureControls(const QWidget* window, const QStringList& names);

// Puts the kept states back into the window's controls of those names. A list's item is
// chosen, and a box checked, as the user does it, so that its handler runs (the controls it
// enables, the units it shows); an item the list no longer has is left as it is.
void restoreControls(QWidget* window, const QJsonObject& states);

// What a kept state says of the control of that name: its text (an edit's, a text area's, or
// a list's chosen item's), its chosen item (-1 for none) and whether it is checked.
QString keptText(const QJsonObject& states, const QString& name);
// The kept state of an edit holding a text, and of a list at an item.
QJsonObject keptTextState(const QString& text);
QJsonObject keptItemState(int item);
int keptItem(const QJsonObject& states, const QString& name);
bool keptChecked(const QJsonObject& states, const QString& name);

// The kept states as the text a document keeps them in, and read back from it (no states for a
// text that does not hold them).
QString statesText(const QJsonObject& states);
QJsonObject statesOf(const QString& text);

} // namespace app
