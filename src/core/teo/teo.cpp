/*
 * Builds the texts of the system and building lists and converts between an item's index and its
 * enum value. The order of the texts must follow the enum numbers, because an item is looked up by
 * its number alone.
 */
#include "core/teo/teo.h"

namespace core {

QStringList teoSystemItems()
{
    return {QStringLiteral("Выберите систему для расчета"), QStringLiteral("Система отопления"),
            QStringLiteral("Система горячего водоснабжения"),
            QStringLiteral("Система отопления и горячего водоснабжения")};
}

QString teoSystemItem(TeoMode mode)
{
    // An index outside the list gives an empty text here.
    return teoSystemItems().value(static_cast<int>(mode));
}

TeoMode teoModeOfItem(int item)
{
    switch (item) {
    case static_cast<int>(TeoMode::Heating):
        return TeoMode::Heating;
    case static_cast<int>(TeoMode::HotWater):
        return TeoMode::HotWater;
    case static_cast<int>(TeoMode::Both):
        return TeoMode::Both;
    default:
        return TeoMode::NoSystem;
    }
}

QStringList teoBuildingItems()
{
    return {QStringLiteral("Общественное здание (школа, офис, цех)"), QStringLiteral("Жилой дом")};
}

QString teoBuildingItem(TeoBuilding building)
{
    return teoBuildingItems().value(static_cast<int>(building));
}

// Any index other than 1, such as -1 for no selection, counts as a public building.
TeoBuilding teoBuildingOfItem(int item)
{
    return item == static_cast<int>(TeoBuilding::Residential) ? TeoBuilding::Residential : TeoBuilding::Public;
}

} // namespace core
