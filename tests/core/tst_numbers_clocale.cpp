// Number input and output under a C library locale with a decimal comma, as on a Russian
// desktop (LANG=ru_RU.UTF-8): QApplication adopts the user's locale for the C library, so
// anything that went through strtod or printf would read "0,15" as 0 and print "0,15" where
// a point was expected.

#include "core/numbers.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstring>

class TestNumbersCLocale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void parse_data();
    void parse();
    void format_data();
    void format();

private:
    QTemporaryDir m_locales;
    QByteArray m_saved;
};

void TestNumbersCLocale::initTestCase()
{
    m_saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* names[] = {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"};
    bool set = false;
    for (const char* name : names)
        set = set || std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!set) {
        // Not installed: compile one into a private folder when the definitions are there.
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty() || !QFile::exists(QStringLiteral("/usr/share/i18n/locales/ru_RU")))
            QSKIP("no locale with a decimal comma on this machine");
        const QString target = m_locales.filePath(QStringLiteral("ru_RU.UTF-8"));
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), target});
        qputenv("LOCPATH", QFile::encodeName(m_locales.path()));
        set = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    }
    if (!set)
        QSKIP("no locale with a decimal comma could be set");
    QCOMPARE(std::localeconv()->decimal_point, ",");
}

void TestNumbersCLocale::cleanupTestCase()
{
    std::setlocale(LC_NUMERIC, m_saved.constData());
}

void TestNumbersCLocale::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("fraction") << "0,15" << true << 0.15;
    QTest::newRow("negative") << "-4,6" << true << -4.6;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    QTest::newRow("trailing comma") << "5," << true << 5.0;
    QTest::newRow("point refused") << "0.15" << false << 0.0;
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    QTest::newRow("overflow refused") << "1e400" << false << 0.0;
}

void TestNumbersCLocale::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = core::parseNumber(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

void TestNumbersCLocale::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed") << 3.8 << 2 << "3,80";
    QTest::newRow("fixed half") << 0.125 << 2 << "0,13";
    QTest::newRow("fixed many decimals") << 0.5 << 12 << "0,500000000000";
    QTest::newRow("fixed large") << 1e20 << 2 << "100000000000000000000,00";
    QTest::newRow("general") << 1606.29 << -1 << "1606,29";
    QTest::newRow("general exponent") << 1.5e-5 << -1 << "1,5E-5";
}

void TestNumbersCLocale::format()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(decimals < 0 ? core::formatGeneral(value) : core::formatFixed(value, decimals), text);
}

QTEST_GUILESS_MAIN(TestNumbersCLocale)
#include "tst_numbers_clocale.moc"
