/*
 * Loads a library by its given path, then by bare file name through the system's search.
 */
#include "loadedlibrary.h"

#include <QFileInfo>

namespace spreadsheet {

core::Result<> loadLibrary(QLibrary& library, const QString& file, const QString& what)
{
    library.setFileName(file);
    if (library.load())
        return {};
    // Read now, because the second attempt would replace the first one's reason.
    const QString reason = library.errorString();
    library.setFileName(QFileInfo(file).fileName());
    if (!library.load())
        return core::fail(QStringLiteral("не удалось загрузить библиотеку %1: %2").arg(what, reason));
    return {};
}

} // namespace spreadsheet
