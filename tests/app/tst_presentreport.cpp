// A finished report handed to the user: when the workbook cannot be written the user reads
// why; when it is written but the desktop does not open it, the user reads that it was
// written, where it is (the full path) and gets a button that shows its folder; with the
// failure gone, or with an opener that is still starting the application after a while, the
// same report goes through without a message.

#include "app/reports.h"
#include "core/selectionreport.h"
#include "reportinputs.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

core::ReportSheet someReport()
{
    return core::buildSelectionReport(testsupport::selectionInput(core::SelectionMode::ControlValve));
}

// The messages with a further button, as the user would see them.
struct ButtonMessages {
    ButtonMessages()
    {
        app::setMessageButtonSinkForTesting(
            [this](app::MessageKind kind, const QString& text, const app::MessageButton& button) {
                kinds.append(kind);
                texts.append(text);
                buttons.append(button);
            });
    }
    ~ButtonMessages() { app::setMessageButtonSinkForTesting({}); }
    ButtonMessages(const ButtonMessages&) = delete;
    ButtonMessages& operator=(const ButtonMessages&) = delete;

    QList<app::MessageKind> kinds;
    QStringList texts;
    QList<app::MessageButton> buttons;
};

// A stand-in for the desktop's opener, first on PATH while it lives: it writes each argument
// it is given into a log, then does what its script says.
class StandInOpener {
public:
    explicit StandInOpener(const QString& script) : m_path(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            QFile opener(m_dir.filePath(QStringLiteral("xdg-open")));
            if (opener.open(QIODevice::WriteOnly)) {
                opener.write(
                    QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n%2\n").arg(log(), script).toUtf8());
                opener.close();
                opener.setPermissions(opener.permissions() | QFile::ExeOwner);
            }
        }
        // Without a script no opener at all is found.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + (script.isEmpty() ? QByteArray() : ":" + m_path));
    }
    ~StandInOpener() { qputenv("PATH", m_path); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    QString log() const { return m_dir.filePath(QStringLiteral("opened.txt")); }
    QStringList opened() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

class TestPresentReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureShowsError_data();
    void failureShowsError();
    void desktopOpener_data();
    void desktopOpener();
};

void TestPresentReport::failureShowsError_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("openerSucceeds");
    QTest::newRow("folder cannot be made") << false << true;
    QTest::newRow("no application opens it") << true << false;
}

void TestPresentReport::failureShowsError()
{
    QFETCH(bool, folderWritable);
    QFETCH(bool, openerSucceeds);
    testsupport::MessageRecorder messages;
    testsupport::SpreadsheetCapture capture;
    capture.openerSucceeds = openerSucceeds;
    QTemporaryDir scratch;
    if (!folderWritable)
        spreadsheet::setOutputDirForTesting(testsupport::unwritableFolder(scratch));
    const core::ReportSheet sheet = someReport();

    const core::Result<QString> shown = app::presentReport(nullptr, sheet);
    QCOMPARE(shown.ok(), folderWritable); // a workbook that was written is there to be opened by hand
    QCOMPARE(messages.kinds, QList<app::MessageKind>({app::MessageKind::Critical}));
    QVERIFY(!messages.last().isEmpty());
    if (shown)
        QVERIFY2(messages.last().contains(QDir::toNativeSeparators(*shown)), qPrintable(messages.last()));

    // With the failure gone the same report goes through without a message.
    messages.clear();
    spreadsheet::setOutputDirForTesting(capture.dir.path());
    capture.openerSucceeds = true;
    QVERIFY(app::presentReport(nullptr, sheet).ok());
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(capture.opened.size(), openerSucceeds ? 1 : 2);
}

void TestPresentReport::desktopOpener_data()
{
    QTest::addColumn<QString>("script"); // of the stand-in opener; empty: there is none
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("reason"); // part of the message
    QTest::newRow("opener fails") << "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3" << true
                                  << "xdg-open завершилась с кодом 3: xdg-open: no method available for opening";
    QTest::newRow("no opener") << "" << true << "не удалось запустить xdg-open";
    QTest::newRow("opener succeeds") << "exit 0" << false << "";
    // An application that takes long to start: the opener is still running after a while and
    // its late failure says nothing.
    QTest::newRow("opener still running") << "sleep 4\nexit 1" << false << "";
}

void TestPresentReport::desktopOpener()
{
#ifndef Q_OS_LINUX
    QSKIP("the stand-in is the Linux desktop's opener");
#endif
    QFETCH(QString, script);
    QFETCH(bool, fails);
    QFETCH(QString, reason);
    testsupport::MessageRecorder plainMessages;
    ButtonMessages messages;
    QTemporaryDir reports;
    spreadsheet::setOutputDirForTesting(reports.path());
    StandInOpener opener(script);

    const core::Result<QString> shown = app::presentReport(nullptr, someReport());
    spreadsheet::setOutputDirForTesting({});
    QVERIFY2(shown.ok(), qPrintable(shown.reason()));
    QVERIFY(QFile::exists(*shown));

    if (!fails) {
        QTRY_COMPARE(opener.opened(), QStringList{*shown});
        QTest::qWait(script.contains(QLatin1String("sleep")) ? 5000 : 500);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.value(0)));
        QVERIFY(plainMessages.texts.isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts.size(), 1, 5000);
    QCOMPARE(messages.kinds.first(), app::MessageKind::Critical);
    const QString text = messages.texts.first();
    QVERIFY2(text.contains(QStringLiteral("Отчет записан")), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(*shown)), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QCOMPARE(messages.buttons.first().text, app::kShowReportFolder);

    // The button shows the report's folder with the desktop's opener.
    if (script.isEmpty())
        return;
    QVERIFY(messages.buttons.first().action);
    messages.buttons.first().action();
    QTRY_COMPARE(opener.opened(), (QStringList{*shown, QDir(reports.path()).absolutePath()}));
    QTest::qWait(200);
    QCOMPARE(messages.texts.size(), 1);
}

QTEST_MAIN(TestPresentReport)
#include "tst_presentreport.moc"
