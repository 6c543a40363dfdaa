#pragma once
// What differs between the SQL databases the objects can be kept in. The store's queries and
// schema are written once (SqlObjectStore, sqlobjectstore.h) in SQL that every such database
// runs: values bound to `?` placeholders, keys read back with INSERT … RETURNING, LIKE …
// ESCAPE, no functions of one database. What is not the same everywhere is asked of the
// dialect: the Qt SQL driver and how a connection is opened and set up, where the database
// keeps its list of tables, the schema version of databases written before the program kept
// it in its own table, and the column types of generated keys and of 64-bit numbers. A backend is one dialect
// class and its line in dialectOf().

#include "core/base/result.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSqlDatabase;

namespace store {

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The Qt SQL driver ("QSQLITE").
    virtual QString driver() const = 0;
    // The database as messages name it (for a file, its full path in the system's form).
    virtual QString where(const QString& database) const = 0;
    // Opens `connection`, made with driver(), to `database` with this backend's connection
    // options; the reason when it cannot be opened. Nothing in the database is changed.
    virtual core::Result<> open(QSqlDatabase& connection, const QString& database) const = 0;

    // A query of one column: the name of every table, index and view in the database, the
    // database's own left out.
    virtual QString schemaObjectsQuery() const = 0;
    // A query of one value: the schema version of a database written before the version was
    // kept in the program's table (0 for none); empty where there were no such databases.
    virtual QString earlierVersionQuery() const { return {}; }
    // Statements that also mark the database with `version` where earlier programs of this
    // backend read it, run with the change of the version table.
    virtual QStringList versionMarks(int /*version*/) const { return {}; }
    // Statements run on each connection before its first change, once the database is known
    // to be the program's.
    virtual QStringList connectionSettings() const { return {}; }

    // The column type of a key the database makes for each new row (its value read back with
    // RETURNING).
    virtual QString generatedKey() const = 0;
    // The column type of a column holding another table's key.
    virtual QString keyReference() const = 0;
    // The column type of a whole number of 64 bits (an amount of money in kopecks).
    virtual QString bigInteger() const = 0;
};

// The dialect of a backend by its name (kSqliteBackend, …); none for a name this program does
// not know.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend);

} // namespace store
