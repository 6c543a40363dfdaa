#pragma once
// The kinds of document a customer object keeps, the names they are kept under, and the order
// an object's documents are listed in.

#include <QCollator>
#include <QString>

#include <optional>

namespace core {

enum class DocumentKind { Selection, Questionnaire, Feasibility, Proposal };

// The name a kind is kept under ("selection", "questionnaire", "feasibility", "proposal").
QString documentKindName(DocumentKind kind);
// The kind kept under a name; none for a name this program does not know.
std::optional<DocumentKind> documentKindOf(const QString& name);

// A document as a list of an object's documents orders it: the name of its kind, its title
// and its number.
struct ListedDocument {
    QString kind;
    QString title;
    qint64 number = 0;
};

// The order of an object's documents: by kind (sizings, questionnaires, studies, then the
// kinds that come after them, each in its place; a kind this program does not know last), then
// by title as a Russian reader sorts (case aside, numbers by their value: "Школа № 5" before
// "Школа № 12"), then the first made first, so that a document keeps its place whenever a
// version is saved.
class DocumentListOrder {
public:
    DocumentListOrder();
    bool operator()(const ListedDocument& a, const ListedDocument& b) const;

private:
    QCollator m_titles;
};

} // namespace core
