#include "textlines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>

namespace app {

QStringList displayedLines(const QPlainTextEdit* edit)
{
    QStringList lines;
    const QTextDocument* doc = edit->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const bool last = !block.next().isValid();
        if (last && text.isEmpty())
            break; // the empty line after a final line break, or an empty area
        // The editor lays blocks out lazily; without this, a block not yet shown could have no
        // lines to read.
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* blockLayout = block.layout();
        // A block without layout lines goes in whole, so its text is not lost.
        if (!blockLayout || blockLayout->lineCount() == 0) {
            lines.append(text);
            continue;
        }
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

QString textOf(const QPlainTextEdit* edit)
{
    QStringList paragraphs;
    const QTextDocument* doc = edit->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs.join(QLatin1Char('\n'));
}

core::LineWrap lineWrapOf(const QPlainTextEdit* area)
{
    const QTextDocument* doc = area->document();
    const QFont font = doc->defaultFont();
    const QTextOption option = doc->defaultTextOption();
    // The area gives its document the width of its viewport: inside the frame and the viewport's
    // margins, less the vertical scroll bar where the area shows one (the maximum viewport
    // leaves out a bar that is always on).
    int width = area->maximumViewportSize().width();
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && area->verticalScrollBar()->isVisibleTo(area))
        width -= area->verticalScrollBar()->sizeHint().width();
    // As QPlainTextDocumentLayout lays out a block: the document's margin on both sides, and
    // room for the separators' signs where the option shows them.
    qreal available = width > 0 ? qreal(width) : qreal(INT_MAX);
    available -= 2 * doc->documentMargin();
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        available -= QFontMetrics(font).horizontalAdvance(QChar(0x21B5));
    return [font, option, available](const QStringList& paragraphs) {
        QStringList lines;
        for (const QString& text : paragraphs) {
            QTextLayout layout(text, font);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLeadingIncluded(true);
                line.setLineWidth(available);
                lines.append(text.mid(line.textStart(), line.textLength()));
            }
            layout.endLayout();
            if (layout.lineCount() == 0)
                lines.append(text);
        }
        return lines;
    };
}

} // namespace app
