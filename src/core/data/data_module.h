#pragma once

#include <QObject>
#include <QString>

#include "core/app/change_tracker.h"
#include "core/data/administration_lock.h"
#include "core/mail/merge_extras.h"
#include "core/result.h"
#include "core/store/database.h"
#include "core/store/table.h"

// Owns the connection to the current administration's database and the eight shared
// tables. Every window and report works on these same objects, so the current record, the
// filter and the edit state of a table are shared by all of them.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(QObject* parent = nullptr);
    ~DataModule() override;

    Database Database1;
    Table ledentabel;
    Table rekeningtabel;
    Table journaaltabel;
    Table ontvangentabel;
    Table betalentabel;
    Table mailtjestabel;
    Table hulpT;
    Table begrotingtabel;
    // DataChanged: set by the use cases that change financial or member data.
    ChangeTracker changes;

    // The database file of administration 0..4 below the drive text.
    static QString administrationFile(const QString& driveText, int administration);
    // The trigram index over the journal's descriptions that the journal's filter searches
    // with (see TrigramIndex); made when the books are opened for writing.
    static constexpr const char* JournalTextIndex = "journaal_zoek";
    // Points the database at that administration's file; a connected database is
    // disconnected (its tables closed) first, unless the name stays the same.
    void SelectAdministration(const QString& driveText, int administration);
    int administration() const { return m_administration; }

    // What can be known before the file is opened: the drive is there and named in full,
    // the file is no dangling link, a missing file may be created (its directory is new or
    // holds nothing but the settings files the program puts there) and the place is
    // writable. Empty text or the Dutch message.
    QString checkLocation() const;

    // Connects and opens the tables in their fixed order. A missing file is created with the
    // whole chart (`created` tells); a file that is no administration, lacks a table or an
    // account, or is damaged is refused and left as it was, byte for byte. The first open of
    // a file in a run reads every page (PRAGMA quick_check).
    Result open();
    // open() under the name the restore and crash-recovery paths call it by.
    Result OpenAllTables() { return open(); }
    void CloseAllTables();
    bool allTablesOpen() const;

    // Read-only: opens the file without writing anything (no journal mode, no index, no
    // -wal or -shm), as `fondirex --check` does. A missing administration is still created.
    void setReadOnly(bool readOnly)
    {
        m_readOnly = readOnly;
        Database1.setReadOnly(readOnly);
    }
    // The running program holds the administration's lock file (AdministrationLock) from its
    // first open until another administration is chosen, so no second program, from any
    // settings folder, opens the same books. Tests and helpers that open a file beside the
    // program leave it off.
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    // Whether the last open() was refused because another program has the books open.
    bool heldByOtherCopy() const { return m_heldByOtherCopy; }
    // This program holds the administration's lock: nobody else works on its files.
    bool holdsLock() const { return m_lock.isHeld(); }
    // The open file was written by a newer version of the program (a higher user_version):
    // it is opened read-only and nothing is written to it.
    bool isNewerVersion() const { return m_newerVersion; }
    // With `ask` (the program and its check), a missing administration on a drive that holds
    // none and is not the home folder is only created after the treasurer agreed: an empty
    // mount point or the wrong stick must not get empty books.
    void setAskBeforeCreating(bool ask) { m_askBeforeCreating = ask; }
    bool needsConsentToCreate() const;
    void allowCreation() { m_creationAllowed = true; }
    // Files are read through once per run; after a restore the file is new and must be
    // checked again.
    static void forgetCheckedFiles();

    // The tables in the order they are opened and closed.
    QList<Table*> tables();

private:
    void journaaltabelBeforeOpen(Table& table);
    QString checkNewAdministrationPlace(const QString& directory) const;
    QString connectChecked(bool created);
    void useJournalTextIndex();
    QString takeLock();
    int m_administration = 0;
    bool m_readOnly = false;
    bool m_exclusive = false;
    bool m_heldByOtherCopy = false;
    bool m_newerVersion = false;
    bool m_creationAllowed = false;
    bool m_askBeforeCreating = false;
    AdministrationLock m_lock;
    QString m_driveText;
};
