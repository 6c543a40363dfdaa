// Time per workbook of the largest report (about 60 rows of merged, aligned, bold text):
// through the report sheet and its writer, and the same cells written with libxlsxwriter
// directly, so the cost of the model shows as a ratio.

#include "core/report/reportsheet.h"
#include "spreadsheet/spreadsheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

// Shared by the sheet built through the model and the one written directly, so the two workbooks
// keep the same number of rows and their times stay comparable.
constexpr int kRows = 60;

QString lineText(int i)
{
    return QStringLiteral("- Годовая экономия тепловой энергии на отопление, строка %1: 1234,56 Гкал").arg(i);
}

// Rows count from 1 here and from 0 in BM_LibxlsxwriterDirect: the last centred row is i = 4 here
// and i = 3 there. A change to the cells, merges or alignment has to be made in both places, or
// the ratio compares different sheets.
core::ReportSheet buildSheet()
{
    core::ReportSheet s = core::OpenReportSheet();
    s.SetSheetName(QStringLiteral("ТЭОг. Город  ул. Улица д. 10"));
    core::setSheetDefaults(s);
    for (int i = 1; i <= kRows; ++i) {
        const QString row = QString::number(i);
        s.SetCellText(QStringLiteral("A") + row, lineText(i));
        s.MergeRange(QStringLiteral("A%1:E%1").arg(i));
        s.AlignRange(QStringLiteral("A%1:E%1").arg(i), i <= 4 ? core::HAlign::Center : core::HAlign::Left);
    }
    return s;
}

// The directory is made on the first call and removed with its files when the program exits
// normally.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_BuildSheet(benchmark::State& state)
{
    for (auto _ : state) {
        core::ReportSheet s = buildSheet();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BuildSheet)->Unit(benchmark::kMicrosecond);

// The sheet is built inside the timed loop, so this time includes what BM_BuildSheet measures
// alone.
void BM_ModelAndWriter(benchmark::State& state)
{
    const QString path = scratch().filePath(QStringLiteral("model.xlsx"));
    for (auto _ : state) {
        const core::Result<> written = spreadsheet::writeXlsx(buildSheet(), path);
        if (!written) {
            state.SkipWithError(qPrintable(written.reason()));
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}
BENCHMARK(BM_ModelAndWriter)->Unit(benchmark::kMillisecond);

void BM_LibxlsxwriterDirect(benchmark::State& state)
{
    // Path, texts and sheet name are encoded once, outside the timed loop; the arrays must outlive
    // it, as the library is given pointers into them.
    const QByteArray path = QFile::encodeName(scratch().filePath(QStringLiteral("direct.xlsx")));
    QList<QByteArray> texts;
    for (int i = 1; i <= kRows; ++i)
        texts << lineText(i).toUtf8();
    const QByteArray name = QStringLiteral("ТЭОг. Город  ул. Улица д. 10").toUtf8();
    for (auto _ : state) {
        lxw_workbook* wb = workbook_new(path.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        // Formats belong to their workbook and are freed with it, so each iteration makes them
        // anew.
        lxw_format* sheetFormat = workbook_add_format(wb);
        format_set_bold(sheetFormat);
        format_set_align(sheetFormat, LXW_ALIGN_RIGHT);
        lxw_format* centre = workbook_add_format(wb);
        format_set_bold(centre);
        format_set_align(centre, LXW_ALIGN_CENTER);
        lxw_format* left = workbook_add_format(wb);
        format_set_bold(left);
        format_set_align(left, LXW_ALIGN_LEFT);
        // Columns 0 to 16383 are the full width of an xlsx sheet.
        worksheet_set_column(ws, 0, 16383, 14, sheetFormat);
        for (int i = 0; i < kRows; ++i)
            worksheet_merge_range(ws, i, 0, i, 4, texts[i].constData(), i < 4 ? centre : left);
        // Closing writes the file and frees the workbook, even on failure, so wb is not touched
        // afterwards.
        if (workbook_close(wb) != LXW_NO_ERROR) {
            state.SkipWithError("workbook_close failed");
            break;
        }
    }
}
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; a leftover argument ends the run before
    // anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
