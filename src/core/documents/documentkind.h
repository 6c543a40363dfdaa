#pragma once
// The kinds of document a customer object keeps, and the names they are kept under.

#include <QString>

#include <optional>

namespace core {

enum class DocumentKind { Selection, Questionnaire, Feasibility, Proposal };

// The name a kind is kept under ("selection", "questionnaire", "feasibility", "proposal").
QString documentKindName(DocumentKind kind);
// The kind kept under a name; none for a name this program does not know.
std::optional<DocumentKind> documentKindOf(const QString& name);

} // namespace core
