#include "objectstore.h"

#include "postgresdialect.h"
#include "sqlitedialect.h"
#include "sqlobjectstore.h"

namespace store {

// The backends the program knows, a line each.
std::unique_ptr<SqlDialect> dialectOf(const QString& backend)
{
    if (backend == QString::fromUtf16(kSqliteBackend))
        return std::make_unique<SqliteDialect>();
    if (backend == QString::fromUtf16(kPostgresBackend))
        return std::make_unique<PostgresDialect>();
    return nullptr;
}

core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, FailureKind* kind)
{
    core::Result<std::unique_ptr<SqlObjectStore>> opened = SqlObjectStore::open(location, kind);
    if (!opened)
        return core::fail(opened.reason());
    return std::unique_ptr<ObjectStore>(std::move(opened).value());
}

} // namespace store
