#pragma once
// The objects window: the customer objects kept in the objects database, found as one types,
// made, renamed and deleted; the chosen object becomes the current one, and its documents are
// listed by kind and title, to be opened again in their working windows, renamed or deleted;
// the document last saved or chosen stays chosen. The list reads the objects a page at a time
// as it shows them. The database is checked ("Проверить базу") and put back from a daily copy
// ("Восстановить из копии…") here; one open for reading only says so, and its commands that
// change it are off.

#include "app/workingwindow.h"
#include "store/objectstore.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace app {
class ObjectListModel;
class ObjectsLibrary;
} // namespace app

class TObjectsForm : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    explicit TObjectsForm(app::ObjectsLibrary* library);
    ~TObjectsForm() override;

    // What "Открыть" does with the chosen document: puts it back into its working window.
    using DocumentAction = std::function<void(const store::DocumentVersion& document)>;
    void setOpenDocument(DocumentAction action);
    // What "Распечатать" does with it: opens it so and prints it as its window does.
    void setPrintDocument(DocumentAction action);
    // What "Импорт заготовки ТЭО…" does: loads a blank file into the feasibility window and
    // keeps it with the current object, offering the study chosen in the list (0: none is).
    void setImportBlank(std::function<void(qint64 study)> action);
    // What "Коммерческое предложение" does for the current object.
    void setMakeProposal(std::function<void()> action);

    void FormShow() override;

    // Handlers.
    void EditSearchChange();
    void ObjectListChange();
    void ButtonNewObjectClick();
    void ButtonSaveObjectClick();
    void ButtonDeleteObjectClick();
    void DocumentListChange();
    void ButtonRenameDocumentClick();
    void ButtonDeleteDocumentClick();
    void ButtonOpenDocumentClick();
    void ButtonPrintDocumentClick();
    void ButtonImportTeoClick();
    void ButtonProposalClick();
    void ButtonCheckDatabaseClick();
    void ButtonRestoreCopyClick();

private:
    store::ObjectStore* store();
    // Fills the object list from the database, the current object chosen when it is listed
    // (`seekCurrent`: among all the objects found, else among those read so far).
    void showObjects(bool seekCurrent = true);
    // The object list of the search typed, the current object chosen as showObjects() does:
    // its row (-1 when not listed); a failure told.
    int listObjects(store::ObjectStore* objects, bool seekCurrent);
    // The lists read again (a colleague changed something), what is chosen in them and every
    // field typed kept.
    void refreshLists();
    void showObject(const store::ObjectRecord* object);
    void showDocuments();
    // The fields as typed; none (the user told which field, the keyboard taken to it) when one
    // holds a character no text may hold.
    std::optional<store::ObjectFields> typedFields();
    qint64 chosenObject() const;
    qint64 chosenDocument() const;
    void updateButtons();
    // Lists every version of the chosen document, the newest first, and says why it is
    // damaged where it is.
    void showVersions();

    app::ObjectsLibrary* m_library;
    DocumentAction m_openDocument;
    DocumentAction m_printDocument;
    std::function<void(qint64 study)> m_importBlank;
    std::function<void()> m_makeProposal;
    // The chosen document at the version chosen in its history (the latest when none is
    // chosen); none (after telling why) when it cannot be read.
    std::optional<store::DocumentVersion> chosenVersion();
    // The chosen document's line; none when no document is chosen.
    const store::DocumentSummary* chosenLine() const;
    bool m_filling = false;
    bool m_fillingDocuments = false;
    // The documents listed, a line per row.
    QList<store::DocumentSummary> m_listed;
    // The document whose title EditDocumentTitle shows (0: none).
    qint64 m_titleShown = 0;
    // Why each listed document that cannot be read is damaged, by its id.
    QHash<qint64, QString> m_damage;
    app::ObjectListModel* m_objects = nullptr;

    QLineEdit* EditSearch = nullptr;
    QTableView* ObjectList = nullptr;
    QLabel* LabelDatabaseState = nullptr;
    QLineEdit* EditObjectName = nullptr;
    QLineEdit* EditObjectAddress = nullptr;
    QLineEdit* EditCustomer = nullptr;
    QLineEdit* EditContact = nullptr;
    QPlainTextEdit* MemoNotes = nullptr;
    QPushButton* ButtonNewObject = nullptr;
    QPushButton* ButtonSaveObject = nullptr;
    QPushButton* ButtonDeleteObject = nullptr;
    QTableWidget* DocumentList = nullptr;
    QLabel* LabelDocumentDamage = nullptr;
    QLineEdit* EditDocumentTitle = nullptr;
    QPushButton* ButtonRenameDocument = nullptr;
    QPushButton* ButtonDeleteDocument = nullptr;
    QTableWidget* VersionList = nullptr;
    QPushButton* ButtonOpenDocument = nullptr;
    QPushButton* ButtonPrintDocument = nullptr;
    QPushButton* ButtonImportTeo = nullptr;
    QPushButton* ButtonProposal = nullptr;
    QPushButton* ButtonCheckDatabase = nullptr;
    QPushButton* ButtonRestoreCopy = nullptr;
    QPushButton* ButtonExit = nullptr;
};
