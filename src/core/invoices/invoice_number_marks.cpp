/*
 * Keeps the highest invoice sequence given per year, both in a small text file beside the books
 * and in the "Factuurnummer.<year>" counters of a database. noteGiven() raises the file each time
 * a number is taken. carryAcrossRestore() combines the marks file with what the live database
 * holds, makes the result durable through raiseFile(), and then raises the restored copy's
 * counters with raiseDatabase(). Every merge goes through raise(), so merging never lowers a mark.
 */
#include "core/invoices/invoice_number_marks.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <sqlite3.h>

#include "core/backup/durable_file.h"
#include "core/settings/private_files.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

constexpr const char* KeyPrefix = "Factuurnummer.";

// Keeps the higher value per year. A year of 0 or below, such as one from an unparsable line or
// key, is dropped, and a sequence of 0 or below never creates an entry.
void raise(InvoiceNumberMarks::Marks& marks, int year, int sequence)
{
    if (year > 0 && sequence > marks.value(year, 0))
        marks[year] = sequence;
}

bool hasTable(sqlite3* handle, const QString& table)
{
    Statement st(handle, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                        "name = ?"));
    st.bind(1, table);
    return st.step();
}

struct Connection
{
    sqlite3* handle = nullptr;
    // Closes whatever handle was opened, also after a failed open; sqlite3_close accepts a null
    // handle.
    ~Connection() { sqlite3_close(handle); }
};

Result failure(const QString& what)
{
    return Result::failure(
        QStringLiteral("De hoogste factuurnummers kunnen niet worden bewaard: %1").arg(what));
}

// One line "year number" per year; both writers of the file use it.
void writeMarks(QIODevice& file, const InvoiceNumberMarks::Marks& marks)
{
    // QMap iterates in key order, so the file lists the years in ascending order.
    for (auto it = marks.begin(); it != marks.end(); ++it)
        file.write(QByteArray::number(it.key()) + ' ' + QByteArray::number(it.value()) + '\n');
}

} // namespace

namespace InvoiceNumberMarks {

QString fileBeside(const QString& databaseFile)
{
    return databaseFile + QStringLiteral(".factuurnummers");
}

Marks ofDatabase(sqlite3* handle)
{
    Marks marks;
    if (hasTable(handle, QStringLiteral("instellingen"))) {
        // The substr starts just after the prefix (1-based, so its length plus one):
        // "Factuurnummer.2026" with a 14-character prefix gives substr(sleutel, 15) = "2026".
        Statement st(handle, QStringLiteral("SELECT substr(sleutel, %1), CAST(waarde AS INTEGER) "
                                            "FROM instellingen WHERE sleutel LIKE '%2%'")
                                 .arg(int(qstrlen(KeyPrefix)) + 1)
                                 .arg(QLatin1String(KeyPrefix)));
        while (st.step())
            raise(marks, st.column(0).toString().toInt(), int(st.columnInt64(1)));
    }
    if (hasTable(handle, QStringLiteral("facturen"))) {
        // The stored invoices count as well, so a counter that is missing or lower than the table
        // still yields the true highest sequence.
        Statement st(handle, QStringLiteral("SELECT Jaar, MAX(Volgnummer) FROM facturen WHERE "
                                            "Jaar IS NOT NULL GROUP BY Jaar"));
        while (st.step())
            raise(marks, int(st.columnInt64(0)), int(st.columnInt64(1)));
    }
    return marks;
}

Marks readFile(const QString& marksFile)
{
    Marks marks;
    QFile file(marksFile);
    // A file that is missing or cannot be read gives no marks, not an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return marks;
    while (!file.atEnd()) {
        // simplified() trims and collapses the whitespace, the newline included, so "2026  12\n"
        // splits into two parts; lines of any other shape are skipped.
        const QList<QByteArray> parts = file.readLine().simplified().split(' ');
        if (parts.size() == 2)
            raise(marks, parts[0].toInt(), parts[1].toInt());
    }
    return marks;
}

Result raiseFile(const QString& marksFile, const Marks& marks)
{
    Marks merged = readFile(marksFile);
    const Marks before = merged;
    for (auto it = marks.begin(); it != marks.end(); ++it)
        raise(merged, it.key(), it.value());
    // When nothing rises and the file exists, nothing is rewritten; a missing file is written even
    // then.
    if (merged == before && QFileInfo::exists(marksFile))
        return Result::success();
    // QSaveFile writes to a temporary file and replaces the marks file only on commit(), so a
    // failed write leaves the old marks in place.
    QSaveFile file(marksFile);
    if (!PrivateFiles::open(file, QIODevice::WriteOnly | QIODevice::Text))
        return failure(file.errorString());
    writeMarks(file, merged);
    if (!file.commit() || !DurableFile::sync(marksFile))
        return failure(file.errorString());
    return Result::success();
}

void noteGiven(const QString& databaseFile, int year, int sequence)
{
    // Empty names and names starting with ':', such as SQLite's ":memory:", have no file beside
    // them to mark.
    if (databaseFile.isEmpty() || databaseFile.startsWith(u':'))
        return;
    const QString marksFile = fileBeside(databaseFile);
    Marks marks = readFile(marksFile);
    // A sequence at or below the mark needs no write, so it costs only one read.
    if (marks.value(year, 0) >= sequence)
        return;
    marks[year] = sequence;
    // A whole file or the old one: written aside, renamed over it.
    const QString aside = marksFile + QStringLiteral(".nieuw");
    // A leftover from an earlier, interrupted write is removed first.
    QFile::remove(aside);
    QFile file(aside);
    if (!PrivateFiles::open(file, QIODevice::WriteOnly | QIODevice::Text))
        return;
    writeMarks(file, marks);
    file.close();
    // Only a completely written file replaces the marks. Its rename outcome is ignored, because
    // this step is best effort and never fails the booking.
    if (file.error() == QFileDevice::NoError)
        ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(marksFile).constData());
    else
        QFile::remove(aside);
}

Result raiseDatabase(sqlite3* handle, const Marks& marks)
{
    // With no marks the database is not touched, and the table is not created either.
    if (marks.isEmpty())
        return Result::success();
    // The whole script runs as one immediate transaction, and it creates the table if the restored
    // copy lacks it.
    QString script = QStringLiteral("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS instellingen "
                                    "(sleutel TEXT PRIMARY KEY, waarde TEXT);");
    for (auto it = marks.begin(); it != marks.end(); ++it)
        script += QStringLiteral("INSERT INTO instellingen (sleutel, waarde) VALUES ('%1%2', %3) "
                                 "ON CONFLICT (sleutel) DO UPDATE SET waarde = MAX(CAST(waarde "
                                 "AS INTEGER), excluded.waarde);")
                      .arg(QLatin1String(KeyPrefix))
                      .arg(it.key())
                      .arg(it.value());
    script += QStringLiteral("COMMIT;");
    if (sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
        // A failure partway through leaves the transaction open, so ROLLBACK undoes the part of
        // the script that already ran.
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure(error);
    }
    return Result::success();
}

Result carryAcrossRestore(const QString& liveFile, const QString& scratch)
{
    const QString marksFile = fileBeside(liveFile);
    Marks marks = readFile(marksFile);
    {
        // This connection is closed at the end of the block, before the marks file is written and
        // the scratch copy is opened.
        Connection live;
        // Books that cannot be read leave the marks file to speak for them.
        if (QFileInfo::exists(liveFile) &&
            Database::openReadOnly(liveFile, &live.handle) == SQLITE_OK) {
            const Marks given = ofDatabase(live.handle);
            for (auto it = given.begin(); it != given.end(); ++it)
                raise(marks, it.key(), it.value());
        }
    }
    // When no marks are known anywhere, neither the marks file nor the scratch copy is touched.
    if (marks.isEmpty())
        return Result::success();
    // The marks file is made durable before the scratch copy is raised, so the marks still hold if
    // raising fails; a failure here ends the step.
    if (const Result kept = raiseFile(marksFile, marks); !kept)
        return kept;
    Connection target;
    // The flags include READWRITE but not CREATE, so the scratch copy must already exist.
    if (sqlite3_open_v2(QFile::encodeName(scratch).constData(), &target.handle,
                        SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return failure(QString::fromUtf8(sqlite3_errmsg(target.handle)));
    return raiseDatabase(target.handle, marks);
}

} // namespace InvoiceNumberMarks
