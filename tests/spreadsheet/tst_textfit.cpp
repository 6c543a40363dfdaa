// The estimate of the room a text takes in a cell: never less than the font's real widths
// (so a text judged to fit does fit), close enough that the questionnaires' usual answers
// still fit on one line, and wrapping as the applications do.

#include "spreadsheet/textfit.h"

#include <QTest>

class TestTextFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widthFromAbove_data();
    void widthFromAbove();
    void lines_data();
    void lines();
};

void TestTextFit::widthFromAbove_data()
{
    // Widths of Liberation Sans Bold at 10 points and 96 dpi as LibreOffice lays them out
    // (the font's advance widths, in pixels, without rounding).
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("fontWidth");
    QTest::newRow("digits") << "0123456789" << 10 * 0.556 * 40 / 3;
    QTest::newRow("Ш and Щ") << "ШЩ" << (1.005 + 1.019) * 40 / 3;
    QTest::newRow("blank") << " " << 0.278 * 40 / 3;
    QTest::newRow("Cyrillic word") << "Организация"
                                   << (0.778 + 0.611 + 0.497 + 0.556 + 0.604 + 0.615 + 0.729 + 0.556 + 0.615 + 0.615
                                       + 0.583)
            * 40 / 3;
}

void TestTextFit::widthFromAbove()
{
    QFETCH(QString, text);
    QFETCH(double, fontWidth);
    const double estimate = spreadsheet::textWidthPixels(text, 10);
    QVERIFY2(estimate >= fontWidth, qPrintable(QStringLiteral("%1 < %2").arg(estimate).arg(fontWidth)));
    QVERIFY2(estimate <= fontWidth * 1.1, qPrintable(QStringLiteral("%1 > %2").arg(estimate).arg(fontWidth * 1.1)));
    // A character the table does not know counts as the widest of the font.
    QVERIFY(spreadsheet::textWidthPixels(u"\u4E2D", 10) >= 1.33 * 40 / 3);
}

void TestTextFit::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("room");
    QTest::addColumn<int>("lines");
    const double digit = spreadsheet::textWidthPixels(u"0", 10);
    const double blank = spreadsheet::textWidthPixels(u" ", 10);
    QTest::newRow("empty") << "" << 100.0 << 1;
    QTest::newRow("exactly one line") << "0000 0000" << 8 * digit + blank + 0.001 << 1;
    QTest::newRow("a hair too long") << "0000 0000" << 8 * digit + blank - 0.01 << 2;
    QTest::newRow("three words a line each") << "0000 0000 0000" << 5 * digit << 3;
    QTest::newRow("a long word broken") << "0000000000" << 4 * digit << 3;
    QTest::newRow("line feeds") << "00\n00\n\n00" << 10 * digit << 4;
}

void TestTextFit::lines()
{
    QFETCH(QString, text);
    QFETCH(double, room);
    QFETCH(int, lines);
    QCOMPARE(spreadsheet::wrappedLineCount(text, room, 10), lines);
}

QTEST_GUILESS_MAIN(TestTextFit)
#include "tst_textfit.moc"
