/*
 * Pairs each table function with a check: the *_data function fills QtTest's table, and its
 * partner fetches one row by column name, calls the core function and compares. The functions are
 * free and inline, so several test programs can include them and forward their slots to them.
 * QtTest finds a table by the _data suffix, so a forwarding class must keep both names of a pair,
 * and a column name must match in the addColumn and QFETCH calls.
 */
#pragma once
// The cases of number input and output, and their checks: one table that the plain test runs
// and the test under a C library locale with a decimal comma runs again.

#include "core/numbers.h"

#include <QTest>

namespace numbercases {

// The comma is the sole decimal sign, blanks are allowed only around the number, and either side
// of the comma may be empty but not both. In rejected rows the 0.0 is a filler that parse() does
// not read.
inline void parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "3,8" << true << 3.8;
    QTest::newRow("whole") << "4" << true << 4.0;
    QTest::newRow("negative") << "-4,6" << true << -4.6;
    QTest::newRow("plus") << "+2,5" << true << 2.5;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("small exponent") << "2e-3" << true << 0.002;
    QTest::newRow("blanks around") << "  0,08 \t" << true << 0.08;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("point") << "3.8" << false << 0.0;
    QTest::newRow("group separator") << "1 000" << false << 0.0;
    QTest::newRow("nbsp group") << QStringLiteral("1\u00A0000") << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("unit glued") << "4бар" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    // Out of range differs by direction: 1E400 is above the largest double (about 1.8E308) and is
    // refused, while 1e-400 is below the smallest one and is accepted as zero.
    QTest::newRow("overflow") << "1E400" << false << 0.0;
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("comma only") << "," << false << 0.0;
    QTest::newRow("bare exponent") << "E5" << false << 0.0;
}

inline void parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = core::parseNumber(text);
    // A mismatch here returns at once, so *v is read only when there is a value.
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

inline void wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("days") << "220" << true << 220;
    QTest::newRow("blanks") << " 220 " << true << 220;
    QTest::newRow("negative") << "-3" << true << -3;
    // The spelling counts, not the value: 220.0 and 2E2 are whole numbers, yet both are refused.
    QTest::newRow("fraction") << "220,5" << false << 0;
    QTest::newRow("point") << "220.0" << false << 0;
    QTest::newRow("exponent") << "2E2" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("too large") << "99999999999" << false << 0;
}

inline void wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto v = core::parseWholeNumber(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

// Exact halves go away from zero: 0.125 gives 0,13 and -0.125 gives -0,13, where rounding to even
// would give 12 hundredths. A result that rounds to zero loses its minus sign.
inline void fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("half up exact") << 0.125 << 2 << "0,13";
    QTest::newRow("half up 2.625") << 2.625 << 2 << "2,63";
    QTest::newRow("negative half") << -0.125 << 2 << "-0,13";
    QTest::newRow("below half binary") << 1.005 << 2 << "1,00"; // 1.005 is 1.00499999...
    QTest::newRow("negative") << -4.6 << 2 << "-4,60";
    QTest::newRow("negative zero") << -0.0 << 2 << "0,00";
    QTest::newRow("tiny negative") << -0.001 << 2 << "0,00";
    QTest::newRow("carry") << 9.995 << 2 << "9,99"; // binary value below the half
    QTest::newRow("carry exact") << 9.5 << 0 << "10";
    QTest::newRow("carry 0.9999") << 0.99996 << 4 << "1,0000";
    QTest::newRow("three decimals") << 17.2549 << 3 << "17,255";
    QTest::newRow("one decimal") << 31.4 << 1 << "31,4";
    QTest::newRow("four decimals") << 0.8598 << 4 << "0,8598";
    QTest::newRow("no group separator") << 1234567.891 << 2 << "1234567,89";
    // 1e20 does not fit a 64-bit integer, so this row guards against formatting by way of a scaled
    // integer.
    QTest::newRow("large") << 1e20 << 2 << "100000000000000000000,00";
    QTest::newRow("many decimals") << 0.5 << 12 << "0,500000000000";
}

inline void fixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(core::formatFixed(value, decimals), text);
}

inline void general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("price") << 1606.29 << "1606,29";
    QTest::newRow("whole") << 220.0 << "220";
    QTest::newRow("negative") << -4.6 << "-4,6";
    QTest::newRow("factor") << 0.8598 << "0,8598";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // The sum is 0.30000000000000004 in binary; 15 significant digits hide the tail, 17 would show
    // it.
    QTest::newRow("15 digits") << 0.1 + 0.2 << "0,3";
    // The exponent has neither a plus sign nor padding, unlike printf's 1E+20 and 1.5E-05.
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("small") << 1.5e-5 << "1,5E-5";
}

inline void general()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(core::formatGeneral(value), text);
}

} // namespace numbercases
