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
// Each window is made the first time it is opened and lives until the program ends; it is
// given the program's interaction (interaction.h), which its messages, questions and dialogs
// go through. A window class states only what it does on opening and on closing
// (WorkingWindow, in workingwindow.h).

#include "app/workingwindow.h"
#include "core/questionnaire/questionnaire.h"
#include "core/selection/sizing.h"

#include <functional>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;
class TInfoForm;
class TKontakt;
class TObjectsForm;
class TOprList;
class TPriceListForm;
class TProposalForm;
class TSelectRtForm;
class TStoreSettingsForm;
class TTexOb;

namespace app {

class ObjectsLibrary;
class RememberedChoices;
struct Interaction;

class WorkingWindows : public QObject {
    Q_OBJECT
public:
    // The objects window shows the objects of `library`; every window is given
    // `interaction`, and remembers its choices in `choices` (none: nothing remembered); both
    // must outlive the windows.
    WorkingWindows(QWidget* mainWindow, ObjectsLibrary* library, const Interaction& interaction,
                   RememberedChoices* choices = nullptr);
    ~WorkingWindows() override;

    // What the windows ask their user and where they hand their outputs.
    const Interaction& interaction() const { return m_interaction; }

    // The main window's commands.
    void openSelection(core::SelectionMode mode);
    void openQuestionnaire(core::QuestionnaireKind kind);
    void openFeasibility();
    void openFactoryInfo();
    void openContacts();
    void openObjects();
    void openPriceList();
    // The commercial proposal's window, filled by its caller before or after.
    void openProposal();
    void openStoreSettings();

    // What is done with every window when it is made (the objects' commands), each time a
    // window opens (after its own opening step: the current object handed over), and what is
    // asked before the program ends, besides each window's own question.
    void setWindowMade(std::function<void(QWidget*, WorkingWindow*)> step) { m_windowMade = std::move(step); }
    void setWindowOpening(std::function<void(QWidget*, WorkingWindow*)> step) { m_windowOpening = std::move(step); }
    void setBeforeEnd(std::function<bool()> question) { m_beforeEnd = std::move(question); }

    // The windows, each made the first time it is asked for.
    TSelectRtForm* selection();
    TOprList* questionnaires();
    TTexOb* feasibility();
    TInfoForm* factoryInfo();
    TKontakt* contacts();
    TObjectsForm* objects();
    TPriceListForm* priceList();
    TProposalForm* proposal();
    TStoreSettingsForm* storeSettings();

    // Whether every window made so far lets the program end (WorkingWindow::mayClose).
    bool mayClose();

    // The windows that keep documents, if made.
    QWidget* madeSelection() const;
    QWidget* madeQuestionnaires() const;
    QWidget* madeFeasibility() const;

    // How many of the working windows have been made so far.
    int madeCount() const;

    // The working window in use: the one opened last and not closed since; none while the
    // main window has control.
    QWidget* openWindow() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window of `slot`, made with `arguments` the first time.
    template <class Window, class... Arguments>
    Window* made(std::unique_ptr<Window>& slot, Arguments... arguments);
    void open(QWidget* window, WorkingWindow* own);
    void closed(QWidget* window, WorkingWindow* own);

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_open; // the working window in use, if any
    std::unique_ptr<TSelectRtForm> m_selection;
    std::unique_ptr<TOprList> m_questionnaires;
    std::unique_ptr<TTexOb> m_feasibility;
    std::unique_ptr<TInfoForm> m_factoryInfo;
    std::unique_ptr<TKontakt> m_contacts;
    ObjectsLibrary* m_library;
    const Interaction& m_interaction;
    RememberedChoices* m_choices;
    std::unique_ptr<TObjectsForm> m_objects;
    std::unique_ptr<TPriceListForm> m_priceList;
    std::unique_ptr<TProposalForm> m_proposal;
    std::unique_ptr<TStoreSettingsForm> m_storeSettings;
    std::function<void(QWidget*, WorkingWindow*)> m_windowMade;
    std::function<void(QWidget*, WorkingWindow*)> m_windowOpening;
    std::function<bool()> m_beforeEnd;
};

} // namespace app
