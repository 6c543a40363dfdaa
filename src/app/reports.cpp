#include "reports.h"

#include "messages.h"

#include "core/result.h"
#include "spreadsheet/spreadsheet.h"

namespace app {

bool presentReport(QWidget* parent, const core::ReportSheet& sheet)
{
    const core::Result<QString> shown = spreadsheet::ShowSpreadsheet(sheet);
    if (!shown)
        ShowMessage(parent, shown.reason(), MessageKind::Critical);
    return shown.ok();
}

} // namespace app
