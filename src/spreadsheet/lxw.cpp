#include "lxw.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <mutex>

namespace spreadsheet::lxw {

namespace {

Functions g_functions;

core::Result<> loadOnce()
{
    // Never unloaded: the library stays for the rest of the run once a report was written.
    // Where the build found it, else wherever the system's loader finds a library of its name.
    static QLibrary library(QStringLiteral(PODBOR_XLSXWRITER_FILE));
    if (!library.load()) {
        const QString reason = library.errorString();
        library.setFileName(QFileInfo(QStringLiteral(PODBOR_XLSXWRITER_FILE)).fileName());
        if (!library.load())
            return core::fail(QStringLiteral("не удалось загрузить библиотеку записи книг: %1").arg(reason));
    }
    Functions loaded;
#define PODBOR_LXW_RESOLVE(name)                                                                                       \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(library.resolve(#name));                                     \
    if (!loaded.name)                                                                                                  \
        return core::fail(QStringLiteral("в библиотеке записи книг нет функции %1").arg(QLatin1String(#name)));
    PODBOR_LXW_FUNCTIONS(PODBOR_LXW_RESOLVE)
#undef PODBOR_LXW_RESOLVE
    g_functions = loaded;
    return {};
}

} // namespace

core::Result<> load()
{
    static std::once_flag once;
    static core::Result<> loaded;
    std::call_once(once, [] { loaded = loadOnce(); });
    return loaded;
}

const Functions& functions()
{
    return g_functions;
}

} // namespace spreadsheet::lxw
