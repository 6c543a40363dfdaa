#include "sqldialect.h"

#include <QSqlError>

namespace store {

SqlProblem SqlDialect::problemOf(const QSqlError& error) const
{
    return {FailureKind::Other, error.text()};
}

} // namespace store
