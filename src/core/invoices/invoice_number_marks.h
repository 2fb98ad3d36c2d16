#pragma once

#include <QMap>
#include <QString>

#include "core/result.h"

struct sqlite3;

// The highest invoice number given per year, kept where a restore cannot take it back.
//
// Invariant: a number once given is never given again, also not after a backup from before it
// is restored, nor when the books it was given in are lost. Taking a number raises the small
// marks file beside the books (which no backup carries); a restore reads the marks of the file
// it replaces and of the marks file, keeps the highest per year in that file, and raises the
// counters of the restored file to them before it takes the live file's place; numbering then
// goes on above them (InvoiceNumbering::take). The marks file is written before the booking
// commits, so it may name a number a killed booking never kept: that only widens the gap a
// restore of older books leaves anyway, and numbering of the live books never reads it.
namespace InvoiceNumberMarks {
using Marks = QMap<int, int>; // year -> highest sequence given

// "fondirex.abs" -> "fondirex.abs.factuurnummers" beside it.
QString fileBeside(const QString& databaseFile);
// The counters and the highest stored numbers of an open database.
Marks ofDatabase(sqlite3* handle);
Marks readFile(const QString& marksFile);
// Writes the higher of the file's marks and `marks`, on the disk before it returns.
Result raiseFile(const QString& marksFile, const Marks& marks);
// The booking's step: `sequence` of `year` is being given in `databaseFile`. Best effort and
// without waiting for the disk: the books themselves hold the number durably.
void noteGiven(const QString& databaseFile, int year, int sequence);
// Raises the database's counters ("Factuurnummer.<jaar>") to `marks` where they are lower.
Result raiseDatabase(sqlite3* handle, const Marks& marks);
// The restore's step: the marks of the live file and the marks file into the marks file and
// into `scratch`, the restored copy that is to replace `liveFile`.
Result carryAcrossRestore(const QString& liveFile, const QString& scratch);
} // namespace InvoiceNumberMarks
