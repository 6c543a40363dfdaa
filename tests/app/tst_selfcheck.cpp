// The installation's check (`podbor --self-check FOLDER`): on a complete installation every step
// passes and the workbook, the PDF and the database it names are real (read back independently); a
// step that cannot do its work fails the check, names what is missing and does not stop the
// steps after it; the option is taken only with a folder.

#include "app/selfcheck.h"
#include "app/version.h"
#include "core/base/clock.h"
#include "core/selection/selectionreport.h"
#include "sizingcases.h"
#include "store/objectstore.h"
#include "xlsxreader.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

struct Run {
    int code = -1;
    QStringList lines;
};

Run check(const QString& folder)
{
    QString text;
    QTextStream out(&text);
    Run run;
    run.code = app::runSelfCheck(folder, out);
    out.flush();
    run.lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// The line of a step: "name: what it did" or "name: ОШИБКА: why".
QString stepLine(const Run& run, const QString& step)
{
    for (const QString& line : run.lines)
        if (line.startsWith(step + QStringLiteral(": ")))
            return line.mid(step.size() + 2);
    return QStringLiteral("(нет строки шага «%1»)").arg(step);
}

QStringList objectNames(const QString& databasePath)
{
    auto opened = store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), databasePath});
    if (!opened)
        return {opened.reason()};
    const core::Result<QList<store::ObjectRecord>> objects = (*opened)->objects();
    if (!objects)
        return {objects.reason()};
    QStringList names;
    for (const store::ObjectRecord& object : *objects)
        names << object.fields.name;
    return names;
}

} // namespace

class TestSelfCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The report's date line from a fixed clock, so that its workbook stays the same.
    void initTestCase()
    {
        core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); });
    }
    void cleanupTestCase() { core::setClockForTesting({}); }
    void everyStepPasses();
    void aFolderThatCannotBeWritten();
    void noDesktopOpener();
    void arguments_data();
    void arguments();
};

void TestSelfCheck::everyStepPasses()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("made/by/the check"));
    const Run run = check(folder);
    QCOMPARE(run.code, 0);
    QVERIFY2(!run.lines.join(QLatin1Char('\n')).contains(QStringLiteral("ОШИБКА")),
             qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(run.lines.last(), QStringLiteral("проверка пройдена"));
    QCOMPARE(stepLine(run, QStringLiteral("платформа Qt")), QStringLiteral("offscreen"));
    QCOMPARE(stepLine(run, QStringLiteral("шрифт окон")), QStringLiteral("Liberation Sans"));
    QCOMPARE(stepLine(run, QStringLiteral("тексты Qt")), QStringLiteral("«Отмена»"));
    QCOMPARE(stepLine(run, QStringLiteral("сервер PostgreSQL")), QStringLiteral("драйвер QPSQL загружен"));

    // The workbook is the selection report of the maker's example, with the family's picture.
    const QString workbook = QDir(folder).filePath(QLatin1String(app::kSelfCheckWorkbook));
    QVERIFY(stepLine(run, QStringLiteral("книга")).startsWith(workbook + QStringLiteral(" (")));
    const QJsonObject sheet = testsupport::firstSheet(testsupport::readWorkbook(workbook));
    QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Подбор ЭНС"));
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    QCOMPARE(cells.value(QStringLiteral("A1")).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("Регулирующий гидроэлеватор"));
    const QStringList expected = sizingcases::hydroelevatorExample();
    for (int k = 0; k < expected.size(); ++k)
        QCOMPARE(cells.value(QStringLiteral("A%1").arg(core::kResultHeadingRow + 1 + k))
                     .toObject()
                     .value(QStringLiteral("text"))
                     .toString(),
                 expected.at(k));
    const QJsonArray images = sheet.value(QStringLiteral("images")).toArray();
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().toObject().value(QStringLiteral("format")).toString(), QStringLiteral("jpeg"));
    // Read back by the program's own reader of workbooks, and written as its PDF.
    QVERIFY2(
        stepLine(run, QStringLiteral("чтение книг")).endsWith(QStringLiteral(", первая «Регулирующий гидроэлеватор»")),
        qPrintable(stepLine(run, QStringLiteral("чтение книг"))));
    const QString pdf = QDir(folder).filePath(QLatin1String(app::kSelfCheckPdf));
    QVERIFY(stepLine(run, QStringLiteral("PDF")).startsWith(pdf + QStringLiteral(" (")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished() && text.exitCode() == 0);
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Регулирующий гидроэлеватор")));

    // The database holds the object the check kept; a second check opens it and adds one.
    const QString database = QDir(folder).filePath(QString::fromUtf16(store::kObjectsFileName));
    QVERIFY(stepLine(run, QStringLiteral("база объектов")).startsWith(database + QStringLiteral(" (")));
    QCOMPARE(objectNames(database), QStringList{QStringLiteral("Проверка установки")});
    QCOMPARE(check(folder).code, 0);
    QCOMPARE(objectNames(database), QStringList(2, QStringLiteral("Проверка установки")));
}

// A folder that is a file: the steps that write (and the reading of the workbook not written)
// fail with their reasons, the others still run.
void TestSelfCheck::aFolderThatCannotBeWritten()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a file"));
    QFile file(folder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const Run run = check(folder);
    QCOMPARE(run.code, 1);
    for (const char* step : {"папка", "книга", "чтение книг", "PDF", "база объектов"})
        QVERIFY2(stepLine(run, QString::fromUtf8(step)).startsWith(QStringLiteral("ОШИБКА: ")),
                 qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(stepLine(run, QStringLiteral("шрифт окон")), QStringLiteral("Liberation Sans"));
    QCOMPARE(run.lines.last(), QStringLiteral("проверка не пройдена: шагов с ошибкой 5 из 11"));
}

// Without xdg-open on the PATH no printout could be opened: the check fails on it.
void TestSelfCheck::noDesktopOpener()
{
    QTemporaryDir dir;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    const Run run = check(dir.filePath(QStringLiteral("check")));
    qputenv("PATH", path);
    QCOMPARE(run.code, 1);
    QCOMPARE(stepLine(run, QStringLiteral("открытие книг")), QStringLiteral("ОШИБКА: нет программы xdg-open"));
    QCOMPARE(run.lines.last(), QStringLiteral("проверка не пройдена: шагов с ошибкой 1 из 11"));
}

void TestSelfCheck::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code"); // -1: not asked
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("none") << QStringList{QStringLiteral("podbor")} << -1 << QString();
    QTest::newRow("Qt's own") << QStringList{QStringLiteral("podbor"), QStringLiteral("-platform"),
                                             QStringLiteral("offscreen")}
                              << -1 << QString();
    QTest::newRow("no folder") << QStringList{QStringLiteral("podbor"), QStringLiteral("--self-check")} << 2
                               << QStringLiteral("использование: podbor --self-check ПАПКА");
    QTest::newRow("a folder") << QStringList{QStringLiteral("podbor"), QStringLiteral("--self-check"),
                                             QStringLiteral("FOLDER")}
                              << 0
                              << QStringLiteral("Подбор оборудования %1: проверка установки в FOLDER")
                                     .arg(QString::fromUtf16(app::kProgramVersion));
}

void TestSelfCheck::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, firstLine);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("FOLDER"), dir.path());
    firstLine.replace(QStringLiteral("FOLDER"), dir.path());
    QString text;
    QTextStream out(&text);
    const std::optional<int> checked = app::selfCheckIfAsked(arguments, out);
    out.flush();
    QCOMPARE(checked.value_or(-1), code);
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), firstLine);
}

QTEST_MAIN(TestSelfCheck)
#include "tst_selfcheck.moc"
