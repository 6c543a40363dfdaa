#pragma once
// What a working window adds to the hand-off of the main window (workingwindows.h): its own
// step on opening and on closing, and where it opens the first time. A window class includes
// this header only, never the hand-off itself.

#include "core/base/customerobject.h"
#include "core/documents/keptdocument.h"

#include <functional>
#include <optional>

namespace app {

class RememberedChoices;

// Where a working window opens the first time: centred over the main window, or on the
// screen the main window is on.
enum class Placement { OverMainWindow, OnScreen };

class WorkingWindow {
public:
    virtual ~WorkingWindow() = default;

    // The window's own step when it is opened, before it is shown.
    virtual void FormShow() {}
    // The window's own step when it is closed, before it is hidden.
    virtual void FormClose() {}
    virtual Placement placement() const { return Placement::OverMainWindow; }
    // Whether the window may close now (or the program end); a window that holds unsaved
    // work asks its user first.
    virtual bool mayClose() { return true; }
    // Once, when the window is made: its lists that its control table marks as remembered take
    // the choices of the last run and keep every new one in `choices`.
    virtual void rememberChoices(RememberedChoices& /*choices*/) {}
    // Each time the window opens, after its own opening step: the current object (none when
    // none is current), whose fields the window's fields that take them show where they hold
    // no value of the user's own (objectfields.h).
    virtual void takeObject(const std::optional<core::CustomerObject>& /*object*/) {}

    // A window whose work is kept with the customer's object: its document as it stands (its
    // inputs, read through its control table, and the lines of its last result); none for a
    // window that keeps nothing.
    virtual std::optional<core::KeptDocument> keptDocument() const { return std::nullopt; }
    // Puts a kept document's inputs into the window's controls through its control table (its
    // lists chosen and boxes checked as the user does it, so that their handlers run); the
    // window has just been opened in the document's mode. The result kept with it is never
    // shown: workOut() makes it again.
    virtual void showDocument(const core::KeptDocument&) {}
    // The window's command that works its inputs out and shows the result lines, as the user
    // gives it (its messages too): the sizing, the study's calculation; nothing for a window
    // without one.
    virtual void workOut() {}
    // The window's print command on its inputs as they stand: the sizing and its printout,
    // the questionnaire's workbook, the study calculated and exported.
    virtual void printDocument() {}
    // The window's work has been kept (with an object) or deliberately let go: closing need
    // not ask about it again until it changes.
    virtual void markWorkSettled() {}

    // What the hand-off does each time the window has handed a report to the user.
    void setReportHandedOver(std::function<void()> step) { m_reportHandedOver = std::move(step); }

protected:
    // Called by the window once a report of its work is written and handed over.
    void reportHandedOver() const
    {
        if (m_reportHandedOver)
            m_reportHandedOver();
    }

private:
    std::function<void()> m_reportHandedOver;
};

} // namespace app
