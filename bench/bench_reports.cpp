// Time per workbook of each report the user can ask for: the selection report, the three
// questionnaires and the feasibility report, each built from typical inputs and written to
// an .xlsx file; beside each, libxlsxwriter writing the same cells, merges, formats and column
// widths directly (everything the report decides worked out beforehand), so the ratio shows
// what the report sheet and its writer add to the bare library.
//
// PODBOR_BENCH_KEEP=<dir> keeps one workbook of each kind there (<report>.xlsx and
// <report>-direct.xlsx), so both can be read back and compared (bench/compare_direct.sh).

#include "core/questionnaire.h"
#include "core/reportsheet.h"
#include "core/selectionreport.h"
#include "core/sizing.h"
#include "core/teo.h"
#include "spreadsheet/spreadsheet.h"
#include "core/questionnaire_controls.h"
#include "teoinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::CellRange;
using core::HAlign;
using core::ReportSheet;

const QDateTime kMoment(QDate(2024, 3, 15), QTime(9, 5, 7));

// ---- the reports' inputs -------------------------------------------------------------------

core::SelectionReportInput selectionInput()
{
    core::SelectionReportInput in;
    in.caption = QStringLiteral("Запорно-регулирующий клапан");
    in.inletPressure = QStringLiteral("6");
    in.inletUnit = QStringLiteral("кг/см2");
    in.outletPressure = QStringLiteral("3");
    in.outletUnit = QStringLiteral("кг/см2");
    in.supplyTemperature = QStringLiteral("150");
    in.returnTemperature = QStringLiteral("70");
    in.load = QStringLiteral("0,5");
    in.loadUnit = QStringLiteral("Гкал/час");
    in.resistance = QStringLiteral("1,5");
    in.resistanceUnit = QStringLiteral("м");
    in.resultLines = core::PodborTVU({150, 70, 0.5, 6, 3, 1.5}, core::Medium::Water).lines;
    in.moment = kMoment;
    return in;
}

// Every control of every panel answered: all edits typed, every list on its first real
// item, every check box on, five lines of free text.
template <class Answers>
Answers questionnaireAnswers()
{
    questionnairecontrols::Controls c;
    for (int i = 1; i <= 80; ++i)
        c.texts.insert(QStringLiteral("Edit%1").arg(i), QStringLiteral("Значение поля %1").arg(i));
    for (int i = 1; i <= 40; ++i) {
        c.texts.insert(QStringLiteral("ComboBox%1").arg(i), QStringLiteral("Пункт списка %1").arg(i));
        c.chosen.insert(QStringLiteral("ComboBox%1").arg(i), 1);
    }
    for (int i = 1; i <= 30; ++i)
        c.checked.insert(QStringLiteral("CheckBox%1").arg(i), true);
    Answers a = questionnairecontrols::answersFrom<Answers>(c);
    for (int i = 1; i <= 5; ++i)
        a.freeText << QStringLiteral("Дополнительные сведения заказчика, строка %1").arg(i);
    a.filledAt = kMoment;
    return a;
}

// The feasibility report of both systems on the window's start values.
QStringList teoLines()
{
    core::TeoInputs in = testsupport::defaultTeoInputs(core::TeoBoth);
    core::TTeoBlank blank;
    return core::CalculateTeo(in, blank).lines;
}

struct Report {
    const char* name;
    std::function<ReportSheet()> build;
};

const std::vector<Report>& reports()
{
    static const std::vector<Report> all = [] {
        const core::SelectionReportInput selection = selectionInput();
        const auto individual = questionnaireAnswers<core::IndividualHeatPointAnswers>();
        const auto block = questionnaireAnswers<core::BlockHeatPointAnswers>();
        const auto exchanger = questionnaireAnswers<core::PlateHeatExchangerAnswers>();
        const QStringList teo = teoLines();
        return std::vector<Report>{
            {"Selection", [selection] { return core::buildSelectionReport(selection); }},
            {"QuestionnaireITP", [individual] { return core::buildQuestionnaireSheet(individual); }},
            {"QuestionnaireBTP", [block] { return core::buildQuestionnaireSheet(block); }},
            {"QuestionnairePlate", [exchanger] { return core::buildQuestionnaireSheet(exchanger); }},
            {"Feasibility", [teo] { return core::TeoReportSheet(QStringLiteral("г. Город  ул. Улица д. 10"), teo); }},
        };
    }();
    return all;
}

// ---- the same workbook, worked out beforehand for libxlsxwriter ------------------------------

struct Look {
    bool bold = false;
    std::optional<HAlign> align;
    friend bool operator==(const Look&, const Look&) = default;
};

struct ColumnRun {
    int first, last;
    double width;
    int look; // index into Plan::looks, -1: none
};
struct MergePlan {
    CellRange range;
    std::string text;
    int look;
};
struct CellPlan {
    int row, col;
    std::optional<std::string> text; // none: a formatted blank
    int look;
};

struct Plan {
    std::string sheetName;
    std::vector<Look> looks;
    std::vector<ColumnRun> columns;
    std::vector<MergePlan> merges;
    std::vector<CellPlan> cells;

    int lookIndex(const Look& l)
    {
        if (!l.bold && !l.align)
            return -1;
        auto it = std::find(looks.begin(), looks.end(), l);
        if (it != looks.end())
            return static_cast<int>(it - looks.begin());
        looks.push_back(l);
        return static_cast<int>(looks.size()) - 1;
    }
};

// What the user sees in the sheet, read through the sheet's queries: column widths and the
// look of never-written cells, merged cells, texts, and blanks formatted unlike their column.
Plan planOf(const ReportSheet& sheet)
{
    Plan p;
    p.sheetName = sheet.sheetName().toStdString();
    const auto lookAt = [&](int row, int col) { return Look{sheet.isBold(row, col), sheet.explicitAlignment(row, col)}; };
    // Never-written cells: the last row of the sheet is far below anything a report writes.
    std::vector<int> columnLook(CellRange::kMaxCol + 1);
    for (int col = 0; col <= CellRange::kMaxCol; ++col) {
        columnLook[col] = p.lookIndex(lookAt(CellRange::kMaxRow, col));
        const double width = sheet.columnWidth(col);
        if (!p.columns.empty() && p.columns.back().last == col - 1 && p.columns.back().width == width &&
            p.columns.back().look == columnLook[col])
            p.columns.back().last = col;
        else
            p.columns.push_back({col, col, width, columnLook[col]});
    }
    std::erase_if(p.columns, [](const ColumnRun& r) {
        return r.look < 0 && r.width == ReportSheet::kApplicationDefaultWidth;
    });

    int usedRow = sheet.rowCount() - 1;
    int usedCol = 0;
    for (const auto& [row, col] : sheet.textCells())
        usedCol = std::max(usedCol, col);
    for (const CellRange& m : sheet.merges()) {
        usedRow = std::max(usedRow, m.lastRow);
        usedCol = std::max(usedCol, m.lastCol);
        p.merges.push_back({m, sheet.text(m.firstRow, m.firstCol).toStdString(), p.lookIndex(lookAt(m.firstRow, m.firstCol))});
    }
    for (int row = 0; row <= usedRow; ++row)
        for (int col = 0; col <= usedCol; ++col) {
            if (sheet.mergeAt(row, col))
                continue;
            const int look = p.lookIndex(lookAt(row, col));
            if (sheet.hasText(row, col))
                p.cells.push_back({row, col, sheet.text(row, col).toStdString(), look});
            else if (look != columnLook[col])
                p.cells.push_back({row, col, std::nullopt, look});
        }
    return p;
}

// libxlsxwriter alone: the workbook, its formats and the planned cells.
bool writeDirect(const Plan& p, const char* path)
{
    lxw_workbook* wb = workbook_new(path);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, p.sheetName.c_str());
    std::vector<lxw_format*> formats;
    formats.reserve(p.looks.size());
    for (const Look& l : p.looks) {
        lxw_format* f = workbook_add_format(wb);
        if (l.bold)
            format_set_bold(f);
        if (l.align)
            format_set_align(f, *l.align == HAlign::Left     ? LXW_ALIGN_LEFT
                                : *l.align == HAlign::Center ? LXW_ALIGN_CENTER
                                                             : LXW_ALIGN_RIGHT);
        formats.push_back(f);
    }
    const auto fmt = [&](int look) { return look < 0 ? nullptr : formats[static_cast<size_t>(look)]; };
    for (const ColumnRun& c : p.columns)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c.first), static_cast<lxw_col_t>(c.last), c.width, fmt(c.look));
    for (const MergePlan& m : p.merges)
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.range.firstRow), static_cast<lxw_col_t>(m.range.firstCol),
                              static_cast<lxw_row_t>(m.range.lastRow), static_cast<lxw_col_t>(m.range.lastCol),
                              m.text.c_str(), fmt(m.look));
    for (const CellPlan& c : p.cells) {
        if (c.text)
            worksheet_write_string(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), c.text->c_str(),
                                   fmt(c.look));
        else
            worksheet_write_blank(ws, static_cast<lxw_row_t>(c.row), static_cast<lxw_col_t>(c.col), fmt(c.look));
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// ---- the benchmarks ------------------------------------------------------------------------

QString scratchPath(const QString& file)
{
    static QTemporaryDir dir;
    return dir.filePath(file);
}

// Building the sheet from the inputs and writing it, as "print" does minus opening the file.
void BM_Report(benchmark::State& state, const Report* report)
{
    const QString path = scratchPath(QString::fromLatin1(report->name) + QStringLiteral(".xlsx"));
    for (auto _ : state) {
        const QString failure = spreadsheet::writeXlsx(report->build(), path);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    const ReportSheet sheet = report->build();
    state.counters["rows"] = sheet.rowCount();
    state.counters["merges"] = static_cast<double>(sheet.merges().size());
}

// Building the sheet alone, no file.
void BM_BuildOnly(benchmark::State& state, const Report* report)
{
    for (auto _ : state) {
        ReportSheet sheet = report->build();
        benchmark::DoNotOptimize(sheet);
    }
}

void BM_Direct(benchmark::State& state, const Report* report)
{
    const Plan plan = planOf(report->build());
    const QByteArray path = QFile::encodeName(scratchPath(QString::fromLatin1(report->name) + QStringLiteral("-direct.xlsx")));
    for (auto _ : state) {
        if (!writeDirect(plan, path.constData())) {
            state.SkipWithError("libxlsxwriter failed");
            break;
        }
    }
}

void keepWorkbooks(const QString& dir)
{
    QDir().mkpath(dir);
    for (const Report& r : reports()) {
        const ReportSheet sheet = r.build();
        const QString name = QString::fromLatin1(r.name);
        const QString failure = spreadsheet::writeXlsx(sheet, QDir(dir).filePath(name + QStringLiteral(".xlsx")));
        if (!failure.isEmpty())
            qFatal("%s: %s", r.name, qPrintable(failure));
        if (!writeDirect(planOf(sheet), QFile::encodeName(QDir(dir).filePath(name + QStringLiteral("-direct.xlsx")))))
            qFatal("%s: libxlsxwriter failed", r.name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QString keep = qEnvironmentVariable("PODBOR_BENCH_KEEP"); !keep.isEmpty())
        keepWorkbooks(keep);
    for (const Report& r : reports()) {
        const std::string name = r.name;
        benchmark::RegisterBenchmark(("Report/" + name).c_str(), BM_Report, &r)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Direct/" + name).c_str(), BM_Direct, &r)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BuildOnly/" + name).c_str(), BM_BuildOnly, &r)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
