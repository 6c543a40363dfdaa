#pragma once
// "Перенести в базу на сервере…": the objects of the file on this computer copied to the team's
// server chosen in the settings, every object, document and version with their times, in one
// transaction; names the server has already are refused unless the user chooses to keep both.
// The file is left as it was.

class QWidget;

namespace app {

class ObjectsLibrary;

// Runs the command over `parent`; the server is the library's (connected, asking the password
// if it must: the user gives the command again once connected).
void moveToServer(QWidget* parent, ObjectsLibrary& library);

} // namespace app
