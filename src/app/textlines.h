#pragma once
// The lines of a multi-line text area as the user sees them: every wrapped piece of a long
// paragraph is a line of its own. Measured with the area's own text layout, at its real
// width and font. A trailing empty line (text ending in a line break) is not a line.

#include <QStringList>

class QPlainTextEdit;

namespace app {

QStringList displayedLines(const QPlainTextEdit* edit);

} // namespace app
