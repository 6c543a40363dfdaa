// A finished report handed to the user: when the workbook cannot be written the user reads
// why; when it is written but the desktop does not open it, the user reads that it was
// written, where it is (the full path) and gets a button that shows its folder and one that
// copies the path, the message staying open; where the folder cannot be shown either, the
// user reads so with the folder's path. With the failure gone, or with an opener that is
// still starting the application after a while, the same report goes through without a
// message.

#include "app/interaction.h"
#include "app/reports.h"
#include "core/selection/selectionreport.h"
#include "reportinputs.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

core::ReportSheet someReport()
{
    return core::buildSelectionReport(testsupport::selectionInput(core::SelectionMode::ControlValve));
}

// The messages with a further button, as the user would see them; the interaction it answers
// in gives the others to `plain`.
struct ButtonMessages {
    ButtonMessages() = default;
    ButtonMessages(const ButtonMessages&) = delete;
    ButtonMessages& operator=(const ButtonMessages&) = delete;

    void answerIn(app::Interaction& interaction, testsupport::MessageRecorder& plain)
    {
        plain.answerIn(interaction);
        interaction.message = [this, &plain](QWidget*, const QString& text, app::MessageKind kind,
                                             const QList<app::MessageButton>& further) {
            if (further.isEmpty()) {
                plain.record(kind, text);
                return;
            }
            kinds.append(kind);
            texts.append(text);
            buttons.append(further);
        };
    }

    QList<app::MessageKind> kinds;
    QStringList texts;
    QList<QList<app::MessageButton>> buttons; // of each message

    // The button of a message with this caption; a button without caption when there is none.
    app::MessageButton button(int message, const QString& caption) const
    {
        for (const app::MessageButton& b : buttons.value(message))
            if (b.text == caption)
                return b;
        return {};
    }
    QStringList captions(int message) const
    {
        QStringList result;
        for (const app::MessageButton& b : buttons.value(message))
            result << b.text;
        return result;
    }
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
    void copyButtonKeepsTheBoxOpen();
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
        capture.handOff.folder = testsupport::unwritableFolder(scratch);
    const core::ReportSheet sheet = someReport();
    // The program's interaction as the test's: messages recorded, workbooks captured.
    app::Interaction interaction;
    messages.answerIn(interaction);
    interaction.reports = capture.handOff;

    const core::Result<QString> shown = app::presentReport(interaction, nullptr, {sheet});
    QCOMPARE(shown.ok(), folderWritable); // a workbook that was written is there to be opened by hand
    QCOMPARE(messages.kinds, QList<app::MessageKind>({app::MessageKind::Critical}));
    QVERIFY(!messages.last().isEmpty());
    if (shown)
        QVERIFY2(messages.last().contains(QDir::toNativeSeparators(*shown)), qPrintable(messages.last()));

    // With the failure gone the same report goes through without a message.
    messages.clear();
    capture.handOff.folder = capture.dir.path();
    capture.openerSucceeds = true;
    interaction.reports = capture.handOff;
    QVERIFY(app::presentReport(interaction, nullptr, {sheet}).ok());
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(capture.opened.size(), openerSucceeds ? 1 : 2);
}

void TestPresentReport::desktopOpener_data()
{
    QTest::addColumn<QString>("script"); // of the stand-in opener; empty: there is none
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("reason");      // part of the message
    QTest::addColumn<QString>("folderFails"); // part of the message about the folder; empty: it opens
    QTest::newRow("opener fails") << "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3" << true
                                  << "xdg-open завершилась с кодом 3: xdg-open: no method available for opening"
                                  << "xdg-open завершилась с кодом 3: xdg-open: no method available for opening";
    QTest::newRow("opener opens folders only")
        << "case \"$1\" in *.xlsx) echo 'no application for .xlsx' >&2; exit 4;; esac\nexit 0" << true
        << "xdg-open завершилась с кодом 4: no application for .xlsx"
        << "";
    QTest::newRow("no opener") << "" << true << "не удалось запустить xdg-open"
                               << "не удалось запустить xdg-open";
    QTest::newRow("opener succeeds") << "exit 0" << false << ""
                                     << "";
    // An application that takes long to start: the opener is still running after a while and
    // its late failure says nothing.
    QTest::newRow("opener still running") << "sleep 4\nexit 1" << false << ""
                                          << "";
}

void TestPresentReport::desktopOpener()
{
#ifndef Q_OS_LINUX
    QSKIP("the stand-in is the Linux desktop's opener");
#endif
    QFETCH(QString, script);
    QFETCH(bool, fails);
    QFETCH(QString, reason);
    QFETCH(QString, folderFails);
    testsupport::MessageRecorder plainMessages;
    ButtonMessages messages;
    QTemporaryDir reports;
    app::Interaction interaction;
    messages.answerIn(interaction, plainMessages);
    interaction.reports.folder = reports.path(); // this folder, and the desktop's opener (the stand-in)
    StandInOpener opener(script);

    const core::Result<QString> shown = app::presentReport(interaction, nullptr, {someReport()});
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
    QCOMPARE(messages.captions(0), (QStringList{app::kShowReportFolder, QStringLiteral("Копировать путь")}));

    // "Копировать путь" puts the report's full path on the clipboard and leaves the message open.
    QGuiApplication::clipboard()->setText(QStringLiteral("прежнее"));
    const app::MessageButton copy = messages.button(0, QStringLiteral("Копировать путь"));
    QVERIFY(copy.keepsOpen);
    QVERIFY(copy.action);
    copy.action();
    QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(*shown));

    // "Открыть папку отчета" shows the report's folder with the desktop's opener.
    const app::MessageButton folderButton = messages.button(0, app::kShowReportFolder);
    QVERIFY(!folderButton.keepsOpen);
    QVERIFY(folderButton.action);
    folderButton.action();
    const QString folder = QDir(reports.path()).absolutePath();
    if (!script.isEmpty())
        QTRY_COMPARE(opener.opened(), (QStringList{*shown, folder}));
    if (folderFails.isEmpty()) {
        QTest::qWait(500);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(plainMessages.texts.isEmpty());
        return;
    }
    // Where the folder does not open either, the user reads so, with the folder's full path
    // and its copy button: no dead end.
    QTRY_COMPARE_WITH_TIMEOUT(messages.texts.size(), 2, 5000);
    QCOMPARE(messages.kinds.at(1), app::MessageKind::Critical);
    const QString aboutFolder = messages.texts.at(1);
    QVERIFY2(aboutFolder.startsWith(QStringLiteral("Папку отчета открыть не удалось")), qPrintable(aboutFolder));
    QVERIFY2(aboutFolder.contains(QLatin1Char('\n') + QDir::toNativeSeparators(folder) + QLatin1Char('\n')),
             qPrintable(aboutFolder));
    QVERIFY2(aboutFolder.contains(folderFails), qPrintable(aboutFolder));
    QCOMPARE(messages.captions(1), QStringList{QStringLiteral("Копировать путь")});
    messages.button(1, QStringLiteral("Копировать путь")).action();
    QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(folder));
    QVERIFY(plainMessages.texts.isEmpty());
}

// The message box itself, as the user meets it: its text can be selected; a button that keeps
// the box open does its work and the box stays; OK closes it.
void TestPresentReport::copyButtonKeepsTheBoxOpen()
{
    int copied = 0;
    int closingPressed = 0;
    bool stayedOpen = false;
    bool selectable = false;
    bool found = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        found = true;
        selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Копировать"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QApplication::processEvents();
        stayedOpen = box->isVisible();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTimer::singleShot(5000, this, [] { // a box that was not found or did not close
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    app::showMessage(nullptr, QStringLiteral("Текст"), app::MessageKind::Critical,
                     {app::MessageButton{QStringLiteral("Закрывающая"), [&] { ++closingPressed; }},
                      app::MessageButton{QStringLiteral("Копировать"), [&] { ++copied; }, true}});
    QVERIFY(found);
    QVERIFY(selectable);
    QCOMPARE(copied, 1);
    QVERIFY(stayedOpen);
    QCOMPARE(closingPressed, 0);
}

QTEST_MAIN(TestPresentReport)
#include "tst_presentreport.moc"
