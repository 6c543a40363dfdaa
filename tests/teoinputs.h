#pragma once
// The feasibility window's inputs as they stand at start, with "Гкал/час" chosen in both unit
// lists: the common fixture of the feasibility tests and benchmarks.

#include "core/teo.h"

namespace testsupport {

inline core::TeoInputs defaultTeoInputs(int mode)
{
    core::TeoInputs in;
    in.mode = mode;
    in.Edit2 = QStringLiteral("г. Город  ул. Улица д. 10");
    in.Edit3 = QStringLiteral("1606,29");
    in.Edit4 = QStringLiteral("220");
    in.Edit14 = QStringLiteral("573,82");
    in.Edit11 = QStringLiteral("0,15");
    in.ComboBox4 = 2;
    in.Edit16 = QStringLiteral("26");
    in.Edit17 = QStringLiteral("22");
    in.Edit8 = QStringLiteral("16");
    in.Edit9 = QStringLiteral("-4,6");
    in.Edit10 = QStringLiteral("-27");
    in.CheckBox2 = true;
    in.ComboBox2Hour = 17;
    in.ComboBox5Hour = 9;
    in.Edit15 = QStringLiteral("16");
    in.Edit13 = QStringLiteral("573,82");
    in.Edit12 = QStringLiteral("0,11");
    in.ComboBox1 = 2;
    in.Edit1 = QStringLiteral("55");
    in.Edit5 = QStringLiteral("15");
    in.Edit6 = QStringLiteral("5");
    in.CheckBox1 = true;
    in.Edit7 = QStringLiteral("573,82");
    return in;
}

} // namespace testsupport
