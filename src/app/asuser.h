#pragma once
// Controls set from code as the user sets them: a list's item chosen and a check box clicked
// so that the handlers the user's choice runs (the fields it enables, the units it shows) run
// too. A window putting a kept document's inputs back sets its lists and boxes so.

class QCheckBox;
class QComboBox;

namespace app {

void chooseAsUser(QComboBox* list, int item);
void checkAsUser(QCheckBox* box, bool checked);

} // namespace app
