// Kept documents as the user meets them, on a copy of an objects database written by release
// 2.03 through its windows (tests/fixtures/objects-2.03.sqlite: "Школа № 5" with a sizing of
// each family, the control valve in two versions, the three questionnaires and a study of both
// systems; "Цех № 2" with a steam valve): every document opens and reopens in its window with
// the inputs 2.03 kept, its proposal holds the sheets of the workbook 2.03 made of it
// (tests/fixtures/proposal-2.03.xlsx) but for the sheets whose lines now break as the windows
// break them, the lines the sizings now add and the models they now offer, and what a proposal
// now does otherwise (its cover, the sizings' sheets named after their families and every sheet
// dated with its version, the questionnaires without their sending line), and documents
// damaged by hand are refused with their reason, named on the proposal's cover and deleted
// with their object, while nothing in the database or in a window changes by reading.

#include "app/Gidroelevator.h"
#include "app/Objects.h"
#include "app/Oprosnik.h"
#include "app/Proposal.h"
#include "app/Teo.h"
#include "app/keptdocuments.h"
#include "app/objectslibrary.h"
#include "app/questionnairecontrols.h"
#include "app/textlines.h"
#include "core/base/clock.h"
#include "core/documents/proposal.h"
#include "objectwork.h"
#include "core/selection/selectionreport.h"
#include "sizingcases.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using testsupport::child;

namespace {

const QString kFixture = QStringLiteral(TESTS_SOURCE_DIR "/fixtures/objects-2.03.sqlite");
const QString kLandedProposal = QStringLiteral(TESTS_SOURCE_DIR "/fixtures/proposal-2.03.xlsx");
// How a document written in the kept format of this program names its version.
const QString kCurrentFormat = QStringLiteral("\"format\":%1").arg(core::kKeptFormatVersion);
const QString kSchool = QStringLiteral("Школа № 5");
const QString kWorkshop = QStringLiteral("Цех № 2");

// What a window's controls show, one entry per control: its name and its text, chosen item or
// state; the lists' items too.
QStringList controlsOf(const QWidget* window)
{
    QStringList shown;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty() && !qobject_cast<const QComboBox*>(edit->parentWidget()))
            shown << edit->objectName() + QLatin1Char('=') + edit->text();
    for (const QComboBox* list : window->findChildren<QComboBox*>()) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        shown << list->objectName() + QLatin1Char('#') + QString::number(list->currentIndex()) + QLatin1Char('|')
                + items.join(QLatin1Char('|'));
    }
    for (const QCheckBox* box : window->findChildren<QCheckBox*>())
        shown << box->objectName() + (box->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    for (const QPlainTextEdit* area : window->findChildren<QPlainTextEdit*>())
        shown << area->objectName() + QLatin1Char(':') + area->toPlainText();
    return shown;
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The database's content on disk: the file and its write-ahead log (empty when there is none).
QByteArray databaseHash(const QString& path)
{
    return fileHash(path).toHex() + '/' + fileHash(path + QStringLiteral("-wal")).toHex();
}

QJsonArray sheetsOf(const QJsonObject& book)
{
    return book.value(QStringLiteral("sheets")).toArray();
}

QStringList sheetNames(const QJsonObject& book)
{
    QStringList names;
    for (const QJsonValue& sheet : sheetsOf(book))
        names << sheet.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// The texts of column A by row, up to the row of `stop` (that row left out).
QStringList rowsBefore(const QJsonObject& sheet, const QString& stop)
{
    QMap<int, QString> byRow;
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.key().startsWith(QLatin1Char('A')))
            byRow.insert(it.key().mid(1).toInt(), it.value().toObject().value(QStringLiteral("text")).toString());
    QStringList rows;
    for (auto it = byRow.begin(); it != byRow.end() && it.value() != stop; ++it)
        rows << QString::number(it.key()) + QLatin1Char(' ') + it.value();
    return rows;
}

// The sheet names of a proposal of every document of "Школа № 5".
const QStringList kProposalSheets{QStringLiteral("КП"),
                                  QStringLiteral("Подбор ЭНС"),
                                  QStringLiteral("Подбор ТВУ"),
                                  QStringLiteral("Подбор ДМВ"),
                                  QStringLiteral("Подбор ЛДН"),
                                  QStringLiteral("Опросник ИТП"),
                                  QStringLiteral("Опросник БТП"),
                                  QStringLiteral("Опросник теплообменник"),
                                  QStringLiteral("ТЭОЖилой дом, ул. Мира 3")};

// The row of a cell ("A32") or of the first cell of a range ("A32:C32").
int rowNumber(const QString& cell)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    return digits.match(cell).captured().toInt();
}

// A sheet of 2.03's proposal as this program makes it: under its name, its date line (in A2)
// the one given, and, given a text, without the row of that text (the sheet then ends at the
// last row still used).
QJsonObject asNow(QJsonObject sheet, const QString& name, const QString& dateLine, const QString& leftOut = {})
{
    sheet.insert(QStringLiteral("name"), name);
    QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    QJsonObject date = cells.value(QStringLiteral("A2")).toObject();
    date.insert(QStringLiteral("text"), dateLine);
    cells.insert(QStringLiteral("A2"), date);
    if (!leftOut.isEmpty()) {
        int row = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (it.value().toObject().value(QStringLiteral("text")).toString() == leftOut)
                row = rowNumber(it.key());
        QStringList gone;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (rowNumber(it.key()) == row)
                gone << it.key();
        for (const QString& key : gone)
            cells.remove(key);
        QJsonArray merges;
        int last = 0;
        for (const QJsonValue& merge : sheet.value(QStringLiteral("merges")).toArray())
            if (rowNumber(merge.toString()) != row) {
                merges.append(merge);
                last = std::max(last, rowNumber(merge.toString().section(u':', 1)));
            }
        sheet.insert(QStringLiteral("merges"), merges);
        for (auto it = cells.begin(); it != cells.end(); ++it)
            last = std::max(last, rowNumber(it.key()));
        QJsonObject heights = sheet.value(QStringLiteral("row_heights")).toObject();
        heights.remove(QString::number(row));
        sheet.insert(QStringLiteral("row_heights"), heights);
        const QString lastColumn = sheet.value(QStringLiteral("dimension")).toString().section(u':', 1).left(1);
        sheet.insert(QStringLiteral("dimension"), QStringLiteral("A1:%1%2").arg(lastColumn).arg(last));
        QJsonObject page = sheet.value(QStringLiteral("page")).toObject();
        page.insert(QStringLiteral("print_area"), QStringLiteral("$A$1:$%1$%2").arg(lastColumn).arg(last));
        sheet.insert(QStringLiteral("page"), page);
    }
    sheet.insert(QStringLiteral("cells"), cells);
    return sheet;
}

// Where a row of a selection sheet of release 2.03 stands now: the heading and the numbers'
// rows (to 10) where they were, the regulator's row (11) in the family's row (13), the heading of
// the result lines and the lines three rows down, below the medium, the pressures' basis and the
// family's row.
int selectionRowNow(int row)
{
    return row <= 10 ? row : row == 11 ? 13 : row + 3;
}

// A cell name or range ("A12", "$A$1:$D$23", "A13:C13") with its rows where they stand now.
QString rowsNow(const QString& text)
{
    static const QRegularExpression cell(QStringLiteral("(\\$?[A-Z]+\\$?)(\\d+)"));
    QString moved;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = cell.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        moved += text.mid(from, m.capturedStart() - from) + m.captured(1)
            + QString::number(selectionRowNow(m.captured(2).toInt()));
        from = m.capturedEnd();
    }
    return moved + text.mid(from);
}

QJsonObject withKeysNow(const QJsonObject& byCell, bool rowNumbers = false)
{
    QJsonObject moved;
    for (auto it = byCell.begin(); it != byCell.end(); ++it)
        moved.insert(rowNumbers ? QString::number(selectionRowNow(it.key().toInt())) : rowsNow(it.key()), it.value());
    return moved;
}

// A selection sheet of release 2.03 as the selection report lays it out now, but for the rows
// it did not have (the medium, the pressures' basis, the control valve's place).
QJsonObject selectionSheetNow(QJsonObject sheet)
{
    for (const char* byCell : {"cells", "numbers", "styled_blanks"})
        sheet.insert(QLatin1String(byCell), withKeysNow(sheet.value(QLatin1String(byCell)).toObject()));
    sheet.insert(QStringLiteral("row_heights"),
                 withKeysNow(sheet.value(QStringLiteral("row_heights")).toObject(), true));
    QStringList merges; // in the reader's order, by name
    for (const QJsonValue& merge : sheet.value(QStringLiteral("merges")).toArray())
        merges << rowsNow(merge.toString());
    merges.sort();
    sheet.insert(QStringLiteral("merges"), QJsonArray::fromStringList(merges));
    sheet.insert(QStringLiteral("dimension"), rowsNow(sheet.value(QStringLiteral("dimension")).toString()));
    QJsonObject page = sheet.value(QStringLiteral("page")).toObject();
    page.insert(QStringLiteral("print_area"), rowsNow(page.value(QStringLiteral("print_area")).toString()));
    sheet.insert(QStringLiteral("page"), page);
    return sheet;
}

// What differs between two sheets read back: each part that differs, by its key, with both
// values.
QString differences(const QJsonObject& sheet, const QJsonObject& expected)
{
    QStringList found;
    QStringList keys = sheet.keys() + expected.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        const QJsonValue a = sheet.value(key), b = expected.value(key);
        if (a == b)
            continue;
        if (a.isObject() && b.isObject()) {
            QStringList parts = a.toObject().keys() + b.toObject().keys();
            parts.removeDuplicates();
            for (const QString& part : parts)
                if (a.toObject().value(part) != b.toObject().value(part))
                    found << key + QLatin1Char('.') + part + QLatin1Char(' ')
                            + QString::fromUtf8(
                                 QJsonDocument(QJsonArray{a.toObject().value(part)}).toJson(QJsonDocument::Compact))
                            + QStringLiteral(" / ")
                            + QString::fromUtf8(
                                 QJsonDocument(QJsonArray{b.toObject().value(part)}).toJson(QJsonDocument::Compact));
        } else {
            found << key + QLatin1Char(' ')
                    + QString::fromUtf8(QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact))
                    + QStringLiteral(" / ")
                    + QString::fromUtf8(QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact));
        }
    }
    return found.join(u'\n');
}

// The rows a selection sheet has now and 2.03's had not, taken out of it: the caption and the
// item of each of them (row by row, "A11 caption|item"), their merges and row heights.
QStringList takeNewSelectionRows(QJsonObject& sheet)
{
    QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    QJsonObject heights = sheet.value(QStringLiteral("row_heights")).toObject();
    QJsonObject blanks = sheet.value(QStringLiteral("styled_blanks")).toObject();
    QStringList merges;
    for (const QJsonValue& merge : sheet.value(QStringLiteral("merges")).toArray())
        merges << merge.toString();
    QStringList rows;
    for (const int row : {11, 12, 13}) {
        const QString b = QStringLiteral("B%1").arg(row);
        if (!cells.contains(b))
            continue; // the family's row of the regulator: its row of 2.03
        const QString a = QStringLiteral("A%1").arg(row);
        const QJsonObject caption = cells.value(a).toObject();
        const QJsonObject item = cells.value(b).toObject();
        rows << a + QLatin1Char(' ') + caption.value(QStringLiteral("text")).toString() + QLatin1Char('|')
                + item.value(QStringLiteral("text")).toString() + QLatin1Char('|')
                + caption.value(QStringLiteral("align")).toString() + QLatin1Char('|')
                + item.value(QStringLiteral("align")).toString();
        cells.remove(a);
        cells.remove(b);
        blanks.remove(QStringLiteral("C%1").arg(row));
        heights.remove(QString::number(row));
        merges.removeAll(QStringLiteral("B%1:C%1").arg(row));
    }
    sheet.insert(QStringLiteral("cells"), cells);
    sheet.insert(QStringLiteral("styled_blanks"), blanks);
    sheet.insert(QStringLiteral("row_heights"), heights);
    sheet.insert(QStringLiteral("merges"), QJsonArray::fromStringList(merges));
    return rows;
}

// The texts of a sizing sheet's result lines, from the row below their heading (A16) to the
// last row of the sheet (an empty line an empty text).
QStringList resultLines(const QJsonObject& sheet)
{
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    const int last = sheet.value(QStringLiteral("dimension")).toString().section(QLatin1Char(':'), 1).mid(1).toInt();
    QStringList lines;
    for (int row = core::kResultHeadingRow + 1; row <= last; ++row)
        lines << cells.value(QStringLiteral("A%1").arg(row)).toObject().value(QStringLiteral("text")).toString();
    return lines;
}

// A sizing sheet as one of 2.03 but for the lines added after 2.03's and before the basis line:
// the inputs' rows and 2.03's lines in their cells (the basis line moved down past the added
// ones), the added lines each a line the sizing adds, the sheet's layout otherwise the same.
bool sameButAddedLines(const QJsonObject& sheet, const QJsonObject& was)
{
    const QStringList lines = resultLines(sheet);
    const QStringList wasLines = resultLines(was);
    const QStringList added = sizingcases::addedLines(lines);
    if (lines.isEmpty() || sizingcases::withAdded(wasLines, added) != lines)
        return false;
    const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
    const QJsonObject wasCells = was.value(QStringLiteral("cells")).toObject();
    const int basisRow = core::kResultHeadingRow + int(lines.size());
    const int wasBasisRow = core::kResultHeadingRow + int(wasLines.size());
    for (auto it = wasCells.begin(); it != wasCells.end(); ++it) {
        const int row = it.key().mid(1).toInt();
        const QString here = row == wasBasisRow ? it.key().left(1) + QString::number(basisRow) : it.key();
        if (cells.value(here) != it.value())
            return false;
    }
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const int row = it.key().mid(1).toInt();
        if (!wasCells.contains(it.key()) && !(row > wasBasisRow - 1 && row <= basisRow))
            return false;
    }
    for (const QString& key : sheet.keys())
        if (key != QLatin1String("cells") && key != QLatin1String("merges") && key != QLatin1String("row_heights")
            && key != QLatin1String("styled_blanks") && key != QLatin1String("dimension")
            && key != QLatin1String("page") && sheet.value(key) != was.value(key))
            return false;
    QJsonObject page = sheet.value(QStringLiteral("page")).toObject();
    QJsonObject wasPage = was.value(QStringLiteral("page")).toObject();
    page.remove(QStringLiteral("print_area"));
    wasPage.remove(QStringLiteral("print_area"));
    return page == wasPage;
}

// The model a sizing sheet offers: the one its lines recommend (for a choked flow, of a
// regulator's range, of fewer warnings), else the first it lists; none where it lists none or
// says that none is offered.
QString offeredModel(const QJsonObject& sheet)
{
    QString model;
    QString recommended;
    bool withheld = false;
    for (const QString& line : resultLines(sheet)) {
        if (model.isEmpty() && line.startsWith(QStringLiteral("Вам подходит ")))
            model = line.section(QLatin1Char(' '), 2, 2);
        if (model.isEmpty()
            && line.startsWith(QStringLiteral("Для Ваших параметров подходит регулирующий гидроэлеватор ")))
            model = line.section(QLatin1Char(' '), -1);
        if (line.startsWith(QStringLiteral("С учетом запирания потока подходит ")))
            recommended = line.section(QLatin1Char(' '), 5, 5);
        if (line.startsWith(QStringLiteral("Рекомендуется ")))
            recommended = line.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(':'));
        withheld = withheld || line.startsWith(QStringLiteral("С учетом запирания потока клапан не подобран"))
            || line.startsWith(QStringLiteral("С учетом запирания потока регулятор не подобран"))
            || line.startsWith(QStringLiteral("Для Ваших параметров регулятор не подобран: настройка"));
    }
    if (withheld)
        return {};
    return recommended.isEmpty() ? model : recommended;
}

} // namespace

class TestKeptDocuments : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;

    QString databasePath() const { return fixture->objectsDir.filePath(QStringLiteral("objects.sqlite")); }
    store::ObjectStore* objects() { return fixture->program->library->store(nullptr); }
    TObjectsForm* openObjects()
    {
        if (QWidget* open = fixture->program->windows->openWindow())
            open->close();
        auto* window = fixture->open<TObjectsForm>(QStringLiteral("NObjects"));
        if (!window)
            qFatal("the objects window did not open");
        return window;
    }
    // The objects window with the object chosen.
    TObjectsForm* chooseObject(const QString& name)
    {
        TObjectsForm* window = openObjects();
        auto* list = child<QTableView>(window, QStringLiteral("ObjectList"));
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                list->selectRow(row);
        return window;
    }
    // The row of a document in the objects window's list of documents.
    int rowOf(TObjectsForm* window, qint64 document)
    {
        auto* list = child<QTableWidget>(window, QStringLiteral("DocumentList"));
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 0)->data(Qt::UserRole).toLongLong() == document)
                return row;
        return -1;
    }
    // Chooses the document (at the version given; the latest for 0) and clicks the button.
    void click(TObjectsForm* window, qint64 document, const QString& button, int version = 0)
    {
        child<QTableWidget>(window, QStringLiteral("DocumentList"))->selectRow(rowOf(window, document));
        if (version != 0) {
            auto* versions = child<QTableWidget>(window, QStringLiteral("VersionList"));
            for (int row = 0; row < versions->rowCount(); ++row)
                if (versions->item(row, 0)->text() == QString::number(version))
                    versions->selectRow(row);
        }
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
    }
    qint64 objectId(const QString& name)
    {
        const auto found = objects()->objects(name);
        return found && !found->isEmpty() ? found->constFirst().id : 0;
    }
    // The documents of an object in the order they were made.
    QList<store::DocumentSummary> documentsOf(const QString& name)
    {
        const auto listed = objects()->documents(objectId(name));
        QList<store::DocumentSummary> made = listed ? *listed : QList<store::DocumentSummary>();
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.documentId < b.documentId; });
        return made;
    }
    // "Коммерческое предложение" of the object: its window, with every row ticked that can be
    // (the questionnaires too).
    TProposalForm* openProposal(const QString& object)
    {
        return testsupport::openProposal(*fixture, true, chooseObject(object));
    }
    // The date line of a sizing's or a questionnaire's sheet: the moment its version was saved.
    QString dateLine(const store::DocumentSummary& document, const QString& what)
    {
        const QDateTime saved = objects()->document(document.documentId)->saved;
        return QStringLiteral("Дата %1 %2 время %1 %3")
            .arg(what, core::shortDate(saved.date()), core::longTime(saved.time()));
    }
    // The window's controls show what format 0 kept: each control's text, chosen item and its
    // text, or state.
    void expectShown(const QWidget* window, const QString& inputs)
    {
        const QJsonObject states = QJsonDocument::fromJson(inputs.toUtf8()).object();
        QVERIFY(!states.isEmpty());
        for (auto it = states.begin(); it != states.end(); ++it) {
            if (!it.value().isObject())
                continue; // the family's code, the questionnaire's sheet
            const QJsonObject state = it.value().toObject();
            const QWidget* control = window->findChild<QWidget*>(it.key());
            QVERIFY2(control, qPrintable(it.key()));
            if (const auto* list = qobject_cast<const QComboBox*>(control)) {
                QCOMPARE(list->currentIndex(), state.value(QStringLiteral("item")).toInt());
                QCOMPARE(list->currentText(), state.value(QStringLiteral("text")).toString());
            } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
                QCOMPARE(box->isChecked(), state.value(QStringLiteral("checked")).toBool());
            } else if (const auto* area = qobject_cast<const QPlainTextEdit*>(control)) {
                QCOMPARE(area->toPlainText(), state.value(QStringLiteral("text")).toString());
            } else {
                QCOMPARE(qobject_cast<const QLineEdit*>(control)->text(),
                         state.value(QStringLiteral("text")).toString());
            }
        }
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<testsupport::ProgramFixture>();
        // A copy of the database of release 2.03, never the committed file; the store brings
        // it to its schema once, before the test looks.
        QFile::remove(databasePath());
        QVERIFY(QFile::copy(kFixture, databasePath()));
        QVERIFY(QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(store::openObjectStore({QString::fromUtf16(store::kSqliteBackend), databasePath()}));
        fixture->program->library->setCurrentObject(0, {});
    }
    void cleanup() { fixture.reset(); }

    // Every document of 2.03 is listed as it was, opens in its window with its inputs, and
    // opens so again; the window then holds the same kept document, which this format keeps
    // and reads back unchanged.
    void everyDocumentOpensWithItsInputs_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("document"); // in the order they were made
        QTest::addColumn<int>("version");  // 0: the latest
        QTest::addColumn<QString>("window");
        const QStringList windows{QStringLiteral("SelectRtForm"), QStringLiteral("SelectRtForm"),
                                  QStringLiteral("SelectRtForm"), QStringLiteral("SelectRtForm"),
                                  QStringLiteral("OprList"),      QStringLiteral("OprList"),
                                  QStringLiteral("OprList"),      QStringLiteral("TexOb")};
        for (int i = 0; i < windows.size(); ++i)
            QTest::addRow("%s %d", "Школа № 5", i + 1) << kSchool << i << 0 << windows[i];
        QTest::newRow("control valve, its first version") << kSchool << 1 << 1 << "SelectRtForm";
        QTest::newRow("steam valve") << kWorkshop << 0 << 0 << "SelectRtForm";
    }
    void everyDocumentOpensWithItsInputs()
    {
        QFETCH(QString, object);
        QFETCH(int, document);
        QFETCH(int, version);
        QFETCH(QString, window);
        const store::DocumentSummary summary = documentsOf(object).value(document);
        const core::Result<store::DocumentVersion> kept = objects()->document(summary.documentId, version);
        QVERIFY(kept);
        QVERIFY(!kept->content.inputs.contains(QLatin1String("\"format\""))); // as 2.03 wrote it
        const QByteArray before = databaseHash(databasePath());

        for (int opening = 0; opening < 2; ++opening) {
            TObjectsForm* objectsWindow = chooseObject(object);
            const int row = rowOf(objectsWindow, summary.documentId);
            QVERIFY(row >= 0);
            QCOMPARE(child<QTableWidget>(objectsWindow, QStringLiteral("DocumentList"))->item(row, 1)->text(),
                     summary.title);
            fixture->messages.clear();
            click(objectsWindow, summary.documentId, QStringLiteral("ButtonOpenDocument"), version);
            // Worked out again by the core from the inputs kept: the lines the window shows;
            // the user reads that they differ from the kept ones only where they do (a document
            // kept before it was ever worked out has none to differ from).
            const core::Result<core::KeptDocument> readBack = app::keptOf(kept->content);
            QVERIFY2(readBack, qPrintable(readBack.reason()));
            QStringList worked;
            if (const auto* sizing = std::get_if<core::KeptSelection>(&readBack->inputs)) {
                worked = core::runSelection(sizing->family, sizing->inputs).lines;
            } else if (const auto* study = std::get_if<core::KeptStudy>(&readBack->inputs)) {
                core::TTeoBlank blank;
                // As the report area gives its text: every line ended by a line break, a
                // no-break space read as a space.
                for (const QString& line : core::calculateTeo(study->inputs, blank).lines)
                    worked << QString(line).replace(QChar(0x00A0), QLatin1Char(' '));
                worked << QString();
            }
            const QStringList expectedMessages = kept->content.lines.isEmpty() || worked == kept->content.lines
                ? QStringList()
                : QStringList{QStringLiteral("Документ %1 рассчитан заново: результат отличается от сохраненного с "
                                             "ним. В окне показан новый результат.")
                                  .arg(app::nameOf(*kept))};
            QCOMPARE(fixture->messages.texts, expectedMessages);
            QWidget* opened = fixture->program->windows->openWindow();
            QVERIFY(opened);
            QCOMPARE(opened->objectName(), window);
            if (window != QLatin1String("TexOb"))
                QVERIFY(kept->content.title.startsWith(opened->windowTitle()));
            expectShown(opened, kept->content.inputs);
            if (QTest::currentTestFailed())
                return;
            // The kept result is never put back: the window shows the one worked out again.
            if (window == QLatin1String("SelectRtForm")) {
                QVERIFY(!worked.isEmpty());
                QCOMPARE(child<QPlainTextEdit>(opened, QStringLiteral("Memo2"))->toPlainText(),
                         worked.join(QLatin1Char('\n')));
            } else if (window == QLatin1String("TexOb")) {
                QVERIFY(worked.size() > 1);
                QCOMPARE(child<QPlainTextEdit>(opened, QStringLiteral("Memo1"))->toPlainText(),
                         worked.join(QLatin1Char('\n')));
            }

            // The window holds the document that was read, and keeps it so.
            const std::optional<core::KeptDocument> shown = dynamic_cast<app::WorkingWindow*>(opened)->keptDocument();
            QVERIFY(shown);
            const core::Result<core::KeptDocument> read = app::keptOf(kept->content);
            QVERIFY2(read, qPrintable(read.reason()));
            QCOMPARE(shown->inputs, read->inputs);
            const store::DocumentContent stored = app::storedOf(*shown);
            QVERIFY(stored.inputs.contains(kCurrentFormat));
            QCOMPARE(app::keptOf(stored).value(), *shown);
            fixture->messages.choiceAnswers = {1}; // the feasibility window asks to save its blank: "Нет"
            opened->close();
        }
        // Reading and opening wrote nothing.
        QCOMPARE(databaseHash(databasePath()), before);
    }

    // A document of 2.03 saved again unchanged is the same document: no new version. Changed,
    // it is kept in the kept format as its next version, and opens as it was typed.
    void unchangedDocumentKeepsItsVersion()
    {
        const store::DocumentSummary questionnaire = documentsOf(kSchool).value(6);
        click(chooseObject(kSchool), questionnaire.documentId, QStringLiteral("ButtonOpenDocument"));
        QWidget* window = fixture->program->windows->openWindow();
        QVERIFY(testsupport::waitForActive(window));
        QTest::keySequence(window, QKeySequence::Save);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 1)."));
        QCOMPARE(objects()->history(questionnaire.documentId)->size(), 1);
        testsupport::type(child<QLineEdit>(window, QStringLiteral("Edit27")), QStringLiteral("1,25"));
        QTest::keySequence(window, QKeySequence::Save);
        QCOMPARE(fixture->messages.last(), QStringLiteral("Документ сохранен в объект \"Школа № 5\" (версия 2)."));
        QVERIFY(objects()->document(questionnaire.documentId)->content.inputs.contains(kCurrentFormat));
        testsupport::type(child<QLineEdit>(window, QStringLiteral("Edit27")), QStringLiteral("7"));
        window->close();
        // "Открыть" over the change not kept asks: "Открыть без сохранения".
        fixture->messages.choiceAnswers = {1};
        click(chooseObject(kSchool), questionnaire.documentId, QStringLiteral("ButtonOpenDocument"));
        QCOMPARE(fixture->messages.choices.size(), 1);
        QCOMPARE(child<QLineEdit>(fixture->program->windows->openWindow(), QStringLiteral("Edit27"))->text(),
                 QStringLiteral("1,25"));
    }

    // The proposal of "Школа № 5" holds the sheets of the workbook release 2.03 made of it, but
    // for what a proposal now does otherwise: its cover (with the object and each sizing's
    // model), each sizing's sheet named after its family and dated with the moment its version
    // was saved, the questionnaires dated so and without their sending line, and the free text of
    // the individual heat point's questionnaire, which breaks as its window shows it. The study's
    // sheet has the rows of the feasibility window's export of the same study, as 2.03 had them
    // (the export's last, empty row aside).
    void proposalIsTheWorkbookOfTheWindows()
    {
        TProposalForm* proposal = openProposal(kSchool);
        QTest::mouseClick(child<QPushButton>(proposal, QStringLiteral("ButtonMakeProposal")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        const QJsonObject landed = testsupport::readWorkbook(kLandedProposal);
        QCOMPARE(sheetNames(book), kProposalSheets);
        QCOMPARE(sheetNames(landed).size(), 9);
        QCOMPARE(sheetNames(book).size(), 9);
        proposal->close();

        const QList<store::DocumentSummary> documents = documentsOf(kSchool);
        fixture->workbooks.opened.clear();
        fixture->messages.choiceAnswers = {1};
        click(chooseObject(kSchool), documents.at(7).documentId, QStringLiteral("ButtonPrintDocument"));
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject exported = testsupport::firstSheet(
            testsupport::readWorkbook(fixture->workbooks.opened.first()));
        const QString table = QStringLiteral("Данные графика окупаемости, тыс. руб.");
        QCOMPARE(rowsBefore(sheetsOf(book).at(8).toObject(), table), rowsBefore(exported, table));
        fixture->program->windows->openWindow()->close();

        // The individual heat point's free text: the lines its window shows, in the rows where
        // 2.03 split it at its line breaks; no sending line after it.
        click(chooseObject(kSchool), documents.at(4).documentId, QStringLiteral("ButtonOpenDocument"));
        const QStringList shown = app::displayedLines(
            child<QPlainTextEdit>(fixture->program->windows->openWindow(), QStringLiteral("Memo3")));
        QVERIFY(shown.size() > 2); // the first line of two wraps
        const QString heading = QStringLiteral("ПРЕДЛОЖЕНИЕ ЗАКАЗЧИКА ПО СИСТЕМАМ РЕГУЛИРОВАНИЯ");
        const QJsonObject individual = sheetsOf(book).at(5).toObject();
        QStringList expected = rowsBefore(asNow(sheetsOf(landed).at(5).toObject(), kProposalSheets.at(5),
                                                dateLine(documents.at(4), QStringLiteral("заполнения"))),
                                          heading);
        const int first = expected.constLast().section(QLatin1Char(' '), 0, 0).toInt() + 2;
        expected << QString::number(first - 1) + QLatin1Char(' ') + heading;
        for (int i = 0; i < shown.size(); ++i)
            expected << QString::number(first + i) + QLatin1Char(' ') + shown.at(i);
        QCOMPARE(rowsBefore(individual, QStringLiteral("no such text")), expected);
        QVERIFY(!rowsBefore(individual, QStringLiteral("no such text")).join(u'|').contains(u"НАПРАВТЕ ПО ФАКСУ"));

        // Every other sheet is as 2.03 made it but for that: the study; the two questionnaires
        // without free text; the sizings but for the three inputs they print now after the
        // numbers (the medium, the pressures' basis, the control valve's place; their results
        // three rows down) and the lines the sizing now adds after 2.03's (before the basis
        // line); each under its name now, dated with its version.
        QVERIFY(sheetsOf(book).at(8).toObject() == sheetsOf(landed).at(8).toObject());
        const QString medium = QStringLiteral("A11 Среда для подбора: |Вода|right|left");
        const QString absolute = QStringLiteral("A12 Давления заданы: |абсолютные|right|left");
        const QString gauge = QStringLiteral("A12 Давления заданы: |избыточные (по манометру)|right|left");
        const QList<QStringList> newRows{
            {medium, absolute},
            {medium, gauge, QStringLiteral("A13 Клапан установлен: |на обратном трубопроводе|right|left")},
            {medium, gauge},
            {medium, gauge}};
        QStringList offered;
        for (const int i : {1, 2, 3, 4}) {
            QJsonObject sheet = sheetsOf(book).at(i).toObject();
            QCOMPARE(takeNewSelectionRows(sheet), newRows.at(i - 1));
            const QJsonObject was = asNow(selectionSheetNow(sheetsOf(landed).at(i).toObject()), kProposalSheets.at(i),
                                          dateLine(documents.at(i - 1), QStringLiteral("подбора")));
            QVERIFY2(sameButAddedLines(sheet, was),
                     qPrintable(sheetNames(book).at(i) + QLatin1Char('\n') + differences(sheet, was)));
            offered << offeredModel(sheet);
        }
        for (const int i : {6, 7})
            QVERIFY2(sheetsOf(book).at(i).toObject()
                         == asNow(sheetsOf(landed).at(i).toObject(), kProposalSheets.at(i),
                                  dateLine(documents.at(i - 1), QStringLiteral("заполнения")),
                                  core::questionnaireClosingLine()),
                     qPrintable(sheetNames(book).at(i)));
        // The cover: the object, and in its table the model each sizing offers.
        QStringList cover;
        const QJsonObject cells = sheetsOf(book).at(0).toObject().value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            cover << it.value().toObject().value(QStringLiteral("text")).toString();
        QVERIFY(cover.contains(QStringLiteral("Коммерческое предложение № 2024-001 от 05.03.2024")));
        QVERIFY2(cover.contains(QStringLiteral("Объект: Школа № 5, г. Тула, ул. Ленина, 1")),
                 qPrintable(cover.join(u'|')));
        QStringList models;
        for (int row = 1; row < 100; ++row)
            if (const QString number = cells.value(QStringLiteral("A%1").arg(row)).toObject().value(u"text").toString();
                number == QString::number(models.size() + 1))
                models << cells.value(QStringLiteral("C%1").arg(row)).toObject().value(u"text").toString();
        offered.removeAll(QString());
        QCOMPARE(models, offered);
    }

    // The free-text area of each questionnaire breaks its text into the lines it shows, also
    // when the proposal asks before its panel was ever shown.
    void freeTextWrapIsTheShownLines_data()
    {
        QTest::addColumn<int>("kind");
        for (const core::QuestionnaireKind kind : core::questionnaireKinds())
            QTest::newRow(qPrintable(core::questionnaireCaption(kind))) << static_cast<int>(kind);
    }
    void freeTextWrapIsTheShownLines()
    {
        QFETCH(int, kind);
        const auto questionnaire = static_cast<core::QuestionnaireKind>(kind);
        const QString text = QStringLiteral(
            "Первая строка свободного текста заказчика, достаточно длинная, чтобы окно переносило её по словам на "
            "несколько строк, и ещё длиннее, с неразрывным\u00a0пробелом и "
            "оченьдлинныможнословомкотороенепомещаетсявстрокуцеликомиокноегоразрывает\n\nтретья строка");
        const QStringList predicted = fixture->program->windows->questionnaires()->freeTextWrap(questionnaire)(
            core::paragraphsOf(text));
        QVERIFY(predicted.size() > 4);
        QWidget* window = fixture->open(app::panelControls(questionnaire).menuItem);
        QVERIFY(window);
        auto* area = child<QPlainTextEdit>(window, app::panelControls(questionnaire).textArea);
        area->setPlainText(text);
        QCOMPARE(predicted, app::displayedLines(area));
    }

    // Documents damaged by hand: listed, marked "поврежден" with the reason; "Открыть" and
    // "Распечатать" refuse them with it and leave every window as it was; the proposal leaves
    // them out and names them on its cover; deleting their object counts and deletes them;
    // nothing in the database changes by reading.
    void damagedDocumentsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        // The document of "Школа № 5" it is made from (-1: none, the JSON is the whole text), as
        // 2.03 kept it or in the kept format, with a key (of its inputs, for the kept format) set
        // to the JSON given.
        QTest::addColumn<int>("like");
        QTest::addColumn<bool>("keptFormat");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("reason");
        const QString forged = QStringLiteral("{\"text\": \"Вам подходит ЭНС-999\"}");
        QTest::newRow("a row naming Memo2")
            << "selection"
            << "Регулирующий гидроэлеватор (ЭНС)" << 0 << false << "Memo2" << forged << "неизвестное поле «Memo2»";
        QTest::newRow("a kept-format row naming Memo2") << "selection"
                                                        << "Регулирующий гидроэлеватор (ЭНС)" << 0 << true << "Memo2"
                                                        << forged << "неизвестное поле «inputs.Memo2»";
        QTest::newRow("a number where a text belongs")
            << "questionnaire"
            << "Опросный лист индивидульного теплового пункта" << 4 << false << "Edit38"
            << "{\"text\": 5}"
            << "поле «Edit38.text»: ожидался текст";
        QTest::newRow("a kept-format number where a text belongs")
            << "feasibility"
            << "ТЭО: Жилой дом, ул. Мира 3" << 7 << true << "objectName"
            << "{\"text\": 5}"
            << "поле «inputs.objectName.text»: ожидался текст";
        QTest::newRow("a list item out of range") << "feasibility"
                                                  << "ТЭО: Жилой дом, ул. Мира 3" << 7 << false << "ComboBox3"
                                                  << "{\"item\": 7, \"text\": \"Система отопления\"}"
                                                  << "поле «ComboBox3.item»: пункта 7 нет в списке (пункты от 0 до 3)";
        QTest::newRow("malformed JSON, no title") << "selection"
                                                  << "" << -1 << false << ""
                                                  << "{\"mode\": \"ЭНС\", \"Edit1\": {\"text\": \"6\""
                                                  << "данные документа не читаются как JSON (ошибка в позиции 37)";
        QTest::newRow("an unknown kind") << "pricelist"
                                         << "Прайс-лист" << -1 << false << ""
                                         << "{}"
                                         << "неизвестный вид документа «pricelist»";
        QTest::newRow("an unknown format version")
            << "selection"
            << "Регулирующий гидроэлеватор (ЭНС)" << 0 << true << ""
            << "" << QStringLiteral("неизвестная версия формата «%1»").arg(core::kKeptFormatVersion + 1);
    }
    void damagedDocumentsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(int, like);
        QFETCH(bool, keptFormat);
        QFETCH(QString, edit);
        QFETCH(QString, json);
        QFETCH(QString, reason);
        // The damaged document, kept with "Школа № 5" beside the others.
        QString inputs = json;
        if (like >= 0) {
            store::DocumentContent model = objects()->document(documentsOf(kSchool).value(like).documentId)->content;
            if (keptFormat)
                model = app::storedOf(app::keptOf(model).value());
            QJsonObject document = QJsonDocument::fromJson(model.inputs.toUtf8()).object();
            if (edit.isEmpty()) {
                document.insert(QStringLiteral("format"), core::kKeptFormatVersion + 1); // of a later program
            } else if (keptFormat) {
                QJsonObject kept = document.value(QStringLiteral("inputs")).toObject();
                kept.insert(edit, QJsonDocument::fromJson(json.toUtf8()).object());
                document.insert(QStringLiteral("inputs"), kept);
            } else {
                document.insert(edit, QJsonDocument::fromJson(json.toUtf8()).object());
            }
            inputs = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
        }
        const qint64 school = objectId(kSchool);
        const core::Result<store::DocumentVersion> damaged = objects()->saveDocument(
            school, 0, {kind, title, inputs, {QStringLiteral("Вам подходит ЭНС-999")}});
        QVERIFY(damaged);
        const QString name = title.isEmpty() ? QStringLiteral("№ %1").arg(damaged->documentId)
                                             : QStringLiteral("«") + title + QStringLiteral("»");

        // Each working window opened once and left with something typed in it.
        for (const auto& [command, field] : {std::pair{"N12", "Edit1"}, {"N35", "Edit38"}, {"N44", "Edit2"}}) {
            QWidget* window = fixture->open(QString::fromLatin1(command));
            testsupport::type(child<QLineEdit>(window, QString::fromLatin1(field)), QStringLiteral("набрано"));
            fixture->messages.choiceAnswers = {1};
            window->close();
        }
        const auto windowsNow = [this] {
            return controlsOf(fixture->program->windows->selection())
                + controlsOf(fixture->program->windows->questionnaires())
                + controlsOf(fixture->program->windows->feasibility());
        };
        const QStringList windowsBefore = windowsNow();
        const QByteArray before = databaseHash(databasePath());

        TObjectsForm* window = chooseObject(kSchool);
        auto* list = child<QTableWidget>(window, QStringLiteral("DocumentList"));
        QCOMPARE(list->rowCount(), 9);
        const int row = rowOf(window, damaged->documentId);
        QVERIFY(row >= 0);
        const QString listed = (title.isEmpty() ? QStringLiteral("Документ № %1").arg(damaged->documentId) : title)
            + QStringLiteral(" — ") + reason;
        QCOMPARE(list->item(row, 1)->text(), listed);
        QCOMPARE(list->item(row, 1)->toolTip(), QStringLiteral("Документ поврежден: ") + reason);
        for (int other = 0; other < list->rowCount(); ++other)
            QCOMPARE(list->item(other, 0)->text() == QStringLiteral("поврежден"), other == row);
        // Chosen, it says why below the list.
        auto* damage = child<QLabel>(window, QStringLiteral("LabelDocumentDamage"));
        list->selectRow(row == 0 ? 1 : 0);
        QVERIFY(damage->isHidden());
        list->selectRow(row);
        QVERIFY(!damage->isHidden());
        QCOMPARE(damage->text(), QStringLiteral("Документ поврежден: ") + reason);

        const QString refusal = QStringLiteral("Документ ") + name + QStringLiteral(" поврежден: ") + reason
            + QStringLiteral(". Он не открывается и не печатается.");
        for (const QString& button : {QStringLiteral("ButtonOpenDocument"), QStringLiteral("ButtonPrintDocument")}) {
            fixture->messages.clear();
            click(window, damaged->documentId, button);
            QCOMPARE(fixture->messages.texts, QStringList{refusal});
            QCOMPARE(fixture->messages.kinds, QList<app::MessageKind>{app::MessageKind::Warning});
            QCOMPARE(fixture->program->windows->openWindow(), window);
            QVERIFY(fixture->workbooks.opened.isEmpty());
        }
        // No forged result reached a window, nor anything else.
        QCOMPARE(windowsNow(), windowsBefore);
        QVERIFY(!windowsNow().join(u'|').contains(QStringLiteral("ЭНС-999")));

        // The proposal's window lists it as one it cannot take, with why.
        TProposalForm* proposal = openProposal(kSchool);
        auto* offerTable = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
        int damagedRow = -1;
        for (int row = 0; row < offerTable->rowCount(); ++row)
            if (offerTable->item(row, 1)->toolTip() == name)
                damagedRow = row;
        QVERIFY(damagedRow >= 0);
        QVERIFY(offerTable->item(damagedRow, 1)->text().endsWith(QStringLiteral("документ поврежден: ") + reason));
        QVERIFY(!qobject_cast<QCheckBox*>(offerTable->cellWidget(damagedRow, 0))->isEnabled());

        // Nothing was written by reading, opening, printing and the proposal's window.
        QCOMPARE(windowsNow(), windowsBefore);
        QCOMPARE(databaseHash(databasePath()), before);

        // The proposal is made without it and names it on its cover.
        QTest::mouseClick(child<QPushButton>(proposal, QStringLiteral("ButtonMakeProposal")), Qt::LeftButton);
        QCOMPARE(fixture->workbooks.opened.size(), 1);
        const QJsonObject book = testsupport::readWorkbook(fixture->workbooks.opened.first());
        QCOMPARE(sheetNames(book), kProposalSheets);
        QStringList cover;
        const QJsonObject cells = sheetsOf(book).at(0).toObject().value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            cover << it.value().toObject().value(QStringLiteral("text")).toString();
        QVERIFY2(cover.contains(core::leftOutLine(name, reason)), qPrintable(cover.join(u'|')));
        QVERIFY(cover.contains(QStringLiteral("Документ ") + name + QStringLiteral(" не включен: поврежден (") + reason
                               + QLatin1Char(')')));
        QVERIFY(!cover.join(u'|').contains(QStringLiteral("ЭНС-999")));
        // Made, it is kept with the object; the windows are as they were.
        QCOMPARE(windowsNow(), windowsBefore);
        proposal->close();

        // Deleting the object counts it with the others, and deletes it.
        fixture->messages.answers = {true};
        window = chooseObject(kSchool);
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("ButtonDeleteObject")), Qt::LeftButton);
        // (the proposal made of them among them)
        QCOMPARE(fixture->messages.questions.last(),
                 QStringLiteral("Удалить объект \"Школа № 5\" и все его документы (10)?"));
        QVERIFY(!objects()->document(damaged->documentId));
        QCOMPARE(objectId(kSchool), 0);
    }
};

QTEST_MAIN(TestKeptDocuments)
#include "tst_keptdocuments.moc"
