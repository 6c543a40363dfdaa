#include "spreadsheet.h"

namespace spreadsheet {

// Placeholder until the writer lands.
ShowResult ShowSpreadsheet(const core::ReportSheet&)
{
    return {false, {}, QStringLiteral("Вывод в электронную таблицу пока не реализован.")};
}

void ReleaseSpreadsheet() {}

QString writeXlsx(const core::ReportSheet&, const QString&)
{
    return QStringLiteral("not implemented");
}

void setOpener(Opener) {}
void setOutputDirForTesting(const QString&) {}

} // namespace spreadsheet
