#include "lxw.h"

#include "loadedlibrary.h"

#include <QString>

namespace spreadsheet::lxw {

namespace {

Functions g_functions;

core::Result<> loadOnce()
{
    // Never unloaded: the library stays for the rest of the run once a report was written.
    static QLibrary library;
    const QString what = QStringLiteral("записи книг");
    if (core::Result<> loaded = loadLibrary(library, QStringLiteral(PODBOR_XLSXWRITER_FILE), what); !loaded)
        return loaded;
    Functions loaded;
#define PODBOR_LXW_RESOLVE(name)                                                                                       \
    if (core::Result<> found = resolveFunction(library, #name, loaded.name, what); !found)                             \
        return found;
    PODBOR_LXW_FUNCTIONS(PODBOR_LXW_RESOLVE)
#undef PODBOR_LXW_RESOLVE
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

} // namespace spreadsheet::lxw
