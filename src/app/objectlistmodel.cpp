/*
 * Feeds the objects list from the database in pages of kPage rows. show() starts a search over and
 * reads its first page; the view then draws further pages through canFetchMore() and fetchMore(),
 * and both ways read through nextPage(). m_next holds where the next page starts, m_more whether
 * there is one, and a failed read stops the paging and leaves its reason for takeFailure().
 */
#include "objectlistmodel.h"

#include "core/base/clock.h"

#include <utility>

namespace app {

QString momentText(const QDateTime& moment)
{
    return core::shortDate(moment.date()) + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm"));
}

ObjectListModel::ObjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

core::Result<> ObjectListModel::show(store::ObjectStore* objects, const QString& search)
{
    // The reset encloses the change of search and the first read, so a view never sees rows of the
    // old search beside the new state.
    beginResetModel();
    m_objects = objects;
    m_search = search;
    m_rows.clear();
    m_next = 0;
    m_more = objects != nullptr;
    m_failure.clear();
    bool read = true;
    if (m_more) {
        const std::optional<store::ObjectPage> page = nextPage();
        read = page.has_value();
        if (page)
            m_rows = page->objects;
    }
    endResetModel();
    if (!read)
        return core::fail(takeFailure());
    return {};
}

std::optional<store::ObjectPage> ObjectListModel::nextPage()
{
    // The rows are left alone here: the callers add them inside the model's own notifications.
    core::Result<store::ObjectPage> page = m_objects->findObjects(m_search, m_next, kPage);
    if (!page) {
        // Without this a view would ask for the failing page again and again, and readUpTo() would
        // not end.
        m_more = false;
        m_failure = page.reason();
        return std::nullopt;
    }
    m_next = page->next;
    // A next position of 0 marks the last page.
    m_more = page->next != 0;
    return std::move(page).value();
}

qint64 ObjectListModel::objectAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

int ObjectListModel::rowOf(qint64 object) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].id == object)
            return row;
    return -1;
}

int ObjectListModel::readUpTo(qint64 object)
{
    int row = rowOf(object);
    while (row < 0 && canFetchMore()) {
        const int from = int(m_rows.size());
        fetchMore();
        // Only the rows just added are searched. With 250 objects found and the wanted one at row
        // 230, rowOf() looks through 0 to 99, then this loop through 100 to 199 and from 200 on.
        for (int at = from; at < m_rows.size() && row < 0; ++at)
            if (m_rows[at].id == object)
                row = at;
    }
    return row;
}

int ObjectListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ObjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const store::ObjectRecord& object = m_rows[index.row()];
    if (role == Qt::UserRole)
        return object.id;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return object.fields.name;
    case Address:
        return object.fields.address;
    case Customer:
        return object.fields.customer;
    case Changed:
        return momentText(object.changed);
    default:
        return {};
    }
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Name:
        return QStringLiteral("Объект");
    case Address:
        return QStringLiteral("Адрес");
    case Customer:
        return QStringLiteral("Заказчик");
    case Changed:
        return QStringLiteral("Изменен");
    default:
        return {};
    }
}

bool ObjectListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void ObjectListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const std::optional<store::ObjectPage> page = nextPage();
    if (!page || page->objects.isEmpty())
        return;
    // The last row is inclusive: 100 rows and a page of 50 announce 100 to 149. An empty page has
    // left above, as it would give a last row before the first.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page->objects.size() - 1));
    m_rows.append(page->objects);
    endInsertRows();
}

QString ObjectListModel::takeFailure()
{
    return std::exchange(m_failure, QString());
}

} // namespace app
