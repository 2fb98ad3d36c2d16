/*
 * Carries out the write-then-rename order that ties a collection run to its pain.008 file, and
 * repairs what an interrupted run leaves behind. The calls go announce, then forget and
 * writeTemporary inside the run's transaction, then publish after the commit. inspect reads the
 * announcement key in instellingen and the unwritten rows of incassoruns to find stray temporary
 * files and booked runs without their file. describe words these for the user; repair removes or
 * rewrites them and then inspects again.
 */
#include "core/collection/collection_file.h"

#include "core/backup/durable_file.h"
#include "core/collection/pain008_file.h"
#include "core/store/database.h"
#include "core/store/statement.h"

#include <QDir>
#include <QFile>

namespace {
// The settings key that holds the announced temporary name from announce until forget.
const QString PendingKey = QStringLiteral("IncassoBestandBezig");

Result sqlFailure(const Statement& st)
{
    return Result::failure(
        QStringLiteral("Het incassobestand kan niet worden nagekeken: %1").arg(st.error()));
}

Result execute(Database& db, const QString& sql, const QVariantList& values)
{
    Statement st(db.handle(), sql);
    // A statement that fails to prepare or bind is not run; all three failures give one message
    // carrying the statement's error.
    if (!st.isValid() || !st.bindAll(values) || !st.run())
        return sqlFailure(st);
    return Result::success();
}

QString native(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

bool holds(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    // A file that cannot be opened counts as not holding the content, so a missing file and a
    // changed file are treated alike.
    return file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

Result markWritten(Database& db, int runId)
{
    return execute(db, QStringLiteral("UPDATE incassoruns SET Geschreven = 1 WHERE RunId = ?"),
                   {runId});
}

// The announced temporary file of a run that never committed.
Result inspectAnnouncement(Database& db, QList<CollectionFile::Finding>* findings)
{
    Statement st(db.handle(), QStringLiteral("SELECT waarde FROM instellingen WHERE sleutel = ?"));
    st.bind(1, PendingKey);
    // No row means no announcement; a false step() counts as a failure only when the statement
    // reports not ok.
    if (!st.step())
        return st.ok() ? Result::success() : sqlFailure(st);
    const QString part = st.column(0).toString();
    // A still-existing announced file belongs to a run that never committed, because forget
    // removes the key inside the committed transaction. Such a finding has no run, so its runId
    // stays 0.
    if (!part.isEmpty() && QFile::exists(part)) {
        CollectionFile::Finding finding;
        finding.kind = CollectionFile::Finding::Kind::StrayFile;
        finding.fileName = part;
        findings->append(finding);
        return Result::success();
    }
    // Housekeeping only: a read-only look (the check from the command line) leaves it for later.
    CollectionFile::forget(db);
    return Result::success();
}
} // namespace

QString CollectionFile::temporaryName(const QString& fileName)
{
    // For example, "run.xml" is first written as "run.xml.deel".
    return fileName + QStringLiteral(".deel");
}

Result CollectionFile::announce(Database& db, const QString& fileName)
{
    return execute(db,
                   QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, waarde) VALUES "
                                  "(?, ?)"),
                   {PendingKey, temporaryName(fileName)});
}

Result CollectionFile::forget(Database& db)
{
    return execute(db, QStringLiteral("DELETE FROM instellingen WHERE sleutel = ?"), {PendingKey});
}

Result CollectionFile::writeTemporary(const QString& fileName, const QByteArray& document)
{
    return Pain008File::writeChecked(temporaryName(fileName), document);
}

Result CollectionFile::publish(Database& db, int runId, const QString& fileName)
{
    // The run is already committed here, so a failed rename cannot be undone. An active run's row
    // with Geschreven 0 and no matching file is what inspect later reports as MissingFile.
    if (!DurableFile::replace(temporaryName(fileName), fileName))
        return Result::failure(
            QStringLiteral("Het incasso is geboekt, maar het bestand kon zijn naam %1 niet "
                           "krijgen. Open Contributie-incasso opnieuw: het bestand wordt dan "
                           "opnieuw geschreven.")
                .arg(native(fileName)));
    return markWritten(db, runId);
}

Result CollectionFile::inspect(Database& db, QList<Finding>* findings)
{
    // Findings are cleared first; the announcement check may then add one StrayFile before the
    // runs are scanned.
    findings->clear();
    if (const Result announced = inspectAnnouncement(db, findings); !announced)
        return announced;
    Statement st(db.handle(), QStringLiteral("SELECT RunId, MsgId, Bestand, Inhoud, Status FROM "
                                             "incassoruns WHERE Geschreven = 0 ORDER BY RunId"));
    QList<int> written;
    while (st.step()) {
        const int runId = int(st.columnInt64(0));
        const QString fileName = st.column(2).toString();
        const QString part = temporaryName(fileName);
        // Only an "actief" run must have its final file in place; for a run with any other status
        // only a leftover temporary file matters.
        const bool active = st.column(4).toString() == QLatin1String("actief");
        // The final file must equal the stored content byte for byte; any difference makes it a
        // MissingFile, which repair overwrites.
        if (active && !holds(fileName, st.column(3).toByteArray())) {
            findings->append(
                {Finding::Kind::MissingFile, runId, fileName, st.column(1).toString()});
            continue;
        }
        // A run whose file is in place but whose temporary file still exists is reported as stray
        // and is not marked written.
        if (QFile::exists(part))
            findings->append({Finding::Kind::StrayFile, runId, part, st.column(1).toString()});
        else
            written << runId;
    }
    if (!st.ok())
        return sqlFailure(st);
    // Runs are marked only after the SELECT over incassoruns has finished stepping, and failures
    // to mark are not reported.
    for (int runId : std::as_const(written))
        markWritten(db, runId); // housekeeping, as above
    return Result::success();
}

QString CollectionFile::describe(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& finding : findings) {
        if (finding.kind == Finding::Kind::StrayFile)
            lines << QStringLiteral("- %1 is een half gemaakt incassobestand waarvan niets is "
                                    "geboekt (het programma werd tijdens het maken gestopt). Het "
                                    "wordt verwijderd; lever het niet bij de bank aan.")
                         .arg(native(finding.fileName));
        else
            lines << QStringLiteral("- Incasso %1 is geboekt, maar het bestand %2 ontbreekt (het "
                                    "programma werd gestopt voordat het klaar was). Het wordt "
                                    "opnieuw geschreven, precies zoals het was (bericht %3), "
                                    "zodat niemand twee keer wordt geïncasseerd.")
                         .arg(finding.runId)
                         .arg(native(finding.fileName), finding.messageId);
    }
    return lines.join(QLatin1Char('\n'));
}

Result CollectionFile::repair(Database& db, const QList<Finding>& findings)
{
    for (const Finding& finding : findings) {
        if (finding.kind == Finding::Kind::StrayFile) {
            // A stray file that is already gone counts as removed. Only a failed removal stops the
            // repair, and the later findings are then left as they are.
            if (QFile::exists(finding.fileName) && !QFile::remove(finding.fileName))
                return Result::failure(
                    QStringLiteral("Het bestand %1 kan niet worden verwijderd; verwijder het zelf "
                                   "en lever het niet bij de bank aan.")
                        .arg(native(finding.fileName)));
            continue;
        }
        // The content is read again from the stored run, so the rewritten file is byte for byte
        // the booked message.
        Statement st(db.handle(), QStringLiteral("SELECT Inhoud FROM incassoruns WHERE RunId = ?"));
        st.bind(1, finding.runId);
        if (!st.step())
            return sqlFailure(st);
        if (const Result written =
                Pain008File::writeChecked(finding.fileName, st.column(0).toByteArray());
            !written)
            return written;
        // Any leftover temporary file of the run goes after the rewrite, and the result of
        // removing it is not checked.
        QFile::remove(temporaryName(finding.fileName));
        if (const Result marked = markWritten(db, finding.runId); !marked)
            return marked;
    }
    // The closing inspect marks the runs now in place as written. Its findings are discarded, so
    // the returned result reflects only whether that read succeeded.
    QList<Finding> left;
    return inspect(db, &left);
}
