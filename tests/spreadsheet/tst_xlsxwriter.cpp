// Workbooks as the user gets them: written with the program's writer, read back with an
// independent reader (openpyxl), and handed over through ShowSpreadsheet / presentReport.

#include "core/base/clock.h"
#include "core/report/reportsheet.h"
#include "spreadsheet/spreadsheet.h"
#include "sheetcapture.h"
#include "xlsxreader.h"
#include "sheetwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

using core::HAlign;
using core::ReportSheet;
using testsupport::writeAndRead;

namespace {

// A sheet filled in the order the selection report uses: texts before merges, alignment
// before and after merges, widths last.
ReportSheet selectionLikeSheet()
{
    // The round-trip tests repeat these cells and texts character for character, so a change here
    // has to be made in their tables as well.
    ReportSheet s = core::OpenReportSheet();
    s.SetSheetName(QStringLiteral("Подбор ЭНС"));
    // No later line sets bold, a width for column B or an alignment for A4, yet the tests expect
    // bold, 14 and right: those values come from the sheet's defaults.
    core::setSheetDefaults(s);
    s.SetCellText(QStringLiteral("A1"), QStringLiteral("Регулирующий гидроэлеватор"));
    s.SetCellText(QStringLiteral("A2"), QStringLiteral("Дата подбора 01.02.2024 время подбора 9:05:07"));
    s.SetCellText(QStringLiteral("A4"), QStringLiteral("Исходные параметры: "));
    s.SetCellText(QStringLiteral("A6"), QStringLiteral("Давление на входе системы: "));
    s.SetCellText(QStringLiteral("B6"), QStringLiteral("0,08"));
    s.AlignRange(QStringLiteral("B6"), HAlign::Center);
    s.SetCellText(QStringLiteral("C6"), QStringLiteral("кг/см2"));
    s.AlignRange(QStringLiteral("C6"), HAlign::Left);
    s.SetCellText(QStringLiteral("B7"), QString()); // an empty edit
    // An alignment counts even where there is no text: roundTripLayout() looks for B7 among the
    // blank cells that carry a style.
    s.AlignRange(QStringLiteral("B7"), HAlign::Center);
    s.SetCellText(QStringLiteral("A13"), QStringLiteral("  Заказ \"Завод Доркан\" «ЭНС-1»  "));
    s.MergeRange(QStringLiteral("A13:C13"));
    // A13 is aligned as a whole range after its merge, while A1 and A2 below are aligned as single
    // cells before theirs, so both orders are covered.
    s.AlignRange(QStringLiteral("A13:C13"), HAlign::Left);
    s.SetColumnWidth(QStringLiteral("A:A"), 31);
    s.AlignRange(QStringLiteral("A1"), HAlign::Center);
    s.MergeRange(QStringLiteral("A1:C1"));
    s.AlignRange(QStringLiteral("A2"), HAlign::Center);
    s.MergeRange(QStringLiteral("A2:C2"));
    s.SetColumnWidth(QStringLiteral("C:C"), 20);
    return s;
}

// Gives the word the reader reports under "align", so the model's value can be compared with the
// workbook's. A value outside the three cases gives a null string, which matches none of these
// words.
QString alignName(HAlign a)
{
    switch (a) {
    case HAlign::Left:
        return QStringLiteral("left");
    case HAlign::Center:
        return QStringLiteral("center");
    case HAlign::Right:
        return QStringLiteral("right");
    }
    return {};
}

} // namespace

// Qt Test calls a slot once for each row of the slot named like it with _data, and fetches the
// columns by name, so a column's name and type must agree in both. The class keeps no members: the
// tests build their own sheets and temporary folders. Two of them do touch state of the whole
// process, the clock and TMPDIR, which would reach later tests if left changed.
class TestXlsxWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripCells_data();
    void roundTripCells();
    void roundTripLayout();
    void neverWrittenCellsKeepSheetDefaults();
    void textsStayText_data();
    void textsStayText();
    void sheetNames_data();
    void sheetNames();
    void modelAndWorkbookAgree();

    void showWritesNewWorkbookEachTime();
    void privateFolder_data();
    void privateFolder();
    void showFailures_data();
    void showFailures();
    void writerErrorLeavesNoFile();
    void categoryLabelStep_data();
    void categoryLabelStep();
    void longTextsWrap_data();
    void longTextsWrap();
};

void TestXlsxWriter::roundTripCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("align");

    QTest::newRow("merged title, centred after the merge") << "A1"
                                                           << "Регулирующий гидроэлеватор"
                                                           << "center";
    QTest::newRow("date line") << "A2"
                               << "Дата подбора 01.02.2024 время подбора 9:05:07"
                               << "center";
    // A4 is written but not aligned in selectionLikeSheet(), so this row shows the default
    // reaching a cell that has text.
    QTest::newRow("trailing blank kept, default right") << "A4"
                                                        << "Исходные параметры: "
                                                        << "right";
    QTest::newRow("number-like text") << "B6"
                                      << "0,08"
                                      << "center";
    QTest::newRow("unit left") << "C6"
                               << "кг/см2"
                               << "left";
    QTest::newRow("quotes and blanks both ends, merged later") << "A13"
                                                               << "  Заказ \"Завод Доркан\" «ЭНС-1»  "
                                                               << "left";
}

// Writes the whole sample sheet anew for each row of the table and looks at one cell of what the
// reader gives back.
void TestXlsxWriter::roundTripCells()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(QString, align);
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(selectionLikeSheet(), dir);
    // Stops here when nothing was read: absent keys of a QJsonObject turn into empty strings, and
    // the checks below would then blame the cell's text.
    QVERIFY(!sheet.isEmpty());
    const QJsonObject c = sheet.value("cells").toObject().value(cell).toObject();
    QCOMPARE(c.value("text").toString(), text);
    // In openpyxl's terms "s" is a text and "n" a number, so B6 with 0,08 must come back as a
    // text.
    QCOMPARE(c.value("type").toString(), QStringLiteral("s"));
    QCOMPARE(c.value("bold").toBool(), true);
    QCOMPARE(c.value("align").toString(), align);
}

void TestXlsxWriter::roundTripLayout()
{
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(selectionLikeSheet(), dir);
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(sheet.value("name").toString(), QStringLiteral("Подбор ЭНС"));
    // Arrays are compared in order, so the merges have to appear in the order of the MergeRange()
    // calls: A13:C13 comes first though it stands lowest.
    QCOMPARE(sheet.value("merges").toArray(), QJsonArray({"A13:C13", "A1:C1", "A2:C2"}));
    const QJsonObject widths = sheet.value("widths").toObject();
    QCOMPARE(widths.value("A").toDouble(), 31.0);
    // B was given no width, and Z holds nothing at all: both must show the default of 14, which
    // therefore applies beyond the columns in use.
    QCOMPARE(widths.value("B").toDouble(), 14.0);
    QCOMPARE(widths.value("C").toDouble(), 20.0);
    QCOMPARE(widths.value("Z").toDouble(), 14.0);
    // Exactly the written texts: the empty edit leaves B7 without a value.
    const QStringList cells = sheet.value("cells").toObject().keys();
    // QJsonObject sorts its keys as strings, which puts A13 before A2. The full list is compared,
    // so an extra cell with a value fails as well as a missing one.
    QCOMPARE(cells, QStringList({"A1", "A13", "A2", "A4", "A6", "B6", "C6"}));
    // ... but B7 keeps its own alignment for what the user types there.
    const QJsonObject b7 = sheet.value("styled_blanks").toObject().value("B7").toObject();
    QCOMPARE(b7.value("align").toString(), QStringLiteral("center"));
    QCOMPARE(b7.value("bold").toBool(), true);
}

// Looks at the styles of the columns, which a spreadsheet applies to cells that have no record of
// their own. A, B and C also hold cells aligned otherwise, which must not alter the column's
// style; D and Z hold no cells.
void TestXlsxWriter::neverWrittenCellsKeepSheetDefaults()
{
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(selectionLikeSheet(), dir);
    const QJsonObject columns = sheet.value("column_styles").toObject();
    for (const char* col : {"A", "B", "C", "D", "Z"}) {
        const QJsonObject style = columns.value(col).toObject();
        QVERIFY2(style.value("bold").toBool(), col);
        QCOMPARE(style.value("align").toString(), QStringLiteral("right"));
    }
}

// Texts a writer could take for something else, such as a formula, a number, nothing at all or
// markup. They must come back as they were given.
void TestXlsxWriter::textsStayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("formula-like") << "=1+2";
    QTest::newRow("function") << "=СУММ(A1:A2)";
    QTest::newRow("plus") << "+7";
    QTest::newRow("minus") << "-5";
    QTest::newRow("decimal comma") << "0,08";
    QTest::newRow("whole number") << "115";
    QTest::newRow("point number") << "1.5";
    // Blanks alone are not an empty text: the cell must exist and hold all three.
    QTest::newRow("only blanks") << "   ";
    // The entity must come back letter for letter, so its ampersand has to be escaped once in
    // writing and unescaped once in reading.
    QTest::newRow("xml-like") << "<b>&amp;</b>";
    QTest::newRow("line break") << "строка 1\nстрока 2";
}

void TestXlsxWriter::textsStayText()
{
    QFETCH(QString, text);
    ReportSheet s;
    core::setSheetDefaults(s);
    s.SetCellText(QStringLiteral("B3"), text);
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(s, dir);
    const QJsonObject c = sheet.value("cells").toObject().value("B3").toObject();
    // A formula would read back as type "f" and a number as "n". The text alone would not tell
    // them apart, since a formula can read back as the same characters.
    QCOMPARE(c.value("type").toString(), QStringLiteral("s"));
    QCOMPARE(c.value("text").toString(), text);
}

void TestXlsxWriter::sheetNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    // 3 + 117 = 120 characters. Spreadsheets allow 31 in a sheet's name, so the cut leaves these
    // three letters and 28 of the filler.
    const QString longName = QStringLiteral("ТЭО") + QString(117, QChar(u'ж'));
    QTest::newRow("selection") << "Подбор ЭНС"
                               << "Подбор ЭНС";
    QTest::newRow("questionnaire") << "Опросник теплообменник"
                                   << "Опросник теплообменник";
    QTest::newRow("31 characters kept") << longName.left(31) << longName.left(31);
    QTest::newRow("120 characters cut") << longName << longName.left(31);
    // The 31st character is the last letter of "кв", so the cut drops ". 5/7" and the slash with
    // it: no underscore appears. The two blanks in a row stay two.
    QTest::newRow("feasibility with address") << "ТЭОг. Город  ул. Улица д. 10 кв. 5/7"
                                              << "ТЭОг. Город  ул. Улица д. 10 кв";
    // Seven characters are forbidden in a sheet's name, and each gives one underscore, so the
    // length stays 15.
    QTest::newRow("every forbidden character") << "a[b]c:d*e?f/g\\h"
                                               << "a_b_c_d_e_f_g_h";
    // An apostrophe is refused only as the first or last character of a sheet's name, hence the
    // difference from the next row.
    QTest::newRow("apostrophes at the ends") << "'Дом'"
                                             << "_Дом_";
    QTest::newRow("apostrophe inside kept") << "Д'ом"
                                            << "Д'ом";
    QTest::newRow("never named") << ""
                                 << "Лист1";
}

void TestXlsxWriter::sheetNames()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    ReportSheet s;
    // The empty row stands for a sheet on which SetSheetName() was not called, and not for one
    // given an empty name.
    if (!given.isEmpty())
        s.SetSheetName(given);
    s.SetCellText(QStringLiteral("A1"), QStringLiteral("x"));
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(s, dir);
    QCOMPARE(sheet.value("name").toString(), expected);
}

// Every cell that holds text, every merge, alignment and bold of a sheet filled in an
// awkward order shows in the workbook as the model says.
void TestXlsxWriter::modelAndWorkbookAgree()
{
    ReportSheet s;
    s.SetSheetName(QStringLiteral("ТЭО"));
    core::setSheetDefaults(s);
    // Each row is written, merged and aligned before the next one is begun, so the three kinds of
    // calls alternate through the whole sheet.
    for (int i = 1; i <= 60; ++i) {
        const QString row = QString::number(i);
        s.SetCellText("A" + row, QStringLiteral("Строка отчета номер %1").arg(i));
        s.MergeRange("A" + row + ":E" + row);
        s.AlignRange("A" + row + ":E" + row, i <= 4 ? HAlign::Center : HAlign::Left);
    }
    // Names just the first cell of the merged A7:E7, which the loop had set to the left.
    s.AlignRange(QStringLiteral("A7"), HAlign::Right); // a later setting overrides
    // Lies outside the merge on its row and has no alignment of its own, so it is compared with
    // the sheet's default.
    s.SetCellText(QStringLiteral("G2"), QStringLiteral("в стороне"));
    QTemporaryDir dir;
    const QJsonObject sheet = writeAndRead(s, dir);
    const QJsonObject cells = sheet.value("cells").toObject();
    // The loop below walks the model's cells and would not notice one that only the workbook has;
    // the equal counts rule that out.
    QCOMPARE(cells.size(), s.textCells().size());
    for (const auto& [row, col] : s.textCells()) {
        const QString name = core::cellName(row, col);
        const QJsonObject c = cells.value(name).toObject();
        QCOMPARE(c.value("text").toString(), s.text(row, col));
        QCOMPARE(c.value("bold").toBool(), s.isBold(row, col));
        QCOMPARE(c.value("align").toString(), alignName(s.alignment(row, col)));
    }
    QCOMPARE(sheet.value("merges").toArray().size(), 60);
    // The loop would also pass if the model and the workbook were wrong in the same way, so the
    // override is checked against a fixed word too.
    QCOMPARE(cells.value("A7").toObject().value("align").toString(), QStringLiteral("right"));
}

void TestXlsxWriter::showWritesNewWorkbookEachTime()
{
    testsupport::WorkbookCapture capture;
    // The clock stands still for both calls, so the date and time in the two names are equal and
    // cannot be what makes the names differ.
    core::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    const ReportSheet sheet = selectionLikeSheet();
    const core::Result<QString> first = spreadsheet::ShowSpreadsheet(sheet, {}, capture.handOff);
    const core::Result<QString> second = spreadsheet::ShowSpreadsheet(sheet, {}, capture.handOff);
    // The real clock is put back before the first check, because a failed check leaves the
    // function at once and later tests would run with the fixed time.
    core::setClockForTesting({});
    QVERIFY2(first.ok(), qPrintable(first.reason()));
    QVERIFY2(second.ok(), qPrintable(second.reason()));
    // The opener must get exactly the paths that were returned, once each and in the order of the
    // calls.
    QCOMPARE(capture.opened, QStringList({*first, *second}));
    QVERIFY(*first != *second);
    for (const QString& path : {*first, *second}) {
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QFileInfo(capture.dir.path()).absoluteFilePath());
        // The sheet's name with its blank as an underscore, then 2024-03-05 and 14:07:09 with
        // hyphens, as colons are not allowed in file names everywhere, then ten characters that
        // keep two workbooks of the same second apart.
        QVERIFY2(info.fileName().contains(
                     QRegularExpression(QStringLiteral("^Подбор_ЭНС_2024-03-05_14-07-09_[a-z0-9]{10}\\.xlsx$"))),
                 qPrintable(info.fileName()));
        QCOMPARE(testsupport::firstSheet(testsupport::readWorkbook(path)).value("name").toString(),
                 QStringLiteral("Подбор ЭНС"));
    }
}

// False in the second column does not mean a failure: the workbook must still be written, but into
// another folder beside the usual one.
void TestXlsxWriter::privateFolder_data()
{
    QTest::addColumn<QString>("existing"); // what stands at the usual folder's place beforehand
    QTest::addColumn<bool>("usualFolderUsed");
    QTest::newRow("nothing yet") << "" << true;
    QTest::newRow("own private folder") << "private" << true;
    QTest::newRow("folder others may write") << "open" << false;
    QTest::newRow("folder others' group may write") << "group" << false;
    QTest::newRow("link to another folder") << "link" << false;
    QTest::newRow("folder of another user") << "foreign" << false;
}

void TestXlsxWriter::privateFolder()
{
    QFETCH(QString, existing);
    QFETCH(bool, usualFolderUsed);
    // Skipped before TMPDIR is touched, so leaving here needs nothing undone.
    if (existing == QLatin1String("foreign") && ::getuid() != 0)
        QSKIP("only root can give a folder to another user");

    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Set after tmp was made, since QTemporaryDir itself chooses its place by this variable. From
    // here on the program's temporary folder is one that holds only what the test puts there.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Must be the same name the program builds, user number included; if the two drift apart, the
    // rows that expect the usual folder fail.
    const QString usual = tmp.filePath(QStringLiteral("podbor-reports-%1").arg(::getuid()));
    const QByteArray usualName = QFile::encodeName(usual);
    if (existing == QLatin1String("private")) {
        QCOMPARE(::mkdir(usualName, 0700), 0);
    } else if (existing == QLatin1String("open") || existing == QLatin1String("group")) {
        QCOMPARE(::mkdir(usualName, 0700), 0);
        // The mode is set by chmod because mkdir takes the umask's bits away: with a umask of 022,
        // 0777 would become 0755 and others could not write. 0770 opens the folder to the group
        // alone.
        QCOMPARE(::chmod(usualName, existing == QLatin1String("open") ? 0777 : 0770), 0);
    } else if (existing == QLatin1String("link")) {
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("elsewhere")));
        // The link's target is private and belongs to the user, so it would be accepted if the
        // link were followed. The link itself is thus the only ground for refusal.
        QCOMPARE(::chmod(QFile::encodeName(tmp.filePath(QStringLiteral("elsewhere"))), 0700), 0);
        QVERIFY(QFile::link(tmp.filePath(QStringLiteral("elsewhere")), usual));
    } else if (existing == QLatin1String("foreign")) {
        QCOMPARE(::mkdir(usualName, 0700), 0);
        // The mode stays 0700, so the owner is the only thing that differs from the folder that is
        // accepted.
        QCOMPARE(::chown(usualName, 65534, 65534), 0);
    }

    testsupport::WorkbookCapture capture;
    capture.handOff.folder.clear(); // the real folder choice, under TMPDIR
    const core::Result<QString> result = spreadsheet::ShowSpreadsheet(selectionLikeSheet(), {}, capture.handOff);
    // Put back before the checks on the result, since a failing one returns at once and would
    // leave TMPDIR pointing at a folder that is deleted with tmp.
    qputenv("TMPDIR", oldTmp);
    QVERIFY2(result.ok(), qPrintable(result.reason()));

    const QString folder = QFileInfo(*result).absolutePath();
    QCOMPARE(folder == QFileInfo(usual).absoluteFilePath(), usualFolderUsed);
    // Holds in both cases: the substitute folder also stands directly in TMPDIR.
    QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    struct stat st {};
    // lstat does not follow links, so if the chosen folder were a link, the next check would see a
    // link and not the directory behind it.
    QCOMPARE(::lstat(QFile::encodeName(folder), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::getuid());
    QCOMPARE(st.st_mode & 0777, 0700u);
    QCOMPARE(::lstat(QFile::encodeName(*result), &st), 0);
    // The file is closed to others by its own mode too, and does not rely on the folder alone.
    QCOMPARE(st.st_mode & 0777, 0600u);
    // In the other rows this folder does not exist, and QDir::isEmpty() is true for that as well.
    QVERIFY(QDir(tmp.filePath(QStringLiteral("elsewhere"))).isEmpty()); // nothing written through the link
}

// The two ways to fail differ in what is left: without a folder there is no workbook and the
// result is an error, while a failed opening leaves the workbook and a good result.
void TestXlsxWriter::showFailures_data()
{
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("openerSucceeds");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("folder cannot be made") << false << true << false;
    QTest::newRow("no application opens it") << true << false << true;
}

void TestXlsxWriter::showFailures()
{
    QFETCH(bool, folderWritable);
    QFETCH(bool, openerSucceeds);
    QFETCH(bool, fileKept);
    testsupport::WorkbookCapture capture;
    capture.openerSucceeds = openerSucceeds;
    QTemporaryDir scratch;
    // The error expected below is ENOTDIR, which comes from a path that runs through something
    // other than a folder. Unlike missing permissions, that stops root as well, so the row works
    // for any user.
    if (!folderWritable)
        capture.handOff.folder = testsupport::unwritableFolder(scratch);

    QStringList notOpened; // path, then reason, of each workbook the opener failed on
    const core::Result<QString> result = spreadsheet::ShowSpreadsheet(
        selectionLikeSheet(), [&notOpened](const QString& path, const QString& reason) { notOpened << path << reason; },
        capture.handOff);
    // The result tells whether the workbook was written; a failure to open it goes to the callback
    // alone. That is why ok() holds here although the opener failed.
    if (fileKept) {
        // The workbook stays, and the failure to open it tells which and why.
        QVERIFY2(result.ok(), qPrintable(result.reason()));
        const QStringList written = QDir(capture.dir.path()).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        const QString path = QDir(capture.dir.path()).filePath(written.first());
        QCOMPARE(*result, path);
        QCOMPARE(capture.opened, QStringList{path});
        // Path and reason are added together, so two entries mean the callback was called exactly
        // once.
        QCOMPARE(notOpened.size(), 2);
        QCOMPARE(notOpened.first(), path);
        QVERIFY(!notOpened.last().isEmpty());
        QCOMPARE(testsupport::firstSheet(testsupport::readWorkbook(path)).value("name").toString(),
                 QStringLiteral("Подбор ЭНС"));
    } else {
        QVERIFY(!result.ok());
        QVERIFY(!result.reason().isEmpty());
        // With no workbook there is nothing to open, so neither the opener nor the callback for
        // failed openings may be called.
        QVERIFY(capture.opened.isEmpty());
        QVERIFY(notOpened.isEmpty());
        // The system's reason is part of the message.
        QVERIFY2(result.reason().contains(QString::fromLocal8Bit(strerror(ENOTDIR))), qPrintable(result.reason()));
    }
}

// The writer refuses a text longer than a cell can hold: an error, no half-written file.
void TestXlsxWriter::writerErrorLeavesNoFile()
{
    testsupport::WorkbookCapture capture;
    ReportSheet sheet = selectionLikeSheet();
    // A cell holds at most 32767 characters, so 40000 is well over. The message must name B40,
    // which lets the user find the text among the others.
    sheet.SetCellText(QStringLiteral("B40"), QString(40000, QChar(u'ы')));
    const core::Result<QString> result = spreadsheet::ShowSpreadsheet(sheet, {}, capture.handOff);
    QVERIFY(!result.ok());
    QVERIFY2(result.reason().contains(QStringLiteral("B40")), qPrintable(result.reason()));
    QVERIFY(capture.opened.isEmpty());
    QCOMPARE(QDir(capture.dir.path()).entryList(QDir::Files), QStringList());
}

// A payback chart of n years labels its axis in steps of 1, 2, 5, 10...: never more than 16
// steps, and never a coarser step than that needs.
void TestXlsxWriter::categoryLabelStep_data()
{
    // The rows stand on both sides of the borders, which lie at 16 times the step: 16 and 17, 32
    // and 33, 80 and 81, 800 and 801.
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("step");
    QTest::newRow("one point") << 1 << 1;
    QTest::newRow("16 years") << 16 << 1;
    QTest::newRow("17 years") << 17 << 2;
    QTest::newRow("31 years") << 31 << 2;
    QTest::newRow("32 years") << 32 << 2;
    // 33 / 2 = 16.5 is over 16, so step 2 no longer does and the next one, 5, is taken; 32 / 2 =
    // 16 still passes.
    QTest::newRow("33 years") << 33 << 5;
    QTest::newRow("80 years") << 80 << 5;
    QTest::newRow("81 years") << 81 << 10;
    QTest::newRow("161 years") << 161 << 20;
    QTest::newRow("800 years") << 800 << 50;
    QTest::newRow("801 years") << 801 << 100;
    QTest::newRow("1601 years") << 1601 << 200;
}

void TestXlsxWriter::categoryLabelStep()
{
    QFETCH(int, points);
    QFETCH(int, step);
    QCOMPARE(spreadsheet::categoryLabelStep(points), step);
}

// On a sheet whose long texts wrap, a text too long for its cell wraps there, stands at the
// top, and its row grows by whole lines; a text that fits (or runs on over empty cells) looks
// as before, and on any other sheet a long text shrinks to fit as before.
void TestXlsxWriter::longTextsWrap_data()
{
    QTest::addColumn<bool>("sheetWraps");
    QTest::addColumn<QString>("range"); // where the answer goes: merged when a range
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("leastLines");                                                       // 1: as before
    const QString longText = QStringLiteral("длинный ответ заказчика ").repeated(9).trimmed(); // 215 characters
    // 42 characters against the 20 + 31 = 51 of the merged columns: it fits on one line.
    QTest::newRow("short, merged") << true << "B4:C4" << QStringLiteral("Производственный корпус ОАО \"Завод Доркан\"")
                                   << 1;
    // 215 characters over a width of 51 come to about 4.2 lines, and over the 31 of column C alone
    // to about 6.9. The counts are lower bounds, since words are not split evenly.
    QTest::newRow("long, merged") << true << "B4:C4" << longText << 4;
    QTest::newRow("long, last column") << true << "C4" << longText << 7;
    QTest::newRow("runs on over empty cells")
        << true << "A4" << QStringLiteral("Ответ шире столбца A, но уже строки целиком") << 1;
    // The same text and cells as in the second row, so the sheet's setting alone makes the
    // difference.
    QTest::newRow("long, the sheet shrinks") << false << "B4:C4" << longText << 1;
}

void TestXlsxWriter::longTextsWrap()
{
    QFETCH(bool, sheetWraps);
    QFETCH(QString, range);
    QFETCH(QString, answer);
    QFETCH(int, leastLines);
    ReportSheet sheet = core::OpenReportSheet();
    core::setSheetDefaults(sheet);
    sheet.setLongTextsWrap(sheetWraps);
    // A column is named by one of its cells here, where selectionLikeSheet() writes "A:A". The
    // line counts in the table rest on these three widths.
    sheet.SetColumnWidth(QStringLiteral("A1"), 40);
    sheet.SetColumnWidth(QStringLiteral("B1"), 20);
    sheet.SetColumnWidth(QStringLiteral("C1"), 31);
    // Rows 3 and 5 get short texts so that the end of the test can show that only row 4 grew.
    sheet.SetCellText(QStringLiteral("A3"), QStringLiteral("Организация (предприятие)"));
    sheet.SetCellText(QStringLiteral("C5"), QStringLiteral("конец"));
    if (range.contains(QLatin1Char(':')))
        sheet.MergeRange(range);
    // Left alignment matters for the text in A4: the default is right, and a right-aligned text
    // runs over to the left, where column A has no neighbour.
    sheet.AlignRange(QStringLiteral("A4:C4"), core::HAlign::Left);
    // A merged range keeps its text in the first cell: B4:C4 gives B4, and C4 alone stays C4.
    const QString cell = range.section(QLatin1Char(':'), 0, 0);
    sheet.SetCellText(cell, answer);
    QTemporaryDir dir;
    const QJsonObject read = writeAndRead(sheet, dir);
    QVERIFY(!read.isEmpty());
    const QJsonObject c = read.value("cells").toObject().value(cell).toObject();
    QCOMPARE(c.value("text").toString(), answer);
    const double height = read.value("row_heights").toObject().value("4").toDouble();
    if (leastLines == 1) {
        // 12.75 is the height of one line, the unit for the checks further down.
        QCOMPARE(height, 12.75);
        QVERIFY(!c.value("wrap").toBool());
        // The key must be absent altogether: a text that fits gets no vertical alignment written,
        // not even the usual one.
        QVERIFY(!c.contains("valign"));
        // Shrinking follows the merge and not the length: the short answer in B4:C4 has it, the
        // one running on from A4 does not.
        QCOMPARE(c.value("shrink").toBool(), range.contains(QLatin1Char(':'))); // a merged text shrinks to fit
        return;
    }
    QVERIFY(c.value("wrap").toBool());
    QVERIFY(!c.value("shrink").toBool());
    QCOMPARE(c.value("valign").toString(), QStringLiteral("top"));
    // Four lines need 51 and seven need 89.25; more is accepted.
    QVERIFY2(height >= leastLines * 12.75, qPrintable(QString::number(height)));
    // 12.75 and its multiples are exact in binary, so whole lines leave a remainder of exactly 0
    // and no tolerance is needed.
    QCOMPARE(std::fmod(height, 12.75), 0.0);
    // The rows around keep their height.
    QCOMPARE(read.value("row_heights").toObject().value("3").toDouble(), 12.75);
    QCOMPARE(read.value("row_heights").toObject().value("5").toDouble(), 12.75);
}

// Unlike the guiless main of the other tests, this one makes a GUI application when Qt's GUI
// modules are linked, so a machine without a display may need the offscreen platform.
QTEST_MAIN(TestXlsxWriter)
#include "tst_xlsxwriter.moc"
