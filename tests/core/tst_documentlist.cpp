// The order of an object's list of documents: sizings, questionnaires, studies, then the kinds
// after them (the commercial proposals) and a kind the program does not know; within a kind by
// title as a Russian reader sorts titles (case aside, numbers by their value); the first made
// first among equal titles.

#include "core/documents/documentkind.h"

#include <QTest>

#include <algorithm>

using core::ListedDocument;

Q_DECLARE_METATYPE(QList<ListedDocument>)

class TestDocumentList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderedByKindThenTitle_data()
    {
        QTest::addColumn<QList<ListedDocument>>("documents"); // as the store lists them
        QTest::addColumn<QList<qint64>>("order");             // their numbers as listed
        const QString sizing = QStringLiteral("selection");
        const QString sheet = QStringLiteral("questionnaire");
        const QString study = QStringLiteral("feasibility");
        QTest::newRow("kinds, whatever was saved last")
            << QList<ListedDocument>{{study, QStringLiteral("ТЭО: Школа"), 1},
                                     {QStringLiteral("proposal"), QStringLiteral("КП № 2024-001"), 2},
                                     {sheet, QStringLiteral("Опросный лист блочного теплового пункта"), 3},
                                     {sizing, QStringLiteral("Регулятор (ЛДН)"), 4},
                                     {QStringLiteral("estimate"), QStringLiteral("Смета"), 5}}
            << QList<qint64>{4, 3, 1, 2, 5};
        QTest::newRow("titles as a reader sorts them")
            << QList<ListedDocument>{{sizing, QStringLiteral("Элеватор (ЭНС)"), 1},
                                     {sizing, QStringLiteral("запорно-регулирующий клапан (ТВУ)"), 2},
                                     {sizing, QStringLiteral("Клапан смесительный трехходовой (ДМВ)"), 3},
                                     {sizing, QStringLiteral("ДМВ узла смешения"), 4}}
            << QList<qint64>{4, 2, 3, 1};
        QTest::newRow("numbers by their value") << QList<ListedDocument>{{study, QStringLiteral("ТЭО: Школа № 12"), 1},
                                                                         {study, QStringLiteral("ТЭО: Школа № 5"), 2},
                                                                         {study, QStringLiteral("ТЭО: Школа № 105"), 3}}
                                                << QList<qint64>{2, 1, 3};
        QTest::newRow("equal titles, the first made first")
            << QList<ListedDocument>{{sizing, QStringLiteral("Запорно-регулирующий клапан (ТВУ)"), 9},
                                     {sizing, QStringLiteral("Запорно-регулирующий клапан (ТВУ) "), 3},
                                     {sizing, QStringLiteral("Запорно-регулирующий клапан (ТВУ)"), 7}}
            << QList<qint64>{3, 7, 9};
    }
    void orderedByKindThenTitle()
    {
        QFETCH(QList<ListedDocument>, documents);
        QFETCH(QList<qint64>, order);
        // Whatever order they come in.
        for (int turn = 0; turn < 2; ++turn) {
            std::stable_sort(documents.begin(), documents.end(), core::DocumentListOrder());
            QList<qint64> numbers;
            for (const ListedDocument& document : documents)
                numbers.append(document.number);
            QCOMPARE(numbers, order);
            std::reverse(documents.begin(), documents.end());
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentList)
#include "tst_documentlist.moc"
