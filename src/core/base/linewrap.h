#pragma once
// Text as a multi-line text area shows it: its paragraphs (the text between line breaks), each
// broken into the lines the area lays it out in at its width and font. The core cannot measure
// a font; a window hands it the breaking of one of its areas as a LineWrap, so that a report
// made without the window (the commercial proposal) has the lines the window's own report has.

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// The displayed lines of the paragraphs given, in order: one entry per line as an area shows it
// (an empty paragraph is one empty line).
using LineWrap = std::function<QStringList(const QStringList& paragraphs)>;

// The paragraphs of a text as an area holds it: the text split at its line breaks, where a
// final line break starts no paragraph of its own; an empty text has none.
QStringList paragraphsOf(const QString& text);

// The lines of the paragraphs broken by `wrap`; the paragraphs themselves without one.
QStringList wrapped(const QStringList& paragraphs, const LineWrap& wrap);

} // namespace core
