/*
 * Maps document kinds to the names they are kept under and back, and orders listed documents by
 * kind, then title, then number. The ordering starts from kept names, so a name that maps to no
 * kind still gets a place.
 */
#include "core/documents/documentkind.h"

#include <QLocale>

#include <iterator>

namespace core {

namespace {
// documentKindOf searches only this list, so a new kind needs its entry here.
constexpr DocumentKind kKinds[] = {DocumentKind::Selection, DocumentKind::Questionnaire, DocumentKind::Feasibility,
                                   DocumentKind::Proposal};

// Where a kind stands in the list: the kinds in their order, any other after them.
int placeOf(const QString& kind)
{
    const std::optional<DocumentKind> known = documentKindOf(kind);
    // The enumerator's own value is the place, so the enum's order is the list's order; an unknown
    // name gets 4, after Proposal's 3.
    return known ? int(*known) : int(std::size(kKinds));
}
} // namespace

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
    for (DocumentKind kind : kKinds)
        if (documentKindName(kind) == name)
            return kind;
    return std::nullopt;
}

DocumentListOrder::DocumentListOrder() : m_titles(QLocale(QLocale::Russian, QLocale::Russia))
{
    m_titles.setCaseSensitivity(Qt::CaseInsensitive);
    m_titles.setNumericMode(true);
}

bool DocumentListOrder::operator()(const ListedDocument& a, const ListedDocument& b) const
{
    if (const int kinds = placeOf(a.kind) - placeOf(b.kind); kinds != 0)
        return kinds < 0;
    if (const int titles = m_titles.compare(a.title.trimmed(), b.title.trimmed()); titles != 0)
        return titles < 0;
    return a.number < b.number;
}

} // namespace core
