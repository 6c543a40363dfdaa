#pragma once
// The maker's fixed texts (slogan, web address, product descriptions, factory and contact
// texts, the questionnaires' fax and e-mail), kept as UTF-8 files in resources/texts.

#include <QString>

namespace core {

// The text resources/texts/<key>.txt without its final line break; empty if missing.
QString makerText(const QString& key);

} // namespace core
