#pragma once
// Program start: the six windows, created once in their fixed order and living until the
// program ends. main() and the GUI tests both start the program through startProgram().

#include <memory>

class TMainForm;
class TInfoForm;
class TSelectRtForm;
class TTexOb;
class TOprList;
class TKontakt;

namespace app {

struct Program {
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TInfoForm> InfoForm;
    std::unique_ptr<TSelectRtForm> SelectRtForm;
    std::unique_ptr<TTexOb> TexOb;
    std::unique_ptr<TOprList> OprList;
    std::unique_ptr<TKontakt> Kontakt;
    ~Program();
};

// Sets the application's names and font, creates the windows and shows the main window.
// A QApplication must exist.
std::unique_ptr<Program> startProgram();

} // namespace app
