#pragma once
// The maker's fixed texts (slogan, web address, product descriptions, factory and contact
// texts, the questionnaires' fax and e-mail), kept as UTF-8 files in resources/texts.

#include <QString>
#include <QStringList>

namespace core {

// The text resources/texts/<key>.txt without its final line break; empty if missing.
QString makerText(const QString& key);

// The heading of the sales department for the home market in the contacts text.
inline const char16_t* const kSalesDepartment = u"Отдел продаж (внутренний рынок)";

// The lines of a group of the contacts text (the contacts window's left part: a heading, its
// lines, an empty line between groups) whose heading starts with `heading`, the heading left
// out; none where there is no such group.
QStringList makerContactGroup(const QString& heading);

} // namespace core
