#include "numbercases.h"
#include "core/numbers.h"
#include "core/units.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() { numbercases::parse_data(); }
    void parse() { numbercases::parse(); }
    void parseIgnoresMachineLocale();
    void wholeNumbers_data() { numbercases::wholeNumbers_data(); }
    void wholeNumbers() { numbercases::wholeNumbers(); }
    void fixed_data() { numbercases::fixed_data(); }
    void fixed() { numbercases::fixed(); }
    void general_data() { numbercases::general_data(); }
    void general() { numbercases::general(); }
    void units_data();
    void units();
    void unitItems();
};

void TestNumbers::parseIgnoresMachineLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto comma = core::parseNumber(u"3,8");
    const auto point = core::parseNumber(u"3.8");
    QLocale::setDefault(saved);
    QVERIFY(comma.has_value());
    QCOMPARE(*comma, 3.8);
    QVERIFY(!point.has_value());
    QCOMPARE(core::formatFixed(3.8, 2), QStringLiteral("3,80"));
}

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
    if (kind == core::UnitKind::Load)
        QCOMPARE(core::ConvertLoad(index, value), core::Translate(index, kind, value));
}

void TestNumbers::unitItems()
{
    QCOMPARE(core::unitItems(core::UnitKind::Pressure),
             (QStringList{"Выберите величину", "Бар", "Мпа", "кг/см2"}));
    QCOMPARE(core::unitItems(core::UnitKind::Load), (QStringList{"Выберите величину", "МВт", "Гкал/час"}));
    QCOMPARE(core::unitItems(core::UnitKind::Resistance), (QStringList{"Выберите величину", "М.в,стб."}));
    QCOMPARE(core::ConvertLoad(0, 5.5), 5.5); // no unit chosen: unchanged
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
