#pragma once
// The feasibility study window: the inputs, the report area, the blank files and the
// export of the report.

#include "app/workingwindow.h"
#include "core/teo.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TTexOb;
}

class TTexOb : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    TTexOb();
    ~TTexOb() override;

    // The study's working record: what the last read of the inputs or the last loaded
    // blank left in it.
    const core::TTeoBlank& teoBlank() const { return m_blank; }

    // Reads the inputs of the current mode into the working record; shows the message and
    // gives false at the first text that is not a number.
    bool ReadData();

    // The file dialogs of the blanks. Tests replace them: the function gets the dialog
    // (saving or not) and the file that dialog offers, and returns the chosen file or an
    // empty string for a cancelled dialog.
    using FileDialog = std::function<QString(QWidget* parent, bool saving, const QString& lastFile)>;
    static void setFileDialogForTesting(FileDialog dialog);

    // Handlers.
    void ComboBox3Change();
    void Button1Click();
    void Button2Click();
    void N2Click();
    void N3Click();
    void N5Click();

private:
    core::TeoInputs inputs() const;
    // The control that holds an input.
    QWidget* controlOf(core::TeoText text) const;
    QWidget* controlOf(core::TeoChoice item) const;
    void appendReportLine(const QString& line);
    void showBlank();
    QString chooseFile(bool saving);

    std::unique_ptr<Ui::TTexOb> ui;
    core::TTeoBlank m_blank;
    // The calculation whose report the report area shows: its mode, its money figures,
    // whether it ran to its end, and the object name it read (which names the exported
    // workbook and its sheet, whatever is typed or loaded later).
    int m_reportMode = core::TeoNoSystem;
    std::optional<core::TeoPayback> m_reportPayback;
    bool m_reportComplete = false;
    QString m_reportObjectName;
    QString m_lastSaveFile;
    QString m_lastOpenFile;
};
