/*
 * Loads minizip at run time and fills the table of function pointers that the forwarding templates
 * of unz.h call through; those pointers are null until load() has succeeded.
 */
#include "unz.h"

#include "loadedlibrary.h"

#include <QString>

namespace spreadsheet::unz {

namespace {

Functions g_functions;

core::Result<> loadOnce()
{
    static QLibrary library;
    const QString what = QStringLiteral("чтения архивов zip");
    if (core::Result<> loaded = loadLibrary(library, QStringLiteral(PODBOR_MINIZIP_FILE), what); !loaded)
        return loaded;
    // Filled locally and copied to g_functions only once all names are resolved, so a failure
    // leaves no half-filled table.
    Functions loaded;
#define PODBOR_UNZ_RESOLVE(name)                                                                                       \
    if (core::Result<> found = resolveFunction(library, #name, loaded.name, what); !found)                             \
        return found;
    PODBOR_UNZ_FUNCTIONS(PODBOR_UNZ_RESOLVE)
#undef PODBOR_UNZ_RESOLVE
    g_functions = loaded;
    return {};
}

} // namespace

core::Result<> load()
{
    return loadedOnce([] { return loadOnce(); });
}

const Functions& functions()
{
    return g_functions;
}

} // namespace spreadsheet::unz
