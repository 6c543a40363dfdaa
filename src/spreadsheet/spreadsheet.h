#pragma once
// The spreadsheet side of the program: the workbook writer and the hand-off to the user.

#include "spreadsheet/handoff.h"
#include "spreadsheet/workbook.h"
