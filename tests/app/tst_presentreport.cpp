// A finished report handed to the user: when the workbook cannot be written or no application
// opens it, the user reads why in an error box; with the failure gone, the same report goes
// through without a message.

#include "app/reports.h"
#include "core/selectionreport.h"
#include "reportinputs.h"
#include "testsupport.h"

#include <QTest>

class TestPresentReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureShowsError_data();
    void failureShowsError();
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
    const core::ReportSheet sheet =
        core::buildSelectionReport(testsupport::selectionInput(core::SelectionMode::ControlValve));

    QVERIFY(!app::presentReport(nullptr, sheet));
    QCOMPARE(messages.kinds, QList<app::MessageKind>({app::MessageKind::Critical}));
    QVERIFY(!messages.last().isEmpty());

    // With the failure gone the same report goes through without a message.
    messages.clear();
    spreadsheet::setOutputDirForTesting(capture.dir.path());
    capture.openerSucceeds = true;
    QVERIFY(app::presentReport(nullptr, sheet));
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(capture.opened.size(), openerSucceeds ? 1 : 2);
}

QTEST_MAIN(TestPresentReport)
#include "tst_presentreport.moc"
