/*
 * Builds the texts of an input's list in an order that is part of the calculation, because
 * runSelection and the sizing read a chosen item by its position. Inputs with a unit list are
 * answered before the switch, which serves the lists proper.
 */
#include "core/selection/selectionlists.h"

#include "core/selection/sizing.h"

namespace core {

namespace {

QStringList texts(std::initializer_list<const char16_t*> items)
{
    QStringList list;
    for (const char16_t* item : items)
        list << QString::fromUtf16(item);
    return list;
}

} // namespace

QStringList selectionListItems(SelectionInput id)
{
    const SelectionInputRow& row = selectionInputRow(id);
    if (row.unitKind)
        return unitItems(*row.unitKind);
    switch (id) {
    case SelectionInput::Medium: // item 0 water, item 1 steam (mediumOf)
        return texts({u"Вода", u"Пар"});
    case SelectionInput::RegulatorType: // items 1 to 3: the families of kRegulatorFamilies
        return texts({u"Выберите регулятор давления и перепада", u"РЕГУЛЯТОР ПЕРЕПАДА ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ ЛДН",
                      u"РЕГУЛЯТОР ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ \"ПОСЛЕ СЕБЯ\" ЛМ-1",
                      u"РЕГУЛЯТОР ДАВЛЕНИЯ ПРЯМОГО ДЕЙСТВИЯ \"ДО СЕБЯ\" ЛМ-2"});
    case SelectionInput::SettingRange: {
        // The prompt takes item 0, so item k stands for kSettingRanges[k - 1]; PodborLdn refuses
        // item 0.
        QStringList items = texts({u"Выберите диапазон настройки"});
        for (const SettingRange& range : kSettingRanges)
            items << QString::fromUtf16(range.text);
        return items;
    }
    case SelectionInput::PressureBasis: // in the order of core::PressureBasis
        return texts({u"абсолютные", u"избыточные (по манометру)"});
    case SelectionInput::ValvePlace: // in the order of core::ValvePlace
        return texts({u"на подающем трубопроводе", u"на обратном трубопроводе"});
    case SelectionInput::SteamState: { // in the order of core::SteamState
        // There is no prompt here: runSelection casts the position straight to SteamState, so an
        // extra first item would make wet steam read as dry.
        QStringList items;
        for (const char16_t* item : kSteamStateItems)
            items << QString::fromUtf16(item);
        return items;
    }
    case SelectionInput::SteamFlowUnit: { // in the order of core::SteamFlowUnit
        QStringList items;
        for (const char16_t* item : kSteamFlowUnitItems)
            items << QString::fromUtf16(item);
        return items;
    }
    // A number without a unit list, such as the supply temperature, gets an empty list.
    default:
        return {};
    }
}

} // namespace core
