#pragma once
// The customer objects and their documents as the program keeps them: for each object its
// name, address, customer, contact and notes, and the documents made for it (sizings,
// questionnaires, feasibility studies, commercial proposals), each with every version it was
// saved in; beside them the maker's price list, every import of it a version of its own, and
// the numbers given to commercial proposals.
//
// ObjectStore is what the program uses; openObjectStore() opens the store a StoreLocation
// names. Every store keeps each change as one transaction that waits for its turn to write
// and is only taken as done once committed: a process that dies in the middle of a save, a
// full disk or another copy of the program writing at the same moment leave the objects as
// they were before it, and the user is told. Keys are never given again once their row is
// deleted, so a window that remembers a document deleted since cannot write into another's.

#include "core/base/result.h"
#include "core/documents/pricelist.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace store {

// The backend of the objects database on this computer: an SQLite file.
inline constexpr const char16_t* kSqliteBackend = u"sqlite";
// The backend of the objects database a team shares: a PostgreSQL server.
inline constexpr const char16_t* kPostgresBackend = u"postgresql";

// The database's file name in the user's data folder.
inline constexpr const char16_t* kObjectsFileName = u"objects.sqlite";

// Where the objects are kept: the backend by name and its database (for an SQLite file its
// path; on a server the database's name there, with the server's address, the login, how
// the connection is encrypted and the password), and whether the program made that database
// before: a database made before that is missing or empty (a file of 0 bytes) is refused, not
// silently made anew.
struct StoreLocation {
    QString backend;
    QString database;
    bool madeBefore = false;
    QString host = {};
    int port = 0; // 0: the backend's own
    QString user = {};
    QString sslmode = {}; // libpq's: "disable", "prefer", "require", "verify-full"; empty: "prefer"
    // Held in memory only, to connect again after a lost connection; never written anywhere.
    // Empty: none given (libpq then looks in ~/.pgpass or PGPASSFILE).
    QString password = {};
};

// The SQLite file at `path`.
inline StoreLocation localFile(const QString& path)
{
    StoreLocation location;
    location.backend = QString::fromUtf16(kSqliteBackend);
    location.database = path;
    return location;
}

// What the user types for an object.
struct ObjectFields {
    QString name;
    QString address;
    QString customer;
    QString contact;
    QString notes;

    friend bool operator==(const ObjectFields&, const ObjectFields&) = default;
};

// The fields of an object, in the order the objects window shows them.
enum class ObjectField { Name, Address, Customer, Contact, Notes };
// The first field holding a character no text of an object may hold (NUL, code 0: the
// printouts would end the text there), if any; the store refuses such fields.
std::optional<ObjectField> fieldWithNul(const ObjectFields& fields);
// The field as the objects window labels it ("Адрес").
QString fieldCaption(ObjectField field);

struct ObjectRecord {
    qint64 id = 0;
    ObjectFields fields;
    QDateTime created;
    QDateTime changed;
};

// A document as the store keeps it: the name of its kind, its title, its inputs as the text the
// program wrote them in (kept and read back as they are; the store does not read them) and the
// lines of its last result.
struct DocumentContent {
    QString kind;
    QString title;
    QString inputs;
    QStringList lines;

    friend bool operator==(const DocumentContent&, const DocumentContent&) = default;
};

// One saved version of a document.
struct DocumentVersion {
    qint64 documentId = 0;
    qint64 version = 0; // 1 for the first save
    qint64 basedOn = 0; // the version it was made from (0 for the first)
    QDateTime saved;
    QString author; // who saved it, where the store knows (a server's login); empty for a file
    DocumentContent content;
    // The title the user gave the document itself (renameDocument()), which names it in place
    // of its versions' titles; empty while it has none.
    QString documentTitle;
};

// A line of an object's list of documents, or of a document's history.
struct DocumentSummary {
    qint64 documentId = 0;
    QString kind;
    // In a list of documents the document's own title where it has one, else its latest
    // version's; in a history the version's.
    QString title;
    qint64 version = 0;
    QDateTime saved;
    QString author;
    // Why the line could not be read from the database (a damaged file), the rest of it then
    // empty but the document's own title; empty for a line read whole.
    QString unreadable;
};

// Where a save goes: the object, its document (0 for a new one) and the version of that
// document the content was made from (the one opened or last saved in the window).
struct SaveTarget {
    qint64 object = 0;
    qint64 document = 0;
    qint64 basedOn = 0;
};

// What a save did: either `saved`, the version that now is the latest (for a content the same
// as the latest, the latest as it was), or, nothing written, `newer`: the latest version,
// saved by someone else after the one the content was made from. Saving again with that
// version as `basedOn` keeps the content as the next version, both in the history.
struct SaveOutcome {
    std::optional<DocumentVersion> saved;
    std::optional<DocumentSummary> newer;
    QString objectName; // the object it was saved to, as the database has it now
};

// A page of the objects found: `objects`, and where the next page starts (0: no more).
struct ObjectPage {
    QList<ObjectRecord> objects;
    qint64 next = 0;
};

// A copy of the database kept beside it: made on the first change of each day, the last
// seven kept.
struct StoreBackup {
    QString path;
    QDate day;
    QDateTime made;
};

// An object with every version of each of its documents, as one store hands them to another.
struct KeptDocument {
    QString kind;
    QList<DocumentVersion> versions; // the oldest first
};
struct KeptObject {
    ObjectRecord record;
    QList<KeptDocument> documents;
};

// What a copy from another store brought.
struct CopySummary {
    int objects = 0;
    int documents = 0;
    int versions = 0;
};

// A failure is a reason the user reads, naming the database and the cause.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // The database as messages name it (for a file, its full path).
    virtual QString where() const = 0;

    // Why the database is open for reading only (it is damaged: what can be read can be
    // opened, printed and exported, and every change is refused with this reason); empty
    // while it takes changes.
    virtual QString readOnlyReason() const = 0;
    // Checks every page and index of the database; a failure names the damage found (the
    // database is then open for reading only) or why it could not be checked.
    virtual core::Result<> checkIntegrity() = 0;
    // What the user should know about a change that was made all the same (today's copy of
    // the database could not be written, say), once; empty for nothing.
    virtual QString takeNotice() = 0;

    virtual core::Result<qint64> createObject(const ObjectFields& fields) = 0;
    virtual core::Result<> updateObject(qint64 id, const ObjectFields& fields) = 0;
    // Deletes the object with all its documents and their versions.
    virtual core::Result<> deleteObject(qint64 id) = 0;
    virtual core::Result<ObjectRecord> object(qint64 id) const = 0;
    // The objects whose name, address or customer contains `search` (any case; all objects
    // for an empty search), the last changed first: at most `count` of them, from `from` (a
    // page's `next`; 0 for the first page).
    virtual core::Result<ObjectPage> findObjects(const QString& search, qint64 from, int count) const = 0;
    // All of them.
    core::Result<QList<ObjectRecord>> objects(const QString& search = {}) const;

    // Keeps `content` under the target's object: as a new document when its document is 0,
    // else as the next version of that document when it differs from its latest version (a
    // save of unchanged content adds nothing) and the latest is the one it was made from.
    // The object and the document are checked in the change itself: a document of another
    // object or kind, or an object or document deleted meanwhile, is refused.
    virtual core::Result<SaveOutcome> saveDocument(const SaveTarget& target, const DocumentContent& content) = 0;
    // The same as the next version of the document whatever its latest is, for a caller that
    // has just read it: the version that now is the latest.
    core::Result<DocumentVersion> saveDocument(qint64 objectId, qint64 documentId, const DocumentContent& content);
    // Gives the object's document a title of its own, which names it from now on in place of
    // the titles its versions were saved with (an empty title gives those back). The
    // versions stay as they were and none is added: a later save keeps the title. A document
    // of another object, or one deleted meanwhile, is refused, as is a title with NUL.
    virtual core::Result<> renameDocument(qint64 objectId, qint64 documentId, const QString& title) = 0;
    // Deletes the object's document with every version of it; its key is never given again.
    // A document of another object, or one deleted meanwhile, is refused.
    virtual core::Result<> deleteDocument(qint64 objectId, qint64 documentId) = 0;
    // The latest version of each of the object's documents, the last saved first (a line that
    // cannot be read, last, with its reason).
    virtual core::Result<QList<DocumentSummary>> documents(qint64 objectId) const = 0;
    // Every version of a document, the newest first.
    virtual core::Result<QList<DocumentSummary>> history(qint64 documentId) const = 0;
    // A version of a document; version 0 is the latest.
    virtual core::Result<DocumentVersion> document(qint64 documentId, qint64 version = 0) const = 0;

    // Adds `objects` (from another store) with every document and version, their times and
    // authors, in one change: all or nothing. An object whose name this store already has is
    // refused (naming it) unless `keepBoth`, when both are kept.
    virtual core::Result<CopySummary> addObjects(const QList<KeptObject>& objects, bool keepBoth) = 0;

    // Calls `listener` when another program changed the objects or their documents (a
    // colleague's save on a shared server), as soon as the database says so; never for a
    // backend that does not tell.
    virtual void setChangedElsewhere(std::function<void()> listener) { static_cast<void>(listener); }

    // Keeps an import of the price list as its next version, imported now from the file named
    // (its name, without the folder), the prices exactly as given; the version kept.
    virtual core::Result<core::PriceList> importPriceList(const QString& fileName,
                                                          const QList<core::PriceEntry>& entries) = 0;
    // A version of the price list with its prices in the order of their rows; version 0 is the
    // latest. Before the first import, the latest is the empty list of version 0.
    virtual core::Result<core::PriceList> priceList(qint64 version = 0) const = 0;

    // Gives the next number of a commercial proposal in `year` (core/documents/proposalnumber.h)
    // and keeps it as given, so that no other proposal ever gets it.
    virtual core::Result<int> giveProposalNumber(int year) = 0;

protected:
    ObjectStore() = default;
};

// Why a database was not opened, where the user can do something about it with the copies.
enum class Refusal {
    Other,
    PasswordWanted, // the server wants a password and none was given, or the one given is wrong
    NoLink,         // the server is out of reach
    Missing,        // made before, now missing or empty
    Damaged,        // damaged so that it cannot be opened even for reading
    ForeignLog,     // beside it lies the log of changes of another database
};

// Opens the store at `location`, making the database when there is none and bringing an
// older schema up to this program's; a damaged database is opened for reading only. A
// database that cannot be reached, is not one, was written by a newer program or by another
// program, or was made before and is gone, is refused with where it is and the reason (and,
// in `refusal`, which), and left as it was; so is a backend this program does not know.
core::Result<std::unique_ptr<ObjectStore>> openObjectStore(const StoreLocation& location, Refusal* refusal = nullptr);

// Every object of `from` with every version of each of its documents.
core::Result<QList<KeptObject>> everything(const ObjectStore& from);

// Connects to the database of `location` and asks its version ("PostgreSQL 15.18 …"), changing
// nothing and keeping no connection: the reason (and in `refusal` what it was) when it cannot.
core::Result<QString> serverVersion(const StoreLocation& location, Refusal* refusal = nullptr);

// The copies kept of the database at `location`, the newest first.
QList<StoreBackup> backupsOf(const StoreLocation& location);
// Puts `backup` in the database's place, once its copy is found sound; the database it
// replaces (damaged, say) is set aside beside it, renamed, and its new path returned (empty
// when there was none). No store may be open on the database.
core::Result<QString> restoreBackup(const StoreLocation& location, const StoreBackup& backup);

} // namespace store
