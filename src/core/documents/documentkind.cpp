#include "core/documents/documentkind.h"

namespace core {

QString documentKindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Selection:
        return QStringLiteral("selection");
    case DocumentKind::Questionnaire:
        return QStringLiteral("questionnaire");
    case DocumentKind::Feasibility:
        return QStringLiteral("feasibility");
    case DocumentKind::Proposal:
        return QStringLiteral("proposal");
    }
    return {};
}

std::optional<DocumentKind> documentKindOf(const QString& name)
{
    for (DocumentKind kind :
         {DocumentKind::Selection, DocumentKind::Questionnaire, DocumentKind::Feasibility, DocumentKind::Proposal})
        if (documentKindName(kind) == name)
            return kind;
    return std::nullopt;
}

} // namespace core
