#pragma once
// What differs between the SQL databases the objects can be kept in. The store's queries and
// schema are written once (SqlObjectStore, sqlobjectstore.h) in SQL that every such database
// runs: values bound to `?` placeholders, keys read back with INSERT … RETURNING, LIKE …
// ESCAPE, no functions of one database. What is not the same everywhere is asked of the
// dialect: the Qt SQL driver and how a connection is opened and set up, how a change begins,
// what a failure means, where the database keeps its list of tables, the schema version of
// databases written before the program kept it in its own table, the column types of
// generated keys, how the database checks itself, the index objects are found by as one
// types, and the copies of the database kept beside it. A backend is one dialect class and
// its line in dialectOf().

#include "objectstore.h"

#include "core/base/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;

namespace store {

// A statement and the values bound to its placeholders, in order.
struct Statement {
    QString sql;
    QVariantList values;
};

// What a failed statement means for the user; the store words each in Russian.
enum class Fault {
    Busy,     // another program holds the database and did not let go within the wait
    Full,     // no room left to write (the disk or the file's allowed size)
    ReadOnly, // no right to write (a read-only file, folder or file system)
    Damaged,  // the database's file is damaged or is not a database
    Io,       // the system could not read or write the file
    // A server's: out of reach or the connection lost (the next command connects anew); a
    // password wanted or refused; the login not allowed to do it (nothing changed); any other
    // failure the dialect words itself.
    NoLink,
    PasswordWanted,
    NotAllowed,
    Server,
    Other, // anything else: the number the database gave is shown
};

struct FaultOf {
    Fault fault = Fault::Other;
    QString code;        // the database's own number of the failure, shown for Other
    QString detail = {}; // for a server's faults: the reason in Russian, the server's own word in it
};

// The cause as the user reads it, in Russian ("на диске нет места для записи").
QString faultText(const FaultOf& fault);
// What a failure to connect means for the one who opens the store.
Refusal refusalOf(const FaultOf& fault);

// How many daily copies are kept: the last seven.
inline constexpr int kBackupsKept = 7;
// How long a change waits for another program writing to the database before it gives up, as
// a rule.
inline constexpr int kBusyWaitSeconds = 5;

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The Qt SQL driver ("QSQLITE", "QPSQL").
    virtual QString driver() const = 0;
    // The database as messages name it (for a file, its full path in the system's form).
    virtual QString where(const QString& database) const = 0;
    // Opens `connection`, made with driver(), to `database` with this backend's connection
    // options, making the database where there is none; the reason when it cannot be opened.
    // Nothing in the database is changed.
    virtual core::Result<> open(QSqlDatabase& connection, const QString& database) const = 0;
    // Why a database the program made before is not there any more (for a file: missing, or
    // empty), none when it is there.
    virtual std::optional<QString> missing(const QString& /*database*/) const { return std::nullopt; }

    // What a failure of `connection` means.
    virtual FaultOf faultOf(const QSqlDatabase& connection, const QSqlError& error) const = 0;
    // How long a change waits for another program's change to end before it gives up.
    virtual int busyWaitSeconds() const { return kBusyWaitSeconds; }
    // The statement that begins a change: a transaction that waits for its turn to write
    // before it reads anything, so that it never has to give up halfway.
    virtual QString beginWrite() const { return QStringLiteral("BEGIN"); }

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
    // Statements run first in the change that makes or brings up the schema (the role that
    // owns the tables, say).
    virtual QStringList schemaChangeSettings() const { return {}; }
    // Statements that give the team's users (who keep objects and documents but are not the
    // database's administrators) `privileges` ("INSERT", "INSERT, UPDATE") on `table`, run
    // with each change of the schema; none where the database has no users.
    virtual QStringList teamGrants(const QString& /*table*/, const QString& /*privileges*/) const { return {}; }
    // The channel on which the database tells every connection that the objects changed, and
    // the statement that tells it, run in each change; none where it cannot.
    virtual QString changeChannel() const { return {}; }
    virtual QString changeNotice() const { return {}; }
    // The database's product and a query of one value, its version, as a connection test shows
    // them; empty where there is nothing to ask.
    virtual QString productName() const { return {}; }
    virtual QString versionQuery() const { return {}; }

    // The column type of a key the database makes for each new row (its value read back with
    // RETURNING).
    virtual QString generatedKey() const = 0;
    // The same, never giving a key again that a deleted row had.
    virtual QString lastingKey() const { return generatedKey(); }
    // The column type of a column holding another table's key.
    virtual QString keyReference() const = 0;
    // Statements run once the rows of `table` were copied into it with their keys (a schema
    // step that makes a table anew), so that the keys it makes next come after them; none
    // where the database keeps count of the largest key itself (SQLite's AUTOINCREMENT).
    virtual QStringList keysCopied(const QString& /*table*/) const { return {}; }

    // A query whose rows are the problems the database finds in itself, a single "ok" where
    // there are none: `thorough` checks every index against its table too. Empty where the
    // database checks itself (a server).
    virtual QString integrityQuery(bool /*thorough*/) const { return {}; }
    // The log of changes kept beside the database and not yet written into it, as messages
    // name it, when it is another database's: `query` (of one value) reads one value from the
    // database with the log and another without it. None where there is no such log, where
    // it is the database's own, or where it cannot be told; nothing is changed either way.
    virtual std::optional<QString> foreignLog(const QString& /*database*/, const QString& /*query*/) const
    {
        return std::nullopt;
    }
    // Who saves through `connection`, as a version records it; empty where the database does
    // not know its users (a file on this computer).
    virtual QString author(const QSqlDatabase& /*connection*/) const { return {}; }

    // The index objects are found by, where the database has one of its own beside the
    // column of search texts: the statements that make it, the names of the tables they make
    // (listed with the schema's), and the statements that add and remove one object's search
    // text under its change order (the number of its last change, larger for a later one).
    virtual QStringList searchIndexSchema() const { return {}; }
    virtual QStringList searchIndexObjects() const { return {}; }
    virtual QList<Statement> indexSearchText(qint64 /*order*/, const QString& /*text*/) const { return {}; }
    virtual QList<Statement> unindexSearchText(qint64 /*order*/, const QString& /*text*/) const { return {}; }
    // A query of one column: the change orders of the objects (table `objects`, columns
    // `change_order` and `search_text`) whose search text contains `text` (in lower case, not
    // empty), below `before`, the largest first, at most `count` of them.
    virtual Statement matchingObjects(const QString& text, qint64 before, int count) const;

    // The copies kept beside the database, the newest first; none where the database keeps
    // no copies of its own (a server's are its administrator's).
    virtual QList<StoreBackup> backups(const QString& /*database*/) const { return {}; }
    // Makes the copy of `day` through `connection` unless it is made, and keeps the last
    // kBackupsKept. Done before the first change of each day.
    virtual core::Result<> backUp(QSqlDatabase& /*connection*/, const QString& /*database*/, QDate /*day*/) const
    {
        return {};
    }
    // Puts the copy in the database's place, the database it replaces set aside beside it
    // (its path returned; empty when there was none). No connection may be open to either.
    virtual core::Result<QString> restore(const QString& database, const StoreBackup& backup) const;
};

// The dialect of a backend by its name (kSqliteBackend, …); none for a name this program does
// not know.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend);
// The same for a location: a server's dialect knows the server, the login and its password.
std::unique_ptr<SqlDialect> dialectFor(const StoreLocation& location);

} // namespace store
