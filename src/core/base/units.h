#pragma once
// Units of the typed values and their conversion to the working units
// (pressure to kgf/cm2, heat load to Gcal/h). One table serves every window.

#include <QStringList>

namespace core {

enum class UnitKind { Pressure = 1, Load = 2, Resistance = 3 };

// Items of a heat load list; item 0 is the prompt: nothing chosen.
enum LoadUnitItem { LoadUnitNotChosen = 0, LoadUnitMW = 1, LoadUnitGcalPerHour = 2 };

// The message when a heat load's unit list stands at its prompt.
inline constexpr const char16_t* kChooseLoadUnitMessage = u"Выберите величину измерения нагрузки";

// The prompt item that stands at index 0 of every unit list.
inline const char16_t* const kChooseUnitPrompt = u"Выберите величину";

// Items of the unit lists, prompt first: pressures "Бар", "Мпа", "кг/см2"; loads "МВт",
// "Гкал/час"; the system resistance "М.в,стб." (metres of water column, not converted).
QStringList unitItems(UnitKind kind);

// The item a unit list stands at when the program first starts: its one unit where it has only
// one (the system resistance's "М.в,стб."), nothing to choose there; else the prompt.
int startingUnitItem(UnitKind kind);

// Factor of a unit list item to the working unit; index 0 (nothing chosen) and unknown
// indexes give 1.
double unitFactor(UnitKind kind, int index);

// Converts a typed value by the chosen list item (index) of a list of the given kind.
double Translate(int index, UnitKind kind, double value);

// Converts a heat load to Gcal/h by the chosen item of a load list; index 0 leaves it unchanged.
double ConvertLoad(int index, double value);

} // namespace core
