#pragma once
// The lines of a multi-line text area as the user sees them: every wrapped piece of a long
// paragraph is a line of its own. Measured with the area's own text layout, at its real
// width and font. A trailing empty line (text ending in a line break) is not a line.

#include "core/base/linewrap.h"

#include <QStringList>

class QPlainTextEdit;

namespace app {

QStringList displayedLines(const QPlainTextEdit* edit);

// The area's text as it holds it: its paragraphs joined by line breaks, every character as
// typed (QPlainTextEdit::toPlainText() turns no-break spaces into spaces, which break).
QString textOf(const QPlainTextEdit* edit);

// How the area breaks paragraphs into lines, for text it does not show: laid out with
// QTextLayout exactly as the area lays out its own (its font, text option and margin, the
// width of its text inside its frame and vertical scroll bar), so that the lines are those
// displayedLines() gives once the area shows that text. The area's geometry is taken as it is
// now; a hidden area must have been laid out where it will show (layOutHidden, clientarea.h).
core::LineWrap lineWrapOf(const QPlainTextEdit* area);

} // namespace app
