/*
 * Shows the stored price list in a read-only table and replaces it with one read from a chosen
 * file. FormShow() and a successful import both end in showList(), which redraws the caption and
 * the rows from one core::PriceList. An import goes from file to table rows, from rows to price
 * entries, and from entries to the store; the store is written in the last of these steps, so a
 * refusal earlier leaves both the stored list and the table as they were.
 */
#include "PriceList.h"

#include "clientarea.h"
#include "controls.h"
#include "interaction.h"
#include "keyboard.h"
#include "messages.h"
#include "objectslibrary.h"

#include "core/base/clock.h"
#include "spreadsheet/tableread.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
// The rows that could not be read that a question lists; the others it counts.
constexpr int kListedUnreadRows = 15;

// %1: the file's name, %2: why.
const char16_t* const kNotImportedMessage = u"Прайс-лист «%1» не загружен: %2.";
// %1: the file's name, %2: the rows, %3: the prices read.
const char16_t* const kUnreadRowsQuestion =
    u"В файле «%1» не прочитаны строки:\n%2\n\nЗагрузить остальные позиции (%3)? Иначе прайс-лист не изменится.";
// %1: the file's name, %2: the prices.
const char16_t* const kImportedMessage = u"Прайс-лист «%1» загружен: позиций %2.";

// Version 0 is taken to mean that no list has been loaded, and the other fields are then not
// looked at.
QString listCaption(const core::PriceList& list)
{
    if (list.version == 0)
        return QStringLiteral("Прайс-лист не загружен: в коммерческих предложениях цены по запросу.");
    return QStringLiteral("Прайс-лист от %1 %2, файл «%3», позиций: %4")
        .arg(core::shortDate(list.imported.date()), list.imported.time().toString(QStringLiteral("HH:mm")),
             list.fileName)
        .arg(list.entries.size());
}

// Gives one line per unread row up to kListedUnreadRows, then a line with the count of the rest:
// 20 unread rows give 15 lines and «и еще строк: 5», while exactly 15 give no closing line.
QString unreadRows(const QList<core::UnreadRow>& rows)
{
    QStringList lines;
    for (const core::UnreadRow& row : rows.mid(0, kListedUnreadRows))
        lines << QStringLiteral("строка %1: %2").arg(row.number).arg(row.reason);
    if (rows.size() > kListedUnreadRows)
        lines << QStringLiteral("и еще строк: %1").arg(rows.size() - kListedUnreadRows);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The library is kept as a plain pointer and not owned, so it must outlive the window.
TPriceListForm::TPriceListForm(app::ObjectsLibrary* library) : m_library(library)
{
    setObjectName(QStringLiteral("PriceListForm"));
    setWindowTitle(QStringLiteral("Прайс-лист"));
    app::applyWindowFont(this);

    PriceTable = new QTableWidget(0, 3);
    PriceTable->setObjectName(QStringLiteral("PriceTable"));
    PriceTable->setHorizontalHeaderLabels(
        {QStringLiteral("Обозначение"), QStringLiteral("Цена без НДС, руб."), QStringLiteral("Ед.")});
    PriceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PriceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PriceTable->verticalHeader()->setVisible(false);
    // Tab moves on to the next control instead of walking through the cells.
    PriceTable->setTabKeyNavigation(false);
    // The designation takes the width that the other two columns leave, as they are sized to their
    // contents.
    PriceTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    PriceTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    PriceTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    LabelPriceListDate = new QLabel;
    LabelPriceListDate->setObjectName(QStringLiteral("LabelPriceListDate"));
    LabelPriceListDate->setWordWrap(true);
    LabelPriceListDate->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ButtonImportPrices = app::makeButton(QStringLiteral("ButtonImportPrices"), QStringLiteral("Импорт прайс-листа…"));
    ButtonExit = app::makeButton(QStringLiteral("ButtonExit"), QStringLiteral("Выход"));
    ButtonExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonImportPrices);
    buttons->addStretch();
    buttons->addWidget(ButtonExit);
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(LabelPriceListDate);
    column->addWidget(PriceTable, 1);
    column->addLayout(buttons);
    setCentralWidget(central);

    connect(ButtonImportPrices, &QPushButton::clicked, this, &TPriceListForm::ButtonImportPricesClick);
    connect(ButtonExit, &QPushButton::clicked, this, &QWidget::close);
    app::setUpClientArea(this, QSize(kClientWidth, kClientHeight), app::Border::Resizable);
    app::setUpKeyboard(this);
}

TPriceListForm::~TPriceListForm() = default;

// The table is redrawn on every path: without a store, or after a failed read, it becomes empty,
// so prices from an earlier showing are not left standing as if they were current.
void TPriceListForm::FormShow()
{
    store::ObjectStore* objects = m_library->store(this);
    if (!objects) {
        showList({});
        return;
    }
    const core::Result<core::PriceList> list = objects->priceList();
    if (!list)
        app::showMessage(this, list.reason(), app::MessageKind::Critical);
    showList(list ? *list : core::PriceList{});
}

void TPriceListForm::showList(const core::PriceList& list)
{
    LabelPriceListDate->setText(listCaption(list));
    // Going through zero rows deletes the items of the previous list, which the table owns, and
    // drops the selection with them.
    PriceTable->setRowCount(0);
    PriceTable->setRowCount(int(list.entries.size()));
    for (int row = 0; row < list.entries.size(); ++row) {
        const core::PriceEntry& entry = list.entries[row];
        auto* price = new QTableWidgetItem(core::formatMoney(entry.price));
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PriceTable->setItem(row, 0, new QTableWidgetItem(entry.designation));
        PriceTable->setItem(row, 1, price);
        PriceTable->setItem(row, 2, new QTableWidgetItem(entry.unit));
    }
}

// Each early return below happens before importPriceList() has succeeded, and none of them touches
// the table. Cancelling the file dialog or declining the question about unread rows ends the
// import without a message.
void TPriceListForm::ButtonImportPricesClick()
{
    const QString path = app::chooseFile(
        this,
        {false,
         m_lastFile,
         {QStringLiteral("Прайс-лист (*.xlsx *.csv)"), QStringLiteral("Книга Excel (*.xlsx)"),
          QStringLiteral("Файл CSV (*.csv)"), QStringLiteral("Все файлы (*)")},
         {}});
    if (path.isEmpty())
        return;
    // Remembered before the file is read, so the next dialog is given this path even when the file
    // turns out to be refused.
    m_lastFile = path;
    store::ObjectStore* objects = m_library->store(this);
    if (!objects)
        return;
    // The name without its folder appears in the messages and is also what the store receives with
    // the entries.
    const QString name = QFileInfo(path).fileName();
    // Holds `name` by reference, so it must not be kept beyond this call.
    const auto refuse = [this, &name](const QString& reason) {
        app::showMessage(this, QString::fromUtf16(kNotImportedMessage).arg(name, reason), app::MessageKind::Critical);
    };
    // Reading has two stages that can each refuse the whole file: first the file into rows, then
    // the rows into prices. Single rows that fail in the second stage do not refuse it; they are
    // collected in `unread` for the question below.
    const core::Result<QList<core::TableRow>> rows = spreadsheet::readTableFile(path);
    if (!rows) {
        refuse(rows.reason());
        return;
    }
    const core::Result<core::PriceTable> table = core::readPriceTable(*rows);
    if (!table) {
        refuse(table.reason());
        return;
    }
    // The question appears only when some rows were unread. With 200 prices read and 3 rows unread
    // it lists the 3 and offers to load the 200.
    if (!table->unread.isEmpty()
        && !app::askYesNo(
            this,
            QString::fromUtf16(kUnreadRowsQuestion).arg(name, unreadRows(table->unread)).arg(table->entries.size())))
        return;
    const core::Result<core::PriceList> imported = objects->importPriceList(name, table->entries);
    if (!imported) {
        app::showMessage(this, imported.reason(), app::MessageKind::Critical);
        return;
    }
    // Shows the list the store returned, not the entries read from the file, so the caption has
    // the version and import time as stored.
    showList(*imported);
    app::showMessage(this, QString::fromUtf16(kImportedMessage).arg(name).arg(imported->entries.size()));
}
