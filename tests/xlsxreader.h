#pragma once
// Reads a written workbook back with an independent reader (python3 + openpyxl,
// tests/spreadsheet/read_xlsx.py) and returns it as JSON:
// {"sheets": [{"name", "cells": {"A1": {"text", "type", "bold", "align"}}, "merges": [...],
//              "widths": {"A": 31.0, ...}, "column_styles", "styled_blanks"}]}
// An empty object (and a warning with the reader's output) when the workbook cannot be read.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#ifndef TESTS_SOURCE_DIR
#error "TESTS_SOURCE_DIR must name the tests folder"
#endif

namespace testsupport {

// The system's python3, which has the distribution's openpyxl, ahead of any other on the PATH.
inline QString pythonForReader()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(system) ? system : QStringLiteral("python3");
}

// For a look at (or a comparison of) every workbook a test reads back:
// PODBOR_KEEP_REPORTS=<folder> keeps a copy of each, named uniquely.
inline void keepReadWorkbook(const QString& xlsxPath)
{
    const QString keep = qEnvironmentVariable("PODBOR_KEEP_REPORTS");
    if (keep.isEmpty())
        return;
    static int kept = 0;
    QDir().mkpath(keep);
    const QString name = QStringLiteral("read-%1-%2-%3_%4")
                             .arg(QCoreApplication::applicationName())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++kept)
                             .arg(QFileInfo(xlsxPath).fileName());
    QFile::copy(xlsxPath, QDir(keep).filePath(name));
}

inline QJsonObject readWorkbook(const QString& xlsxPath)
{
    keepReadWorkbook(xlsxPath);
    QProcess reader;
    reader.start(pythonForReader(), {QStringLiteral(TESTS_SOURCE_DIR "/spreadsheet/read_xlsx.py"), xlsxPath});
    if (!reader.waitForStarted(-1)) {
        qWarning("readWorkbook: python3 could not be started: %s", qPrintable(reader.errorString()));
        return {};
    }
    reader.closeWriteChannel();
    if (!reader.waitForFinished(-1) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        qWarning("readWorkbook: reading %s failed (exit %d): %s", qPrintable(xlsxPath), reader.exitCode(),
                 reader.readAllStandardError().constData());
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reader.readAllStandardOutput(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning("readWorkbook: the reader's output is not JSON: %s", qPrintable(error.errorString()));
        return {};
    }
    return doc.object();
}

// The first sheet of a read workbook (an empty object when there is none).
inline QJsonObject firstSheet(const QJsonObject& workbook)
{
    const auto sheets = workbook.value(QStringLiteral("sheets")).toArray();
    return sheets.isEmpty() ? QJsonObject() : sheets.first().toObject();
}

} // namespace testsupport
