#pragma once
// Shared helpers of the tests: message recording, a started program, spreadsheet output
// into a temporary folder with a fake opener.

#include "app/messages.h"
#include "app/program.h"
#include "app/workingwindows.h"
#include "spreadsheet/spreadsheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace testsupport {

// Records every message box instead of showing it, for the lifetime of the object.
class MessageRecorder {
public:
    MessageRecorder()
    {
        app::setMessageSinkForTesting([this](app::MessageKind kind, const QString& text) {
            kinds.append(kind);
            texts.append(text);
        });
    }
    ~MessageRecorder() { app::setMessageSinkForTesting({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void clear()
    {
        kinds.clear();
        texts.clear();
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }

    QList<app::MessageKind> kinds;
    QStringList texts;
};

// Workbooks go to a temporary folder and are "opened" by recording their paths.
class SpreadsheetCapture {
public:
    SpreadsheetCapture()
    {
        spreadsheet::setOutputDirForTesting(dir.path());
        spreadsheet::setOpener([this](const QString& path) {
            opened.append(path);
            // For a look at the workbooks the tests make: PODBOR_KEEP_REPORTS=<folder>.
            const QString keep = qEnvironmentVariable("PODBOR_KEEP_REPORTS");
            if (!keep.isEmpty()) {
                QDir().mkpath(keep);
                QFile::copy(path, keep + QLatin1Char('/') + QFileInfo(path).fileName());
            }
            return openerSucceeds;
        });
    }
    ~SpreadsheetCapture()
    {
        spreadsheet::setOpener({});
        spreadsheet::setOutputDirForTesting({});
    }
    SpreadsheetCapture(const SpreadsheetCapture&) = delete;
    SpreadsheetCapture& operator=(const SpreadsheetCapture&) = delete;

    QTemporaryDir dir;
    QStringList opened;
    bool openerSucceeds = true;
};

} // namespace testsupport
