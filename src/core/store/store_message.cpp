/*
 * Builds the text shown when SQLite fails: a Dutch sentence saying what happened and what to do,
 * followed by SQLite's own message in brackets. describe first reads the technical message for a
 * missing column or table and for a broken constraint. Only when that finds nothing does it choose
 * a sentence by the primary result code. fromConnection takes the file name and message from the
 * connection, so it has to be called before another call on that connection replaces its last
 * error.
 */
#include "core/store/store_message.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {
// Ending shared by the messages for a missing table or column, where the file and the program no
// longer fit together.
const QString kRestoreBackup = QStringLiteral(
    "het bestand hoort niet bij deze versie van het programma of is beschadigd. Zet de laatste "
    "goede backup terug.");

// "journaal" in "SELECT ... FROM journaal", "INSERT INTO "journaal"", "UPDATE journaal".
QString tableOf(const QString& sql)
{
    // Takes the first table named after FROM, INTO, UPDATE or JOIN and drops a schema prefix and
    // double quotes. For example, DELETE FROM "journaal" gives journaal. No match gives an empty
    // string, which inTable turns into the general wording.
    static const QRegularExpression table(
        QStringLiteral(R"re(\b(?:FROM|INTO|UPDATE|JOIN)\s+(?:\w+\.)?"?(\w+)"?)re"),
        QRegularExpression::CaseInsensitiveOption);
    return table.match(sql).captured(1);
}

QString inTable(const QString& table)
{
    return table.isEmpty() ? QStringLiteral("in de database")
                           : QStringLiteral("in tabel %1").arg(table);
}

QString theFile(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("het databasebestand") : fileName;
}

// SQLite reports a missing column or table with its plain error code, so only the text tells
// them apart; a broken rule is named by the field its text mentions.
QString describeByText(int code, const QString& technical, const QString& sql)
{
    // The column and table patterns are anchored at the start of SQLite's message, so only its own
    // wording matches; the constraint pattern may match anywhere.
    static const QRegularExpression noColumn(
        QStringLiteral(R"re(^no such column: (?:\w+\.)?(\S+))re"));
    static const QRegularExpression noColumnNamed(
        QStringLiteral(R"re(^table (\S+) has no column named (\S+))re"));
    static const QRegularExpression noTable(
        QStringLiteral(R"re(^no such table: (?:\w+\.)?(\S+))re"));
    static const QRegularExpression constraintField(
        QStringLiteral(R"re(constraint failed: (\w+)\.(\w+))re"));

    if (const auto match = noColumn.match(technical); match.hasMatch())
        return QStringLiteral("Kolom %1 ontbreekt %2: ")
                   .arg(match.captured(1), inTable(tableOf(sql))) +
               kRestoreBackup;
    // This message names the table first and the column second, hence the swapped captures.
    if (const auto match = noColumnNamed.match(technical); match.hasMatch())
        return QStringLiteral("Kolom %1 ontbreekt in tabel %2: ")
                   .arg(match.captured(2), match.captured(1)) +
               kRestoreBackup;
    if (const auto match = noTable.match(technical); match.hasMatch())
        return QStringLiteral("Tabel %1 ontbreekt in de database: ").arg(match.captured(1)) +
               kRestoreBackup;
    // Masking keeps the primary code, which every extended constraint code shares in its low byte.
    // Anything that is neither a constraint nor a missing column or table returns empty and is
    // left to describeByCode.
    if ((code & 0xff) != SQLITE_CONSTRAINT)
        return QString();
    // A message such as "UNIQUE constraint failed: journaal.datum" gives table journaal and field
    // datum; only the first field named is used.
    const auto field = constraintField.match(technical);
    const QString where =
        field.hasMatch()
            ? QStringLiteral("veld %1 van tabel %2").arg(field.captured(2), field.captured(1))
            : QString();
    // The switch compares the full extended code, so only unique, primary key and not-null
    // failures with a named field get their own sentence. CHECK and the others fall to the general
    // one below.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        if (!where.isEmpty())
            return QStringLiteral("De waarde in %1 komt al voor: de wijziging is niet opgeslagen. "
                                  "Kies een andere waarde.")
                .arg(where);
        break;
    // The sentence starts with the field, so its first letter is capitalised: "veld datum van
    // tabel journaal" becomes "Veld datum van tabel journaal".
    case SQLITE_CONSTRAINT_NOTNULL:
        if (!where.isEmpty())
            return QStringLiteral("%1 mag niet leeg zijn: de wijziging is niet opgeslagen. Vul het "
                                  "in en probeer het opnieuw.")
                .arg(where.at(0).toUpper() + where.mid(1));
        break;
    default:
        break;
    }
    return QStringLiteral("De database weigert de wijziging omdat die een van haar regels "
                          "overtreedt; er is niets opgeslagen. Controleer de gegevens en probeer "
                          "het opnieuw.");
}

QString describeByCode(int code, const QString& fileName)
{
    // Masking to the low byte groups each extended code with its primary one, so every kind of I/O
    // error lands in the SQLITE_IOERR case.
    switch (code & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("De database is alleen-lezen: %1 kan niet worden gewijzigd en de "
                              "wijziging is niet opgeslagen. Zorg dat de map en het bestand "
                              "beschrijfbaar zijn (rechten, schrijfbeveiliging van de schijf) en "
                              "probeer het opnieuw.")
            .arg(theFile(fileName));
    case SQLITE_FULL:
        return QStringLiteral("De schijf is vol: de wijziging is niet opgeslagen. Maak ruimte vrij "
                              "op de schijf en probeer het opnieuw.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Het databasebestand %1 is beschadigd of is geen database van dit "
                              "programma. Zet de laatste goede backup terug.")
            .arg(theFile(fileName));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("De database is bezet door een ander programma of een andere "
                              "handeling: er is niets gewijzigd. Sluit wat het bestand gebruikt, "
                              "wacht even en probeer het opnieuw.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Het databasebestand %1 kan niet worden geopend. Controleer of de "
                              "schijf is aangesloten, de map bestaat en u het bestand mag lezen "
                              "en schrijven.")
            .arg(theFile(fileName));
    case SQLITE_IOERR:
        return QStringLiteral("Het databasebestand %1 kan niet worden gelezen of geschreven "
                              "(schijffout): de handeling is niet uitgevoerd. Controleer de schijf "
                              "en probeer het opnieuw; lukt het niet, zet dan de laatste goede "
                              "backup terug.")
            .arg(theFile(fileName));
    case SQLITE_TOOBIG:
        return QStringLiteral("Een tekst of waarde is te groot voor de database: er is niets "
                              "gewijzigd. Maak de invoer korter en probeer het opnieuw.");
    case SQLITE_NOMEM:
        return QStringLiteral("Het geheugen is vol: de handeling is niet uitgevoerd. Sluit andere "
                              "programma's en probeer het opnieuw.");
    default:
        return QStringLiteral("De database kon de handeling niet uitvoeren. Probeer het "
                              "opnieuw; komt de fout terug, geef dan de technische melding "
                              "hierna door aan wie u met het programma helpt.");
    }
}
} // namespace

QString StoreMessage::describe(int code, const QString& technical, const QString& sql,
                               const QString& fileName)
{
    // An empty result means no text pattern applied.
    QString sentence = describeByText(code, technical, sql);
    if (sentence.isEmpty())
        sentence = describeByCode(code, fileName);
    // Without a message from the connection, SQLite's fixed description of the code is shown as
    // the technical part.
    const QString detail =
        technical.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code)) : technical;
    return QStringLiteral("%1 (technische melding: %2)").arg(sentence, detail);
}

QString StoreMessage::fromConnection(sqlite3* db, int code, const QString& sql,
                                     const QString& fileName)
{
    QString file = fileName;
    // A name given by the caller wins. Otherwise the connection is asked for the file of its main
    // schema, and a null answer leaves the name empty so theFile uses its general wording.
    if (file.isEmpty() && db) {
        const char* name = sqlite3_db_filename(db, "main");
        file = name ? QString::fromUtf8(name) : QString();
    }
    // With a null connection, as after a failed open, there is no message to read, and describe
    // falls back to sqlite3_errstr.
    const QString technical = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    return describe(code, technical, sql, file);
}
