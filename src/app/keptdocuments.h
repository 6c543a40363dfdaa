#pragma once
// Kept documents as the objects database stores them: the one place where a document of the
// core's kept format becomes the content the store keeps (store::DocumentContent) and back,
// and where documents written by release 2.03 (format 0: the windows' control states under
// their object names) are read, through the windows' control tables. Reading changes nothing:
// a document of format 0 is turned into the kept format in memory only.

#include "core/base/result.h"
#include "core/documents/keptdocument.h"
#include "store/objectstore.h"

#include <QString>

namespace app {

// Where format 0 kept each input: the controls of the windows' control tables
// (selectioncontrols.h, teocontrols.h, questionnairecontrols.h).
const core::KeptFormat0& keptFormat0();

// The kept document a stored version holds, every field checked; or why it is damaged.
core::Result<core::KeptDocument> keptOf(const store::DocumentContent& content);
// What the store keeps of a kept document.
store::DocumentContent storedOf(const core::KeptDocument& document);

// How a message names a stored document: «its title» (its own, which the user gave it, else
// its version's), or its number.
QString nameOf(const store::DocumentVersion& document);
QString nameOf(const store::DocumentSummary& document);

} // namespace app
