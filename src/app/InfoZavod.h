#pragma once
// The factory information window: the factory photograph, the slogan under it and the
// factory description. Opened from the main window; closing only hides it.

#include "app/workingwindow.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TInfoForm;
}

class TInfoForm : public QWidget, public app::WorkingWindow {
    Q_OBJECT
public:
    TInfoForm();
    ~TInfoForm() override;

    // Breaks a sentence at blanks into at most `lines` lines of balanced length (the
    // longest line as short as possible); a sentence of fewer words gives fewer lines.
    static QStringList splitSlogan(const QString& slogan, int lines = 3);

public Q_SLOTS:
    void BitBtn1Click();

protected:
    bool event(QEvent* event) override;

private:
    void showPhoto();

    std::unique_ptr<Ui::TInfoForm> ui;
};
