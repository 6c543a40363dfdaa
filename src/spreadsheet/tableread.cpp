/*
 * Turns a file into table rows: readTableFile looks at the first bytes and hands a zip archive to
 * readFirstSheet, other content to the .csv reader. A workbook is followed by its own links: the
 * workbook part gives the first sheet's relation id, the relations part turns that id into a part
 * name, and that part is parsed with the shared strings at hand, so they are read before the
 * sheet. Archive owns the zip handle through all this. Failures travel up as reasons in
 * core::Result, and the first one ends the reading.
 */
#include "tableread.h"

#include "unz.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <optional>

namespace spreadsheet {

namespace {

// A part of a workbook larger than this holds no price list: refused before it is read whole.
constexpr qint64 kPartLimit = 64 * 1024 * 1024;
// A file larger than this is no price list either.
constexpr qint64 kFileLimit = kPartLimit;
// The columns read of each row (a price list needs a few).
constexpr int kColumnLimit = 256;

// The workbook is looked for at these fixed paths, not through the archive's root relations; the
// names also appear in the reasons given on failure.
const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSharedStrings = QStringLiteral("xl/sharedStrings.xml");

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// The archive, closed when done with.
class Archive {
public:
    // The unz functions are null pointers until unz::load() succeeds, so no Archive may be made
    // before that. A file that can't be opened as a zip leaves m_zip null, which isOpen() reports.
    explicit Archive(const QString& path) : m_zip(unz::unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (m_zip)
            unz::unzClose(m_zip);
    }
    // One object owns the handle; a copy would close it a second time.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    bool isOpen() const { return m_zip != nullptr; }

    // The part's bytes; none where the archive has no such part.
    core::Result<std::optional<QByteArray>> part(const QString& name)
    {
        const QByteArray file = name.toUtf8();
        // Locating a part makes it the archive's current file, which the calls below then work on,
        // so the order matters. A part that isn't found is no failure here: the caller decides
        // whether it can do without it.
        if (unz::unzLocateFile(m_zip, file.constData(), 2) != UNZ_OK) // of either case
            return std::optional<QByteArray>();
        unz_file_info64 info{};
        if (unz::unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return damaged(name, QStringLiteral("ее описание не читается"));
        // The size the archive states is checked first, which refuses a large part before anything
        // is unpacked.
        if (info.uncompressed_size > static_cast<ZPOS64_T>(kPartLimit))
            return damaged(name, QStringLiteral("она больше %1 МБ").arg(kPartLimit / (1024 * 1024)));
        if (unz::unzOpenCurrentFile(m_zip) != UNZ_OK)
            return damaged(name, QStringLiteral("она не открывается"));
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const int read = unz::unzReadCurrentFile(m_zip, buffer, static_cast<unsigned>(sizeof buffer));
            if (read < 0) {
                unz::unzCloseCurrentFile(m_zip);
                return damaged(name, QStringLiteral("она не распаковывается (ошибка %1)").arg(read));
            }
            if (read == 0)
                break;
            bytes.append(buffer, read);
            // The stated size is only a claim, so the bytes really unpacked are counted too; at
            // most one buffer beyond the limit is held before the part is refused.
            if (bytes.size() > kPartLimit) {
                unz::unzCloseCurrentFile(m_zip);
                return damaged(name, QStringLiteral("она больше %1 МБ").arg(kPartLimit / (1024 * 1024)));
            }
        }
        // minizip compares the checksum when the part is closed, and only if it was read to its
        // end, so the result counts here and is ignored on the early exits above.
        if (unz::unzCloseCurrentFile(m_zip) == UNZ_CRCERROR)
            return damaged(name, QStringLiteral("ее контрольная сумма не совпадает"));
        return std::optional<QByteArray>(bytes);
    }

private:
    static core::Failure damaged(const QString& name, const QString& why)
    {
        return core::fail(QStringLiteral("часть книги %1 повреждена: %2").arg(quoted(name), why));
    }
    unzFile m_zip;
};

// A required part.
core::Result<QByteArray> requiredPart(Archive& archive, const QString& name)
{
    // Two levels to unwrap: the Result tells whether reading failed, the optional inside it
    // whether the part exists. Here both cases become failures.
    const core::Result<std::optional<QByteArray>> part = archive.part(name);
    if (!part)
        return core::fail(part.reason());
    if (!*part)
        return core::fail(QStringLiteral("в книге нет части %1").arg(quoted(name)));
    return **part;
}

core::Failure notXml(const QString& name, const QXmlStreamReader& xml)
{
    return core::fail(QStringLiteral("часть книги %1 не читается как XML (строка %2: %3)")
                          .arg(quoted(name))
                          .arg(xml.lineNumber())
                          .arg(xml.errorString()));
}

// The relation id of the workbook's first sheet.
core::Result<QString> firstSheetRelation(const QByteArray& bytes)
{
    // Takes the first sheet element in document order, which is the order of the tabs, and stops
    // there.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            // The id is matched by its local name and namespace, not by a prefix such as "r:",
            // which a file may choose freely. The looser test for "relationships" accepts the
            // namespaces of both the transitional and the strict form of the format.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id") && attribute.namespaceUri().contains(u"relationships"))
                    return attribute.value().toString();
            return core::fail(QStringLiteral("у первого листа книги нет ссылки на его часть"));
        }
    }
    if (xml.hasError())
        return notXml(kWorkbookPart, xml);
    return core::fail(QStringLiteral("в книге нет ни одного листа"));
}

// The part a relation of the workbook names, as the archive names it.
core::Result<QString> relationTarget(const QByteArray& bytes, const QString& id)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Id")) == id) {
            // A target is either absolute in the archive or relative to the folder of the workbook
            // part: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
            // "xl/worksheets/sheet1.xml".
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(u'/'))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    if (xml.hasError())
        return notXml(kWorkbookRelations, xml);
    return core::fail(QStringLiteral("в книге нет части первого листа (ссылка %1)").arg(quoted(id)));
}

// The text of a string of the workbook (<si> or <is>, the reader at its start): its texts and
// those of its runs, joined; the phonetic hints left out.
QString stringText(QXmlStreamReader& xml)
{
    // The name is kept because the same code serves both elements and must stop at the end tag of
    // the one it began with. A string in two runs, "Тру" and "ба", comes back as "Труба". On
    // broken XML the text so far is returned; the caller finds the error in the reader.
    const QString element = xml.name().toString();
    QString text;
    int hints = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            ++hints;
        else if (xml.isEndElement() && xml.name() == QLatin1String("rPh"))
            --hints;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && hints == 0)
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == element)
            break;
    }
    return text;
}

// Cells refer to these strings by position, so an empty string is added as well: leaving it out
// would shift the ones after it.
core::Result<QStringList> sharedStrings(const QByteArray& bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << stringText(xml);
    }
    if (xml.hasError())
        return notXml(kSharedStrings, xml);
    return strings;
}

// The place of a cell named "B12": its column (from 0) and row (from 1); none for another text.
std::optional<std::pair<int, int>> cellPlace(QStringView reference)
{
    // Letters count in base 26 with A as 1, and the result is lowered by one at the end: "B12"
    // gives column 1, row 12; "AB7" gives 1 * 26 + 2 = 28, so column 27. At most three letters are
    // taken; a fourth stays in the part read as the row and makes the name invalid, as small
    // letters do.
    int col = 0;
    qsizetype at = 0;
    while (at < reference.size() && reference[at] >= u'A' && reference[at] <= u'Z' && at < 3)
        col = col * 26 + (reference[at++].unicode() - u'A' + 1);
    bool read = false;
    const int row = reference.mid(at).toInt(&read);
    if (at == 0 || !read || row < 1)
        return std::nullopt;
    return std::pair{col - 1, row};
}

core::Result<QList<core::TableRow>> sheetRows(const QByteArray& bytes, const QString& name, const QStringList& strings)
{
    QList<core::TableRow> rows;
    QXmlStreamReader xml(bytes);
    // Points into rows at the row being filled, and is set anew after each append, which may move
    // the elements. While it is null, a cell outside any row is passed over.
    core::TableRow* row = nullptr;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool numbered = false;
            // A row without a usable number follows the one before it: after row 3 comes 4, and
            // the first is 1.
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
            rows.append(
                core::TableRow{numbered && number > 0 ? number : (rows.isEmpty() ? 1 : rows.last().number + 1), {}});
            row = &rows.last();
            nextColumn = 0;
        } else if (xml.name() == QLatin1String("c") && row) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // A cell without a reference stands right after the previous one. Only the column of a
            // reference is used; the row comes from the enclosing element.
            int col = nextColumn;
            if (const QStringView reference = attributes.value(QLatin1String("r")); !reference.isEmpty()) {
                const std::optional<std::pair<int, int>> place = cellPlace(reference);
                if (!place)
                    return core::fail(QStringLiteral("лист книги %1: неверная ячейка %2")
                                          .arg(quoted(name), quoted(reference.toString())));
                col = place->first;
            }
            nextColumn = col + 1;
            const QString type = attributes.value(QLatin1String("t")).toString();
            core::TableCell cell;
            cell.number = type.isEmpty() || type == QLatin1String("n");
            // The value: <v> (a number, a shared string's index, a formula's text) or <is>.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v"))
                    cell.text = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    cell.text = stringText(xml);
                else if (xml.name() == QLatin1String("f"))
                    xml.skipCurrentElement();
            }
            // The text read so far is an index into the shared strings. One that isn't a number or
            // is out of range fails the whole sheet, so that no wrong text slips into the table.
            if (type == QLatin1String("s")) {
                bool read = false;
                const int index = cell.text.toInt(&read);
                if (!read || index < 0 || index >= strings.size())
                    return core::fail(QStringLiteral("лист книги %1: ячейка ссылается на строку %2, которой нет")
                                          .arg(quoted(name), quoted(cell.text)));
                cell.text = strings.at(index);
            }
            // nextColumn has already moved on, so dropping a cell doesn't shift its neighbours.
            // Column IV (255) is the last one kept, IW (256) is dropped.
            if (col >= kColumnLimit || cell.text.isEmpty())
                continue;
            // Gaps are filled so that a cell's index is its column: with A and D present, two
            // blanks go in before D lands at index 3. A cell for a column already there replaces
            // what it held.
            while (row->cells.size() < col)
                row->cells.append(core::TableCell{});
            if (row->cells.size() == col)
                row->cells.append(cell);
            else
                row->cells[col] = cell;
        }
    }
    if (xml.hasError())
        return notXml(name, xml);
    return rows;
}

} // namespace

core::Result<QList<core::TableRow>> readFirstSheet(const QString& path)
{
    // Comes before the Archive, whose constructor already calls into the library.
    if (core::Result<> loaded = unz::load(); !loaded)
        return core::fail(loaded.reason());
    Archive archive(path);
    if (!archive.isOpen())
        return core::fail(QStringLiteral("это не книга .xlsx (файл не архив zip или поврежден)"));
    const core::Result<QByteArray> workbook = requiredPart(archive, kWorkbookPart);
    if (!workbook)
        return core::fail(workbook.reason());
    const core::Result<QString> relation = firstSheetRelation(*workbook);
    if (!relation)
        return core::fail(relation.reason());
    const core::Result<QByteArray> relations = requiredPart(archive, kWorkbookRelations);
    if (!relations)
        return core::fail(relations.reason());
    const core::Result<QString> sheetPart = relationTarget(*relations, *relation);
    if (!sheetPart)
        return core::fail(sheetPart.reason());
    QStringList strings;
    // This part may be absent, as in a workbook without shared texts. The list then stays empty,
    // and a cell that refers to it is refused in sheetRows.
    const core::Result<std::optional<QByteArray>> shared = archive.part(kSharedStrings);
    if (!shared)
        return core::fail(shared.reason());
    if (*shared) {
        const core::Result<QStringList> read = sharedStrings(**shared);
        if (!read)
            return core::fail(read.reason());
        strings = *read;
    }
    const core::Result<QByteArray> sheet = requiredPart(archive, *sheetPart);
    if (!sheet)
        return core::fail(sheet.reason());
    return sheetRows(*sheet, *sheetPart, strings);
}

core::Result<QList<core::TableRow>> readTableFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return core::fail(QStringLiteral("файл не открывается: ") + file.errorString());
    if (file.size() > kFileLimit)
        return core::fail(QStringLiteral("файл больше %1 МБ").arg(kFileLimit / (1024 * 1024)));
    // peek leaves the position at the start, so readAll below still gets the whole file.
    const QByteArray start = file.peek(8);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The content decides before the suffix: a workbook named .csv is still read as a workbook.
    // The second signature is that of an archive with no entries, which readFirstSheet then
    // refuses with its own reason.
    if (start.startsWith("PK\x03\x04") || start.startsWith("PK\x05\x06"))
        return readFirstSheet(path);
    if (start.startsWith("\xD0\xCF\x11\xE0"))
        return core::fail(QStringLiteral("это книга старого формата .xls; сохраните прайс-лист как .xlsx или .csv"));
    // No zip signature was found, so a file with a workbook's suffix is refused here instead of
    // being parsed as .csv text.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        return core::fail(QStringLiteral("это не книга .xlsx (файл не архив zip или поврежден)"));
    return core::readCsvTable(file.readAll());
}

} // namespace spreadsheet
