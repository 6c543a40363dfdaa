/*
 * Collects a text area's lines as wrapped on screen, by walking its blocks and cutting each one's
 * text where its layout breaks it.
 */
#include "textlines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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

} // namespace app
