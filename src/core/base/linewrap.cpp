/*
 * Splits text into paragraphs and breaks them with a caller's function, if given.
 */
#include "core/base/linewrap.h"

namespace core {

QStringList paragraphsOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    // "a\n" splits into "a" and an empty tail, dropped here.
    if (paragraphs.constLast().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

QStringList wrapped(const QStringList& paragraphs, const LineWrap& wrap)
{
    return wrap ? wrap(paragraphs) : paragraphs;
}

} // namespace core
