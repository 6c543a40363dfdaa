#pragma once
// The four sizing methods of the selection window: hydroelevator (ЭНС), shut-off and
// control valve (ТВУ, water and steam), three-way mixing valve (ДМВ) and direct-acting
// regulator (ЛДН, ЛМ-1, ЛМ-2), and the one way from the window's inputs to their answer.
// Each method returns the lines of the result list; a step whose value is infinite or
// undefined stops the method, and the lines written before it stay.

#include "outcome.h"
#include "selectioninputs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// The four product families the selection window sizes: its mode.
enum class SelectionMode { Hydroelevator, ControlValve, MixingValve, Regulator };

// The answer of a selection: its lines, or a refusal naming the input it is about, or a fault.
using SelectionOutcome = Outcome<SelectionInput>;

// The message of an arithmetic fault during conversion or sizing.
inline const char16_t* const kArithmeticFaultMessage = u"Неправильный ввод данных.!!!";
// The regulator's message when its type or setting range is not chosen.
inline const char16_t* const kRegulatorNotChosenMessage = u"Выбраны не все параметры!";

// The six values of every sizing method, in working units: temperatures in °C, the heat
// load in Gcal/h (for steam the steam mass flow in kg/h), pressures in kgf/cm2, the
// system resistance in metres of water column.
struct SizingInput {
    double T1 = 0; // supply temperature
    double T2 = 0; // return temperature
    double Q = 0;  // heat load (steam: mass flow)
    double P1 = 0; // inlet pressure
    double P2 = 0; // outlet pressure
    double H = 0;  // system resistance
};

enum class Medium { Water, Steam };

// An entry of a valve model table (`Ttvu` for the control valves, `Tdmv` for the mixing
// valves). Entry 0 of a table is the sentinel with Kvy 0.
struct Ttvu {
    QString name;
    double Kvy = 0;        // nominal flow coefficient, m3/h
    double authority = -1; // valve authority of a chosen entry (water only)
    bool chosen = false;   // listed in the result
};
using Tdmv = Ttvu;

// An entry of the regulator size table.
struct TLdn {
    QString size; // size text, as "-32.6,3"
    double Kvy = 0;
};

// The tables as they are built for every run, sentinel first.
QList<Ttvu> valveModelTable();
QList<Tdmv> mixingValveModelTable();
QList<TLdn> regulatorSizeTable();

// The one rule of model selection: the entry whose Kvy is the first one not below the
// required coefficient R (R above the predecessor's Kvy and not above its own), followed by
// its neighbours of the same Kvy. `kvy` holds the table's coefficients with the sentinel at
// index 0; the result holds the chosen entry numbers in table order (empty when R is not
// above 0 or above the largest Kvy).
QList<int> selectModels(const QList<double>& kvy, double R);

// The hydroelevator size for the available head dH (m) and the nozzle diameter (mm):
// "ЭНС-00" to "ЭНС-06" when dH lies strictly between 6 and 40 m and the diameter in a size's
// interval (lower bound excluded, upper bound included); empty otherwise.
QString hydroelevatorSize(double dH, double dNozzle);

SelectionOutcome PodborENS(const SizingInput& in);
SelectionOutcome PodborTVU(const SizingInput& in, Medium medium);
SelectionOutcome PodborDMV(const SizingInput& in);
// regulatorType: item of the type list (1 ЛДН, 2 ЛМ-1, 3 ЛМ-2); settingRange: item of the
// range list (1..3); item 0 of either means nothing chosen.
SelectionOutcome PodborLdn(const SizingInput& in, int regulatorType, int settingRange);

// The facts of a product family: the window's caption in its mode, the family's code in the
// maker's catalogue, its picture (pictures.h), the description the window shows (the memo
// by objectName and its text among the maker's texts), and its sizing method, which takes
// the six values and the window's lists (the medium, the regulator's type and range).
struct SelectionFamily {
    SelectionMode mode;
    const char16_t* caption;
    const char16_t* code;
    const char16_t* picture;
    const char16_t* descriptionMemo;
    const char16_t* descriptionText;
    SelectionOutcome (*size)(const SizingInput& in, const SelectionForm& lists);
};

// One row per mode, in the order of SelectionMode.
extern const std::array<SelectionFamily, 4> kSelectionFamilies;
const SelectionFamily& selectionFamily(SelectionMode mode);

// The caption of the selection window in a mode; the selection report's first row shows it.
QString selectionCaption(SelectionMode mode);

// The medium chosen in the window's medium list: item 0 water, else steam.
Medium mediumOf(const SelectionForm& form);

// The selection as "Подобрать" makes it: the unit lists checked (the resistance, the inlet
// and the outlet pressure, the load for water), the numbers read and converted to working
// units, and the method of the mode run on them. A refusal names the input it is about.
SelectionOutcome runSelection(SelectionMode mode, const SelectionForm& form);

// The control the keyboard goes to after a refusal: the unit list of the input when the
// message is about its unit, else its field or list; empty when the refusal names no input.
QString keyboardTarget(const SelectionOutcome& outcome);

} // namespace core
