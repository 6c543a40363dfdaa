#pragma once
// The objects in an SQLite file: the connection waits for another copy of the program writing
// at the same moment, keeps its log ahead of the file (write-ahead log), checks references;
// the file of release 2.03 kept its schema version in the file's header (PRAGMA user_version),
// and every later version is marked there too, so that release 2.03 refuses a newer file.

#include "sqldialect.h"

namespace store {

class SqliteDialect : public SqlDialect {
public:
    QString driver() const override;
    QString where(const StoreLocation& location) const override;
    // Makes the file's folder when there is none; a path that is not a file is refused.
    core::Result<> open(QSqlDatabase& connection, const StoreLocation& location, SqlProblem* problem) const override;
    QString schemaObjectsQuery() const override;
    QString earlierVersionQuery() const override;
    QStringList versionMarks(int version) const override;
    QStringList connectionSettings() const override;
    QString generatedKey() const override;
    QString keyReference() const override;
};

} // namespace store
