#pragma once
// How much room a text takes in a cell of a workbook written in its font (Arial 10, which
// every office system has, or Liberation Sans, its metric twin): estimated from above, so
// that a text judged to fit does fit, in every application, with either of them.

#include <QList>
#include <QStringView>

namespace spreadsheet {

// The width of the text in pixels at 96 dpi at the given size in points: the bold widths of
// the font (no narrower than the regular ones), with a margin for the rounding of the
// glyphs to pixels; a character the table does not hold counts as the font's widest.
double textWidthPixels(QStringView text, double fontPoints);

// The lines the text takes when it wraps in a room `roomPixels` wide: broken at blanks, a
// word longer than a line broken where the line ends, a line feed starting a new line;
// at least 1.
int wrappedLineCount(QStringView text, double roomPixels, double fontPoints);

} // namespace spreadsheet
