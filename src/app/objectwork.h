#pragma once
// The work of the working windows kept with the customer objects: "Сохранить в объект" in
// each window that keeps documents, the work kept after each of its printouts when an object
// is current, a kept document opened again (or printed) in its window, a feasibility blank
// imported into an object, the object's commercial proposal and its total taken into the
// feasibility study, and the questions about work not kept: before a kept document is opened
// over it, and, once for every such window, before the program ends.
//
// A save names the object and the document it goes to and the version the window's work was
// made from; a document saved meanwhile by someone else is asked about ("Документ изменен
// после открытия…"), never overwritten. A window showing a document opened from the object
// (or kept there from it) saves its next version without asking; work of a family, a
// questionnaire or a study the object already has, from a window not opened from it, is
// asked about: the latest such document's new version, or a new document. The documents
// remembered for an object are forgotten when it is deleted, a document when it is, and all of
// them when another database takes the place of the one open.

#include "app/workingwindow.h"
#include "core/documents/keptdocument.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace store {
class ObjectStore;
struct DocumentVersion;
struct SaveTarget;
} // namespace store

namespace app {

class ObjectsLibrary;
class WorkingWindows;

class ObjectWork : public QObject {
    Q_OBJECT
public:
    // Joins the windows to the objects: every window made from now on gets what it needs.
    ObjectWork(WorkingWindows& windows, ObjectsLibrary& library);
    ~ObjectWork() override;

    // Keeps the window's document with the current object (asking for an object when none is
    // current): a new document the first time, its next version after; asked about where the
    // object has such a document the window was not opened from (`offered`: the document
    // offered for the new version, else the latest of its kind). True when it was kept.
    bool saveToObject(QWidget* window, qint64 offered = 0);
    // Opens the working window of a kept document in its mode, with its inputs, and works them
    // out again as the window's command does, its result lines shown; where they differ from
    // the lines kept with the document, the user reads so once. A damaged document is refused
    // with its reason, and every window is left as it was.
    void openDocument(const store::DocumentVersion& document);
    // Opens it so, and prints it as its window's print command does (which works it out).
    void printDocument(const store::DocumentVersion& document);
    // Loads a feasibility blank (.teo, chosen in the open dialog) into the feasibility window
    // and keeps it with the current object: asked about as a new version of `study` (the study
    // chosen in the objects window; 0: none) or a new document.
    void importBlank(qint64 study);
    // The commercial proposal of the current object (core/documents/proposal.h): its window,
    // with the latest version of each of the object's documents and the current prices.
    void presentProposal();
    // The total with VAT of the current object's last proposal; why there is none.
    core::Result<core::Kopecks> lastProposalTotal();
    // The working windows whose inputs changed since they were last saved, printed or opened,
    // object or not: asks once, naming them, whether to keep their work with the object; false
    // when the user cancels.
    bool mayLeaveObjectWork();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a window gets when it is made: its command "Сохранить в объект" (Ctrl+S) and the
    // work kept after its printouts; the objects window its commands on documents.
    void joined(QWidget* window, WorkingWindow* own);
    void addSaveToObject(QWidget* window, WorkingWindow* own);
    // After a report of a window's work is handed over, the work is kept with the current
    // object, if there is one (without asking for one).
    void keepAfterReport(QWidget* window);
    // Keeps the document with the current object: its version now and the object's name
    // (none when it was not kept: the user told why, or answered "Отмена").
    struct Saved {
        qint64 version = 0;
        QString objectName;
    };
    std::optional<Saved> keep(QWidget* window, const core::KeptDocument& document, qint64 offered = 0);
    // Where work not opened from a document of the current object goes: the object's document
    // `offered`, else its latest document of the same kind and family or questionnaire, as the
    // user answers (its new version, or a new document: document 0), a new document where the
    // object has none such; none when the user cancels or the documents cannot be read (told).
    std::optional<store::SaveTarget> askWhereToKeep(QWidget* window, store::ObjectStore& objects,
                                                    const core::KeptDocument& document, qint64 offered);
    // Whether the window's inputs changed since they were last settled: saved, printed,
    // opened from an object, let go, or shown first.
    bool changedSinceSettled(QWidget* window) const;
    // The window's inputs as they are now count as settled.
    void settle(QWidget* window);
    // The documents remembered for `object` (all for 0) are forgotten.
    void forget(qint64 object);
    // The document is forgotten wherever it is remembered.
    void forgetDocument(qint64 document);
    // The window of a kept document opened with its inputs, worked out by `command` (the
    // window's own, or its print command); none (the user told why) for a damaged document.
    WorkingWindow* openedWith(const store::DocumentVersion& document, void (WorkingWindow::*command)());

    WorkingWindows& m_windows;
    ObjectsLibrary& m_library;
    // The document each window's work was last kept as: by window and mode, the object and
    // the document under it.
    struct Kept {
        qint64 object = 0;
        qint64 document = 0;
        qint64 version = 0;      // the version the window's work was made from
        core::KeptInputs inputs; // as they were kept
    };
    QHash<QString, Kept> m_kept;
    // Each window's inputs as last settled, and whether they had changed since when it was
    // last hidden (its work then still waits to be kept).
    QHash<QWidget*, core::KeptInputs> m_settled;
    QHash<QWidget*, bool> m_leftChanged;
};

} // namespace app
