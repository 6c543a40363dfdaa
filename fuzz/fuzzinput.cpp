/*
 * Stops the process with a printed reason when a checked property fails, and spots formatted lines
 * containing upper-case NAN or INF.
 */
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s\n%s\n", what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

bool showsNonFinite(const QString& line)
{
    return line.contains(QLatin1String("NAN")) || line.contains(QLatin1String("INF"));
}

} // namespace fuzz
