// Number input and output under a C library locale with a decimal comma, as on a Russian
// desktop (LANG=ru_RU.UTF-8): QApplication adopts the user's locale for the C library, so
// anything that went through strtod or printf would read "0,15" as 0 and print "0,15" where
// a point was expected.

#include "numbercases.h"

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
    void parse_data() { numbercases::parse_data(); }
    void parse() { numbercases::parse(); }
    void wholeNumbers_data() { numbercases::wholeNumbers_data(); }
    void wholeNumbers() { numbercases::wholeNumbers(); }
    void fixed_data() { numbercases::fixed_data(); }
    void fixed() { numbercases::fixed(); }
    void general_data() { numbercases::general_data(); }
    void general() { numbercases::general(); }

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

QTEST_GUILESS_MAIN(TestNumbersCLocale)
#include "tst_numbers_clocale.moc"
