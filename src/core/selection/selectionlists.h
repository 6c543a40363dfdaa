#pragma once
// The items of the selection window's lists: the list of each list input (the medium, the
// regulator's type and setting range, the pressures' basis, the valve's place, the steam's state
// and unit) and the unit list
// of each number that has one. The window fills its lists with them, and a kept selection's
// chosen items are checked against them.

#include "core/selection/selectioninputs.h"

#include <QStringList>

namespace core {

// The items of an input's list (its unit list for a number), prompt first where the list has
// one; none for a number without a unit list.
QStringList selectionListItems(SelectionInput id);

} // namespace core
