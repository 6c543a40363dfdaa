#pragma once
// The working windows and the one way the main window hands control to them and gets it back.
//
// Opening a working window: the main window is disabled, the window is centred on its
// first showing (never again: where the user moves it, it stays), its own opening step
// (FormShow) runs, the window is shown and the keyboard is on its first control.
// It stays above the main window (its transient parent for the window manager), and comes
// forward again when the disabled main window is clicked.
// Closing it, whichever way (close box, exit button, exit menu item, Esc): its own closing step
// (FormClose) runs, it is hidden, never destroyed, so what the user typed is there at the
// next opening, and the main window is enabled again.
//
// Each window is made the first time it is opened and lives until the program ends. A
// window class states only what it does on opening and on closing (WorkingWindow, in
// workingwindow.h).

#include "app/workingwindow.h"
#include "core/questionnaire/questionnaire.h"
#include "core/selection/sizing.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;
class TInfoForm;
class TKontakt;
class TObjectsForm;
class TOprList;
class TSelectRtForm;
class TTexOb;

namespace store {
struct DocumentVersion;
}

namespace app {

class ObjectsLibrary;

class WorkingWindows : public QObject {
    Q_OBJECT
public:
    explicit WorkingWindows(QWidget* mainWindow);
    ~WorkingWindows() override;

    // The main window's commands.
    void openSelection(core::SelectionMode mode);
    void openQuestionnaire(core::QuestionnaireKind kind);
    void openFeasibility();
    void openFactoryInfo();
    void openContacts();
    void openObjects();

    // The customer objects: the database and the current object.
    ObjectsLibrary* objectsLibrary() const { return m_library.get(); }
    // Keeps the window's document with the current object (asking for an object when none is
    // current): a new document the first time, its next version after. True when it was kept.
    bool saveToObject(QWidget* window);
    // Opens the working window of a kept document in its mode, with its inputs.
    void openDocument(const store::DocumentVersion& document);
    // Opens it so, and prints it as its window's print command does.
    void printDocument(const store::DocumentVersion& document);
    // Loads a feasibility blank (.teo, chosen in the open dialog) into the feasibility window
    // and keeps it with the current object.
    void importBlank();
    // The commercial proposal of the current object: one workbook, its cover and its
    // documents, handed to the spreadsheet application.
    void presentProposal();

    // The windows, each made the first time it is asked for.
    TSelectRtForm* selection();
    TOprList* questionnaires();
    TTexOb* feasibility();
    TInfoForm* factoryInfo();
    TKontakt* contacts();
    TObjectsForm* objects();

    // Whether every window made so far lets the program end (WorkingWindow::mayClose).
    bool mayClose();

    // How many of the working windows have been made so far.
    int madeCount() const;

    // The working window in use: the one opened last and not closed since; none while the
    // main window has control.
    QWidget* openWindow() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Window>
    Window* made(std::unique_ptr<Window>& slot);
    void open(QWidget* window, WorkingWindow* own);
    void closed(QWidget* window, WorkingWindow* own);
    // Gives a window that keeps documents its command "Сохранить в объект" (Ctrl+S).
    void addSaveToObject(QWidget* window, WorkingWindow* own);
    // After a report of a window's work is handed over, the work is kept with the current
    // object, if there is one (without asking for one).
    void keepAfterReport(QWidget* window);
    // The window of a kept document opened with its inputs; none for a document of no window.
    WorkingWindow* openedWith(const store::DocumentVersion& document);

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_open; // the working window in use, if any
    std::unique_ptr<TSelectRtForm> m_selection;
    std::unique_ptr<TOprList> m_questionnaires;
    std::unique_ptr<TTexOb> m_feasibility;
    std::unique_ptr<TInfoForm> m_factoryInfo;
    std::unique_ptr<TKontakt> m_contacts;
    std::unique_ptr<ObjectsLibrary> m_library;
    std::unique_ptr<TObjectsForm> m_objects;
    // The document each window's work was last kept as: by window and mode, the object and
    // the document under it.
    struct Kept {
        qint64 object = 0;
        qint64 document = 0;
        QString inputs; // as they were kept
    };
    // Keeps the content with the current object; false (the user told why) when it was not.
    bool keep(QWidget* window, const store::DocumentContent& content);
    // Windows whose work belongs to the current object and changed since it was kept: asks
    // whether to keep it; false when the user cancels.
    bool mayLeaveObjectWork();
    QHash<QString, Kept> m_kept;
};

} // namespace app
