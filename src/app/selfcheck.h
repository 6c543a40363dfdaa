#pragma once
// The check of an installation: `podbor --self-check FOLDER`. It is in no menu; it tells
// whether an installed program finds everything it loads while it runs rather than at start
// (the platform plugin, the windows' font, Qt's Russian texts, the workbook library, the
// archive library that reads workbooks, the desktop's opener, the database driver), so that a
// package that lacks one of them fails on the spot and not in front of a user. It starts the
// program as a user does, writes a selection report into FOLDER, reads it back as a price list
// is read, writes it as a PDF, and creates (or opens) an objects database there, keeps an
// object in it and reads it back, one line a step on the output.

#include <QStringList>

#include <optional>

class QString;
class QTextStream;

namespace app {

inline constexpr char kSelfCheckOption[] = "--self-check";

// The files the check writes into its folder, and the settings the program it starts reads
// there instead of the user's.
inline constexpr char kSelfCheckWorkbook[] = "podbor-check.xlsx";
inline constexpr char kSelfCheckPdf[] = "podbor-check.pdf";
inline constexpr char kSelfCheckSettings[] = "podbor-check.conf";

// Runs every step, a failed one too, and writes what each did to `out`: 0 when every step
// passed, else 1. A QApplication must exist.
int runSelfCheck(const QString& folder, QTextStream& out);

// The exit code of the check when the program's arguments ask for it (2, with the usage, when
// the folder is missing); none when they do not.
std::optional<int> selfCheckIfAsked(const QStringList& arguments, QTextStream& out);

} // namespace app
