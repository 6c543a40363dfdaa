#pragma once
// The commercial proposal of a customer object, from its kept documents: the cover, then each
// document on the sheet its own report makes, worked out afresh from its kept inputs (the
// sizings sized, the studies calculated) as their windows would.

#include "core/report/reportsheet.h"
#include "store/objectstore.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

namespace app {

// How a study's lines are shown (and so exported) by the feasibility window: one entry per
// displayed line.
using LineWrap = std::function<QStringList(const QStringList& lines)>;

QList<core::ReportSheet> proposalSheets(const store::ObjectRecord& object,
                                        const QList<store::DocumentVersion>& documents, const QDateTime& moment,
                                        const LineWrap& wrapStudy = {});

} // namespace app
