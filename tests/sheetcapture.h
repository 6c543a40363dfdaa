#pragma once
// Spreadsheet output of a test: workbooks go to a temporary folder and are "opened" by
// recording their paths. Shared by the writer tests and the window tests.

#include "spreadsheet/handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Workbooks go to a temporary folder and are "opened" by recording their paths: the hand-off
// a test passes to ShowSpreadsheet.
class WorkbookCapture {
public:
    WorkbookCapture()
    {
        handOff.folder = dir.path();
        handOff.opener = [this](const QString& path) {
            opened.append(path);
            // For a look at the workbooks the tests make: PODBOR_KEEP_REPORTS=<folder>.
            const QString keep = qEnvironmentVariable("PODBOR_KEEP_REPORTS");
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                QFile::copy(path, keep + QLatin1Char('/') + QFileInfo(path).fileName());
            }
            return openerSucceeds;
        };
    }
    WorkbookCapture(const WorkbookCapture&) = delete;
    WorkbookCapture& operator=(const WorkbookCapture&) = delete;

    QTemporaryDir dir;
    QStringList opened;
    bool openerSucceeds = true;
    spreadsheet::HandOff handOff;
};

// A folder path below a regular file: no folder can be made or written there, whoever runs it.
inline QString unwritableFolder(QTemporaryDir& dir)
{
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    QFile f(blocker);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("x");
    return blocker + QStringLiteral("/reports");
}

} // namespace testsupport
