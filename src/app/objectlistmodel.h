#pragma once
// The list of the objects window: the objects found by the search, the last changed first,
// read from the database a page at a time as the list shows them (the view asks for more as
// it is scrolled down), so that neither the opening of the window nor a keystroke in its
// search costs more at 100 000 objects than at ten.

#include "store/objectstore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

namespace app {

// A moment as the objects window and its lists show it ("05.03.2024 09:07").
QString momentText(const QDateTime& moment);

class ObjectListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns: name, address, customer, when it was last changed.
    enum Column { Name, Address, Customer, Changed, ColumnCount };
    // How many objects are read at a time: more than a list shows at once.
    static constexpr int kPage = 100;

    explicit ObjectListModel(QObject* parent = nullptr);

    // Lists the objects of `objects` (none for no database) whose texts hold `search`, from
    // the first page on; the reason when they cannot be read (the list is then empty).
    core::Result<> show(store::ObjectStore* objects, const QString& search);
    // The list read again from the first page, as it was shown (after a change).
    core::Result<> refresh() { return show(m_objects, m_search); }

    // The object of a row, 0 for none; the row of an object among those read so far, -1 when
    // it is not (yet) read.
    qint64 objectAt(int row) const;
    int rowOf(qint64 object) const;
    // Reads pages until the object is among the rows read or there are no more; its row, -1
    // when the search does not find it.
    int readUpTo(qint64 object);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // The reason the last page could not be read, once (empty when it was read).
    QString takeFailure();

private:
    // The next page; none (the reason kept) when it cannot be read.
    std::optional<store::ObjectPage> nextPage();

    store::ObjectStore* m_objects = nullptr;
    QString m_search;
    QList<store::ObjectRecord> m_rows;
    qint64 m_next = 0;
    bool m_more = false;
    QString m_failure;
};

} // namespace app
