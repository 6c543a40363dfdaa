#pragma once
// The contacts window: the factory's departments and the maker's representations, in two
// read-only text areas. Opened from the main window; closing only hides it.

#include <QWidget>
#include <memory>

namespace Ui {
class TKontakt;
}

class TKontakt : public QWidget {
    Q_OBJECT
public:
    explicit TKontakt(QWidget* mainForm);
    ~TKontakt() override;

protected:
    void showEvent(QShowEvent* event) override;   // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    std::unique_ptr<Ui::TKontakt> ui;
    QWidget* m_mainForm;
};
