/*
 * Holds the units offered in the lists with their factors, and converts a value by multiplying it
 * by the factor of its kind and index.
 */
#include "units.h"

#include <array>

namespace core {

namespace {
struct Unit {
    int kind;
    int index;
    const char16_t* item;
    double factor;
};

// Row order is list order. Indexes start at 1 because the prompt takes position 0.
constexpr std::array<Unit, 6> kUnits{{
    {PressureUnit, 1, u"Бар", 1.019716},
    {PressureUnit, 2, u"Мпа", 10.19716},
    {PressureUnit, 3, u"кг/см2", 1.0},
    {LoadUnit, LoadUnitMW, u"МВт", 0.8598},
    {LoadUnit, LoadUnitGcalPerHour, u"Гкал/час", 1.0},
    {ResistanceUnit, 1, u"М.в,стб.", 1.0},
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

// A pair without a row gives 1, leaving the value unchanged.
double unitFactor(int kind, int index)
{
    for (const Unit& u : kUnits)
        if (u.kind == kind && u.index == index)
            return u.factor;
    return 1.0;
}

double Translate(int index, int kind, double value)
{
    return value * unitFactor(kind, index);
}

// For example, 2 MW becomes 2 * 0.8598 = 1.7196 Gcal/h.
double ConvertLoad(int index, double value)
{
    return Translate(index, LoadUnit, value);
}

} // namespace core
