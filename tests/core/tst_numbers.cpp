/*
 * Checks how core reads and writes numbers and converts units, with tables of texts and values:
 * each _data method fills the rows and the method of the same name runs once for each row. With
 * PODBOR_COMMA_C_LOCALE set to a non-zero number, initTestCase first switches LC_NUMERIC, so that
 * the same rows show whether a result depends on the C library's locale, and cleanupTestCase
 * switches it back. One test changes Qt's own default locale instead. The conversions are compared
 * as formatGeneral writes them, so a failure there can come from either step.
 */
#include "core/base/numbers.h"
#include "core/base/units.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

// Number input and output, independent of the machine's locale. The whole test runs twice:
// as it is, and (ctest's core.tst_numbers_clocale, PODBOR_COMMA_C_LOCALE=1) under a C library
// locale with a decimal comma, as on a Russian desktop (LANG=ru_RU.UTF-8): QApplication
// adopts the user's locale for the C library, so anything that went through strtod or printf
// would read "0,15" as 0 and print "0,15" where a point was expected.
class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void parse_data();
    void parse();
    void parseIgnoresMachineLocale();
    void wholeNumbers_data();
    void wholeNumbers();
    void fixed_data();
    void fixed();
    void general_data();
    void general();
    void units_data();
    void units();
    void unitItems();

private:
    // Holds the compiled locale that LOCPATH points to. As a member it keeps the folder in place
    // until the test object is destroyed.
    QTemporaryDir m_locales;
    // The LC_NUMERIC name from before the switch; empty means that the locale was never touched.
    QByteArray m_saved;
};

// A QSKIP in initTestCase skips the whole test, so a machine without such a locale reports a skip
// and not false passes.
void TestNumbers::initTestCase()
{
    // The value is also 0 when the variable is unset or not a number.
    if (qEnvironmentVariableIntValue("PODBOR_COMMA_C_LOCALE") == 0)
        return;
    // A null name only asks for the current locale. The answer is copied into a QByteArray because
    // later setlocale calls may overwrite the C library's string.
    m_saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* names[] = {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"};
    bool set = false;
    // The || stops the calls after the first success, so a later name cannot replace the locale
    // already set.
    for (const char* name : names)
        set = set || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!set) {
        // Not installed: compile one into a private folder when the definitions are there.
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty() || !QFile::exists(QStringLiteral("/usr/share/i18n/locales/ru_RU")))
            QSKIP("no locale with a decimal comma on this machine");
        // The folder bears the same name that setlocale is given below, since the C library looks
        // for a folder of that name under LOCPATH.
        const QString target = m_locales.filePath(QStringLiteral("ru_RU.UTF-8"));
        QProcess::execute(
            localedef,
            {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"), QStringLiteral("UTF-8"), target});
        // This has to come before the setlocale call, which reads LOCPATH to find the compiled
        // locale.
        qputenv("LOCPATH", QFile::encodeName(m_locales.path()));
        set = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    }
    if (!set)
        QSKIP("no locale with a decimal comma could be set");
    // Setting a locale by name is not enough: this makes sure that the decimal comma is really in
    // force.
    QCOMPARE(std::localeconv()->decimal_point, ",");
}

void TestNumbers::cleanupTestCase()
{
    if (!m_saved.isEmpty())
        std::setlocale(LC_NUMERIC, m_saved.constData());
}

// Where ok is false the value column is only a filler and is not compared.
void TestNumbers::parse_data()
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
    // The comma is the only decimal sign, so a point is refused and not read as a group separator.
    QTest::newRow("point") << "3.8" << false << 0.0;
    QTest::newRow("group separator") << "1 000" << false << 0.0;
    QTest::newRow("nbsp group") << QStringLiteral("1\u00A0000") << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("unit glued") << "4бар" << false << 0.0;
    // strtod would accept "inf", "nan" and the hexadecimal form below; parseNumber has to refuse
    // all three.
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    // A number too large for a double is refused, while one too small, in the next row, is read as
    // zero.
    QTest::newRow("overflow") << "1E400" << false << 0.0;
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("comma only") << "," << false << 0.0;
    QTest::newRow("bare exponent") << "E5" << false << 0.0;
}

void TestNumbers::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = core::parseNumber(text);
    QCOMPARE(v.has_value(), ok);
    // QCOMPARE on doubles allows a tiny relative difference, so this does not check the last bit.
    if (ok)
        QCOMPARE(*v, value);
}

void TestNumbers::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("days") << "220" << true << 220;
    QTest::newRow("blanks") << " 220 " << true << 220;
    QTest::newRow("negative") << "-3" << true << -3;
    // Even a fraction of zero, as in "220.0" below, or an exponent is refused: only a sign, digits
    // and blanks around them pass.
    QTest::newRow("fraction") << "220,5" << false << 0;
    QTest::newRow("point") << "220.0" << false << 0;
    QTest::newRow("exponent") << "2E2" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // Past 2147483647, the largest 32-bit int: it is refused and not wrapped round.
    QTest::newRow("too large") << "99999999999" << false << 0;
}

void TestNumbers::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto v = core::parseWholeNumber(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

void TestNumbers::fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // 0.125 and 2.625 are exact in binary, so they are true halves. Rounding halves to even would
    // give 0,12 and 2,62.
    QTest::newRow("half up exact") << 0.125 << 2 << "0,13";
    QTest::newRow("half up 2.625") << 2.625 << 2 << "2,63";
    // A negative half goes away from zero, as the mirror of the positive one.
    QTest::newRow("negative half") << -0.125 << 2 << "-0,13";
    QTest::newRow("below half binary") << 1.005 << 2 << "1,00"; // 1.005 is 1.00499999...
    QTest::newRow("negative") << -4.6 << 2 << "-4,60";
    // No minus sign may be left on a result that is all zeros, whether the value was -0.0 or was
    // rounded to zero.
    QTest::newRow("negative zero") << -0.0 << 2 << "0,00";
    QTest::newRow("tiny negative") << -0.001 << 2 << "0,00";
    QTest::newRow("carry") << 9.995 << 2 << "9,99"; // binary value below the half
    // The carry adds a digit in front, and with no decimals the comma is left out too.
    QTest::newRow("carry exact") << 9.5 << 0 << "10";
    QTest::newRow("carry 0.9999") << 0.99996 << 4 << "1,0000";
    QTest::newRow("three decimals") << 17.2549 << 3 << "17,255";
    QTest::newRow("one decimal") << 31.4 << 1 << "31,4";
    QTest::newRow("four decimals") << 0.8598 << 4 << "0,8598";
    QTest::newRow("no group separator") << 1234567.891 << 2 << "1234567,89";
    // 1e20 is beyond a 64-bit integer, so the digits cannot come from a conversion to one.
    QTest::newRow("large") << 1e20 << 2 << "100000000000000000000,00";
    QTest::newRow("many decimals") << 0.5 << 12 << "0,500000000000";
}

void TestNumbers::fixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(core::formatFixed(value, decimals), text);
}

void TestNumbers::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("price") << 1606.29 << "1606,29";
    QTest::newRow("whole") << 220.0 << "220";
    QTest::newRow("negative") << -4.6 << "-4,6";
    QTest::newRow("factor") << 0.8598 << "0,8598";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // The sum is 0.30000000000000004 as a double; at 15 significant digits the tail disappears.
    QTest::newRow("15 digits") << 0.1 + 0.2 << "0,3";
    // Very large and very small values switch to an exponent, written with a capital E and no plus
    // sign.
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("small") << 1.5e-5 << "1,5E-5";
}

void TestNumbers::general()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(core::formatGeneral(value), text);
}

// Under the American locale the comma parts thousands and the point is the decimal sign, the
// reverse of what parseNumber expects.
void TestNumbers::parseIgnoresMachineLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto comma = core::parseNumber(u"3,8");
    const auto point = core::parseNumber(u"3.8");
    // The default goes back before the first check, because a failing QVERIFY leaves the method at
    // once and the later tests would run under the American locale.
    QLocale::setDefault(saved);
    QVERIFY(comma.has_value());
    QCOMPARE(*comma, 3.8);
    QVERIFY(!point.has_value());
    QCOMPARE(core::formatFixed(3.8, 2), QStringLiteral("3,80"));
}

// The index is the position in the list of unitItems, where 0 is the prompt. Pressures become
// kgf/cm2 (2 bar x 1,019716 = 2,039432) and loads Gcal/h (1 MW is 0,8598); a value already in that
// unit stays as it is.
void TestNumbers::units_data()
{
    QTest::addColumn<core::UnitKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("converted");
    const auto pressure = core::UnitKind::Pressure;
    const auto load = core::UnitKind::Load;
    QTest::newRow("2 bar") << pressure << 1 << 2.0 << "2,039432";
    QTest::newRow("1 MPa") << pressure << 2 << 1.0 << "10,19716";
    QTest::newRow("kgf/cm2") << pressure << 3 << 3.8 << "3,8";
    QTest::newRow("1 MW") << load << 1 << 1.0 << "0,8598";
    QTest::newRow("Gcal/h") << load << 2 << 0.08 << "0,08";
}

void TestNumbers::units()
{
    QFETCH(core::UnitKind, kind);
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(QString, converted);
    QCOMPARE(core::formatGeneral(core::Translate(index, kind, value)), converted);
    // ConvertLoad has to agree with Translate for loads.
    if (kind == core::UnitKind::Load)
        QCOMPARE(core::ConvertLoad(index, value), core::Translate(index, kind, value));
}

void TestNumbers::unitItems()
{
    // The order matters as well as the names, since Translate takes the position as its index. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(core::unitItems(core::UnitKind::Pressure), (QStringList{"Выберите величину", "Бар", "Мпа", "кг/см2"}));
    QCOMPARE(core::unitItems(core::UnitKind::Load), (QStringList{"Выберите величину", "МВт", "Гкал/час"}));
    QCOMPARE(core::unitItems(core::UnitKind::Resistance), (QStringList{"Выберите величину", "М.в,стб."}));
    QCOMPARE(core::ConvertLoad(0, 5.5), 5.5); // no unit chosen: unchanged
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
