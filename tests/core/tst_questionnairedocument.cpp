// A questionnaire document: what it reports as changed since its last report, the lists it
// finds unchosen (by answer field), and its report sheet with the moment it is filled in.

#include "core/questionnaire/questionnaire.h"
#include "core/questionnaire/questionnairedocument.h"

#include <QTest>

using core::BlockHeatPointAnswers;
using core::QuestionnaireDocument;
using core::QuestionnaireKind;
using ListField = core::Choice BlockHeatPointAnswers::*;

namespace {

// Every list of the block heat point on its first real item.
BlockHeatPointAnswers everyListChosen()
{
    BlockHeatPointAnswers a;
    for (const auto& list : core::definitionOf<BlockHeatPointAnswers>().lists)
        (a.*list.field).item = 1;
    return a;
}

QList<ListField> unchosenFields(const QuestionnaireDocument& document)
{
    QList<ListField> fields;
    for (int place : document.unchosenLists())
        fields << core::definitionOf<BlockHeatPointAnswers>().lists.at(place).field;
    return fields;
}

} // namespace

class TestQuestionnaireDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changedSinceReport();
    void unchosenLists();
    void reportSheet();
};

void TestQuestionnaireDocument::changedSinceReport()
{
    QuestionnaireDocument document(QuestionnaireKind::PlateHeatExchanger);
    QCOMPARE(document.kind(), QuestionnaireKind::PlateHeatExchanger);
    QVERIFY(document.changedSinceReport()); // nothing reported yet
    BlockHeatPointAnswers a = everyListChosen();
    a.organisation = QStringLiteral("ООО \"Организация №1\"");
    document.setAnswers(a);
    QCOMPARE(document.kind(), QuestionnaireKind::BlockHeatPoint);
    document.markReported();
    QVERIFY(!document.changedSinceReport());
    document.setAnswers(a); // the same answers copied in again
    QVERIFY(!document.changedSinceReport());
    static_cast<void>(document.reportSheet(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 5))));
    QVERIFY(!document.changedSinceReport()); // the moment of a sheet is no answer
    a.heatMeter = true;
    document.setAnswers(a);
    QVERIFY(document.changedSinceReport());
    document.markReported();
    document.setAnswers(core::PlateHeatExchangerAnswers{});
    QVERIFY(document.changedSinceReport());
}

// The elevator/mixing-pump list is asked for with a dependent heating system (item 2) or none
// chosen, never with an independent one (item 1).
void TestQuestionnaireDocument::unchosenLists()
{
    const ListField system = &BlockHeatPointAnswers::heatingSystem;
    const ListField type = &BlockHeatPointAnswers::heatingSystemType;
    const struct {
        const char* name;
        int system, type;
        QList<ListField> unchosen;
    } cases[] = {
        {"independent, type at prompt", 1, 0, {}},           {"independent, type chosen", 1, 2, {}},
        {"dependent, type at prompt", 2, 0, {type}},         {"dependent, type chosen", 2, 2, {}},
        {"no system, type at prompt", 0, 0, {system, type}},
    };
    for (const auto& c : cases) {
        BlockHeatPointAnswers a = everyListChosen();
        a.heatingSystem.item = c.system;
        a.heatingSystemType.item = c.type;
        const QuestionnaireDocument document{core::QuestionnaireAnswers(a)};
        QVERIFY2(unchosenFields(document) == c.unchosen, c.name);
        QVERIFY2(document.allListsChosen() == c.unchosen.isEmpty(), c.name);
    }
}

void TestQuestionnaireDocument::reportSheet()
{
    BlockHeatPointAnswers a = everyListChosen();
    a.organisation = QStringLiteral("ООО \"Организация №1\"");
    a.freeText = QStringList{QStringLiteral("первая строка")};
    const QDateTime moment(QDate(2013, 12, 31), QTime(23, 59, 59));
    const QuestionnaireDocument document{core::QuestionnaireAnswers(a)};
    const core::ReportSheet sheet = document.reportSheet(moment);
    QCOMPARE(sheet.text(QStringLiteral("A2")), core::questionnaireDateLine(moment));
    QCOMPARE(sheet.text(QStringLiteral("B4")), a.organisation);
    a.filledAt = moment;
    const core::ReportSheet built = core::buildQuestionnaireSheet(a);
    QCOMPARE(sheet.rowCount(), built.rowCount());
    for (const auto& [row, col] : built.textCells())
        QCOMPARE(sheet.text(row, col), built.text(row, col));
}

QTEST_GUILESS_MAIN(TestQuestionnaireDocument)
#include "tst_questionnairedocument.moc"
