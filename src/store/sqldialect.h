#pragma once
// What differs between the SQL databases the objects can be kept in. The store's queries and
// schema are written once (SqlObjectStore, sqlobjectstore.h) in SQL that every such database
// runs: values bound to `?` placeholders, keys read back with INSERT … RETURNING, LIKE …
// ESCAPE, no functions of one database. What is not the same everywhere is asked of the
// dialect: the Qt SQL driver and how a connection is opened and set up, where the database
// keeps its list of tables, the schema version of databases written before the program kept
// it in its own table, and the column types of generated keys. A backend is one dialect
// class and its line in dialectOf().

#include "core/base/result.h"
#include "store/objectstore.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSqlDatabase;
class QSqlError;

namespace store {

// A failure of the database as the dialect reads it: what it was, and its reason as the user
// reads it.
struct SqlProblem {
    FailureKind kind = FailureKind::Other;
    QString reason;
};

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The Qt SQL driver ("QSQLITE", "QPSQL").
    virtual QString driver() const = 0;
    // The database as messages name it (for a file, its full path in the system's form; on a
    // server, the login, the server and the database); never the password.
    virtual QString where(const StoreLocation& location) const = 0;
    // Opens `connection`, made with driver(), to the database of `location` with this
    // backend's connection options; the problem when it cannot be opened. Nothing in the
    // database is changed.
    virtual core::Result<> open(QSqlDatabase& connection, const StoreLocation& location, SqlProblem* problem) const = 0;
    // What a failed statement's error was; the driver's text for a dialect that knows no
    // better.
    virtual SqlProblem problemOf(const QSqlError& error) const;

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
    // Statements run first in the transaction that makes or brings up the schema (the role
    // that owns the tables, say).
    virtual QStringList schemaChangeSettings() const { return {}; }
    // Statements that give the team's users (who keep objects and documents but are not the
    // database's administrators) `privileges` ("INSERT", "INSERT, UPDATE") on `table`, run
    // with each change of the schema; none where the database has no users.
    virtual QStringList teamGrants(const QString& table, const QString& privileges) const
    {
        static_cast<void>(table);
        static_cast<void>(privileges);
        return {};
    }
    // Indexes of the database's own kind that make finding objects fast (run with each change
    // of the schema, made only when missing), and their names, which the list of the
    // database's tables then holds beside the program's.
    virtual QStringList searchIndexes() const { return {}; }
    virtual QStringList searchIndexNames() const { return {}; }
    // The channel on which the database tells every connection that the objects changed, and
    // the statement that tells it, run in each changing transaction; none where it cannot.
    virtual QString changeChannel() const { return {}; }
    virtual QString changeNotice() const { return {}; }

    // The database's product and a query of one value, its version, as a connection test shows
    // them; empty where there is nothing to ask.
    virtual QString productName() const { return {}; }
    virtual QString versionQuery() const { return {}; }

    // The column type of a key the database makes for each new row (its value read back with
    // RETURNING).
    virtual QString generatedKey() const = 0;
    // The column type of a column holding another table's key.
    virtual QString keyReference() const = 0;
};

// The dialect of a backend by its name (kSqliteBackend, …); none for a name this program does
// not know.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend);

} // namespace store
