#pragma once
// Where the program's windows stand, their font, their client area and how a window fits
// its screen.
//
// A window's controls keep the size and places they were designed at. On a screen too small
// for the window (a small notebook, a large scaling factor), the window is made as large as
// the screen's free area allows and its controls go into a scroll area, so that every one of
// them can still be reached.

#include "app/windowfont.h"

#include <QRect>
#include <QSize>

class QMainWindow;
class QScreen;
class QWidget;

namespace app {

// Moves a window so that it stands centred on another window, or on its screen when there is
// no such window or it is hidden.
void centreWindow(QWidget* window, const QWidget* over = nullptr);

// Sets the pixel size of the window font (windowfont.h) on a window.
void applyWindowFont(QWidget* window, int pixelSize = kWindowFontPixelSize);

enum class Border { Fixed, Resizable };

// Gives a main window's central widget the size `contentSize`, and the window the size that
// shows it whole.
void setUpClientArea(QMainWindow* window, QSize contentSize, Border border = Border::Fixed);
// The same for a plain window, whose layout or placed controls need `contentSize`.
void setUpClientArea(QWidget* window, QSize contentSize, Border border);

// The size the window needs to show its whole client area, menu and status bar.
QSize fullSize(const QWidget* window);

// The room the free area of the screen leaves a window's own area (the free area without the
// window's frame); the window's screen when none is given.
QSize roomOnScreen(QWidget* window, const QScreen* screen = nullptr);

// Makes the window, frame included, no larger than the free area of the screen (a window
// with a fixed border keeps that size; its controls scroll where it is smaller than its full
// size), and moves it into that area.
void fitToScreen(QWidget* window, const QScreen* screen);

// Lays out a widget that is not shown at the geometry it will show at, as Qt lays out a widget
// it is about to show: the widget takes the geometry, and the move and resize events Qt holds
// back for widgets not shown are delivered to it and down its children, so that every layout
// and scroll area inside places its widgets where showing will place them. The widget's own
// state (texts, choices, visibility) is left as it is.
void layOutHidden(QWidget* widget, const QRect& geometry);

} // namespace app
