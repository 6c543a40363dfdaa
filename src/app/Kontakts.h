#pragma once
// The contacts window: the factory's departments and the maker's representations, in two
// read-only text areas. Opened from the main window; closing only hides it.

#include "app/workingwindow.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TKontakt;
}

class TKontakt : public QWidget, public app::WorkingWindow {
    Q_OBJECT
public:
    TKontakt();
    ~TKontakt() override;

private:
    std::unique_ptr<Ui::TKontakt> ui;
};
