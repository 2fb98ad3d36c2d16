#pragma once

#include <QObject>
#include <QString>

#include "core/app/change_tracker.h"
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
    // What the next letters and messages fill in beyond the members' fields: set by the
    // window that chose the members (a collection run, the arrears), dropped when the
    // mailing closes.
    MergeExtras mergeExtras;

    // The database file of administration 0..4 below the drive text.
    static QString administrationFile(const QString& driveText, int administration);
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
    void setReadOnly(bool readOnly) { Database1.setReadOnly(readOnly); }
    // Files are read through once per run; after a restore the file is new and must be
    // checked again.
    static void forgetCheckedFiles();

    // The tables in the order they are opened and closed.
    QList<Table*> tables();

private:
    void journaaltabelBeforeOpen(Table& table);
    QString checkNewAdministrationPlace(const QString& directory) const;
    QString connectChecked(bool created);
    int m_administration = 0;
    QString m_driveText;
};
