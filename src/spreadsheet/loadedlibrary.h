#pragma once
// A library the program loads the first time it needs it rather than with the program (the
// workbook writer, lxw.h; the archive reader of workbooks read, unz.h): where the build found
// it, else wherever the system's loader finds a library of its name, never unloaded.

#include "core/base/result.h"

#include <QLibrary>
#include <QString>

#include <mutex>

namespace spreadsheet {

// Loads `library` from `file`; the reason, naming what the library is for (`what`: "записи
// книг"), when it cannot be loaded.
core::Result<> loadLibrary(QLibrary& library, const QString& file, const QString& what);

// Finds the function `name` in the loaded library; the reason, naming what the library is for,
// when it has none.
template <class Function>
core::Result<> resolveFunction(QLibrary& library, const char* name, Function& function, const QString& what)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        return core::fail(QStringLiteral("в библиотеке %1 нет функции %2").arg(what, QLatin1String(name)));
    return {};
}

// What `load` gave the first time it ran, whoever asks and how often: the loading of one library.
// Each library's call passes a lambda of its own (a type of its own, and so a loading of its
// own).
template <class Load>
core::Result<> loadedOnce(Load load)
{
    static std::once_flag once;
    static core::Result<> loaded;
    std::call_once(once, [&load] { loaded = load(); });
    return loaded;
}

} // namespace spreadsheet
