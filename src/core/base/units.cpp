/*
 * Answers every question about units from one constant table: the texts a unit list shows, the
 * item it starts at, and the factor Translate and ConvertLoad multiply by.
 */
#include "core/base/units.h"

#include <array>

namespace core {

namespace {
struct Unit {
    UnitKind kind;
    int index;
    const char16_t* item;
    double factor;
};

// unitItems numbers the texts by their place, so the rows of a kind must stand in the order of
// their indexes, from 1.
constexpr std::array<Unit, 6> kUnits{{
    {UnitKind::Pressure, 1, u"Бар", 1.019716},
    {UnitKind::Pressure, 2, u"Мпа", 10.19716},
    {UnitKind::Pressure, 3, u"кг/см2", 1.0},
    {UnitKind::Load, LoadUnitMW, u"МВт", 0.8598},
    {UnitKind::Load, LoadUnitGcalPerHour, u"Гкал/час", 1.0},
    {UnitKind::Resistance, 1, u"М.в,стб.", 1.0},
}};
} // namespace

QStringList unitItems(UnitKind kind)
{
    QStringList items{QString::fromUtf16(kChooseUnitPrompt)};
    for (const Unit& u : kUnits)
        if (u.kind == kind)
            items << QString::fromUtf16(u.item);
    return items;
}

int startingUnitItem(UnitKind kind)
{
    // Size 2 is the prompt plus one unit.
    return unitItems(kind).size() == 2 ? 1 : 0;
}

double unitFactor(UnitKind kind, int index)
{
    for (const Unit& u : kUnits)
        if (u.kind == kind && u.index == index)
            return u.factor;
    return 1.0;
}

double Translate(int index, UnitKind kind, double value)
{
    // 2 МВт become 2 * 0.8598 = 1.7196 Гкал/час.
    return value * unitFactor(kind, index);
}

double ConvertLoad(int index, double value)
{
    return Translate(index, UnitKind::Load, value);
}

} // namespace core
