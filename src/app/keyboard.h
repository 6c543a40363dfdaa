#pragma once
// Keyboard use of the program's windows: one rule for the order in which Tab walks a
// window's controls, and for the keys that leave text areas and press buttons.

#include <QList>

class QLineEdit;
class QWidget;

namespace app {

// The controls of a window that Tab reaches, in reading order: a container laid out by a
// layout gives its controls in the layout's order (a grid row by row, left to right within
// a row; the boxes of a column one below the other, columns left to right); controls placed
// by position are read in bands from top to bottom, left to right within a band, and where
// they stand in columns, column by column. Hidden and disabled controls are part of the
// order; Tab passes over them while they are hidden or disabled.
QList<QWidget*> readingOrder(QWidget* window);

// Chains the window's controls for Tab and Shift+Tab in reading order, lets Tab leave
// multi-line text areas like every other field, shows the text cursor in read-only areas
// (arrow keys move it, Shift selects), makes Enter (as well as Space) press the button that
// has the focus, and lets F10 hand the window's menu bar, if it has one, to the arrow keys as
// the Alt key does. Called once, at the end of the window's constructor.
void setUpKeyboard(QWidget* window);

// Chains the controls for Tab and Shift+Tab in the given order where a window's order of
// filling differs from its reading order (called after setUpKeyboard); the window then opens
// with the keyboard on the first of them that is shown and enabled.
void setTabOrder(QWidget* window, const QList<QWidget*>& order);

// Esc closes the working window as its exit command does.
void closeOnEscape(QWidget* window);

// Number fields: the decimal key of the numeric keypad types the decimal comma, as
// spreadsheet applications do under Russian conventions (a point typed on the main keyboard
// stays a point, which the number check refuses).
void typeCommaOnKeypadDecimal(const QList<QLineEdit*>& numberFields);

// After a message about an input: the keyboard goes to the control the message is about,
// with the text of an edit selected, so that the user can type the input again at once; an
// area that scrolls it shows it.
void takeUserTo(QWidget* control);

// Gives the focus to the first control of the Tab order (the reading order, or the order
// given by setTabOrder) that is shown and enabled: a window opens with the keyboard at its
// beginning, whatever was hidden or disabled since.
void focusFirstControl(QWidget* window);

} // namespace app
