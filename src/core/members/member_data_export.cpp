/*
 * Builds the access export as section, caption and value lines and writes them as CSV. collect
 * needs a member number, then adds the member fields, the mandate, the collections and the sent
 * mail in that order. It takes the e-mail address from the member lines to find that mail, and the
 * first failing step is returned with the lines gathered so far. Captions come from the
 * treasurer's captions first, then the fixed ones, then the month captions, and otherwise the
 * field name itself.
 */
#include "core/members/member_data_export.h"

#include "core/collection/mandate_store.h"
#include "core/data/data_module.h"
#include "core/data/schema.h"
#include "core/members/member_number.h"
#include "core/members/member_sent_mail.h"
#include "core/money/money.h"
#include "core/store/statement.h"
#include "core/store/table.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace {
const QString kMember = QStringLiteral("Lid");
const QString kMandate = QStringLiteral("Machtiging");

// The fixed fields' captions as the member window shows them.
QString fixedCaption(const QString& field)
{
    // Only the fields listed here have a fixed caption; any other field gets an empty text and
    // falls through to the next lookup.
    static const QHash<QString, QString> captions{
        {QStringLiteral("Naam"), QStringLiteral("Naam")},
        {QStringLiteral("Voornaam"), QStringLiteral("Voornaam")},
        {QStringLiteral("Straat"), QStringLiteral("Straat")},
        {QStringLiteral("Pcode"), QStringLiteral("Postcode")},
        {QStringLiteral("Plaats"), QStringLiteral("Plaats")},
        {QStringLiteral("Email"), QStringLiteral("E-mailadres")},
        {QStringLiteral("BankGiro"), QStringLiteral("Bankrekening (IBAN)")},
        {QStringLiteral("GebDatum"), QStringLiteral("Geboortedatum")},
        {QStringLiteral("SoortLid"), QStringLiteral("Soort lid")},
        {QStringLiteral("Contributie"), QStringLiteral("Contributie")},
    };
    return captions.value(field);
}

// "Betaald januari dit jaar" for the month flags Jan, Ajan and Vjan.
QString monthCaption(const QString& field)
{
    // One prefix per year, matching the flag names; for example "Ajan" is found at index 0 of
    // prefix A, giving month 1 and "Betaald januari vorig jaar".
    const struct
    {
        QString prefix;
        const char* year;
    } years[] = {{QStringLiteral("A"), "vorig jaar"},
                 {QString(), "dit jaar"},
                 {QStringLiteral("V"), "volgend jaar"}};
    for (const auto& year : years) {
        // indexOf returns -1 when the field is not among this year's flags, which makes month 0
        // and moves on to the next year.
        const int month = Schema::monthFields(year.prefix).indexOf(field) + 1;
        if (month > 0)
            return QStringLiteral("Betaald %1 %2")
                .arg(QLocale(QLocale::Dutch).monthName(month), QLatin1String(year.year));
    }
    return QString();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("ja") : QStringLiteral("nee");
}

QString dateText(const QDate& date)
{
    // An invalid or empty date gives an empty cell instead of a placeholder text.
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The Dutch locale writes a decimal comma, e.g. 12.5 becomes "12,50".
QString amountText(double amount)
{
    // Rounded by Money's rule first: the locale would round a stored 0.125 down.
    return QLocale(QLocale::Dutch).toString(Money::fromEuros(amount).toEuros(), 'f', 2);
}

void appendCell(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // A cell is quoted only when it contains the separator, a quote or a line break; otherwise it
    // is written as it is.
    if (!bytes.contains(';') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r')) {
        out += bytes;
        return;
    }
    out += '"';
    // Inner quotes are doubled, so He said "ja" becomes "He said ""ja""".
    out += QByteArray(bytes).replace("\"", "\"\"");
    out += '"';
}
} // namespace

QString MemberDataExport::captionOf(const QString& field) const
{
    // The treasurer's caption wins over the fixed caption, and any caption wins over the raw field
    // name.
    if (const QString caption = m_captions.captionFor(field); !caption.isEmpty())
        return caption;
    if (const QString caption = fixedCaption(field); !caption.isEmpty())
        return caption;
    if (const QString caption = monthCaption(field); !caption.isEmpty())
        return caption;
    return field;
}

Result MemberDataExport::collect(qint64 rowId, QList<MemberDataLine>& lines) const
{
    // Cleared first, so after a failure the list holds only what was gathered up to that step.
    lines.clear();
    const int number = MemberNumber::of(m_data.Database1, rowId);
    if (number <= 0)
        return Result::failure(QStringLiteral("Het gekozen lid is niet gevonden of heeft geen "
                                              "lidnummer. Kies een lid en probeer het opnieuw."));
    addMember(rowId, number, lines);
    // A row that was read gives at least the member number line, so fewer than two lines is
    // treated as an unreadable member.
    if (lines.size() < 2)
        return Result::failure(
            QStringLiteral("De gegevens van lid %1 kunnen niet gelezen worden.").arg(number));
    QString address;
    // The address is found through the e-mail field's fixed caption; without such a line it stays
    // empty and no sent mail is added.
    for (const MemberDataLine& line : std::as_const(lines))
        if (line.caption == fixedCaption(QStringLiteral("Email")))
            address = line.value;
    if (const Result mandate = addMandate(number, lines); !mandate)
        return mandate;
    if (const Result runs = addCollections(number, lines); !runs)
        return runs;
    return addSentMail(address, lines);
}

void MemberDataExport::addMember(qint64 rowId, int number, QList<MemberDataLine>& lines) const
{
    const TableSchema& schema = m_data.ledentabel.schema();
    // Column i is read as schema field i, so the table's column order must follow the schema's
    // field order.
    Statement row(m_data.Database1.handle(), QStringLiteral("SELECT * FROM leden WHERE rowid = ?"));
    row.bind(1, rowId);
    if (!row.step())
        return;
    lines << MemberDataLine{kMember, QStringLiteral("Lidnummer"), QString::number(number)};
    for (int i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& field = schema.fields[i];
        // Fields that are not stored are skipped, but i still advances, keeping columns and fields
        // in step.
        if (!field.isStored())
            continue;
        const QVariant value = row.column(i);
        // Boolean fields show as "ja" or "nee" rather than as 1 or 0.
        const QString text = field.type == FieldType::Boolean ? yesNo(value.toInt() != 0)
                                                              : value.toString().trimmed();
        lines << MemberDataLine{kMember, captionOf(field.name), text};
    }
}

Result MemberDataExport::addMandate(int number, QList<MemberDataLine>& lines) const
{
    Mandate mandate;
    if (const Result loaded = MandateStore(m_data.Database1).load(number, mandate); !loaded)
        return loaded;
    // Without a stored mandate the section is a single line saying "geen".
    if (!mandate.stored) {
        lines << MemberDataLine{kMandate, QStringLiteral("Machtiging"), QStringLiteral("geen")};
        return Result::success();
    }
    lines << MemberDataLine{kMandate, QStringLiteral("Machtigingskenmerk"), mandate.id}
          << MemberDataLine{kMandate, QStringLiteral("Ondertekend op"), dateText(mandate.signedOn)}
          << MemberDataLine{kMandate, QStringLiteral("Bedrag per maand"),
                            amountText(mandate.monthlyAmount)}
          << MemberDataLine{kMandate, QStringLiteral("Soort"),
                            mandate.sequence == QLatin1String("OOFF")
                                ? QStringLiteral("eenmalig (OOFF)")
                                : QStringLiteral("doorlopend (RCUR)")}
          << MemberDataLine{kMandate, QStringLiteral("Actief"), yesNo(mandate.active)}
          << MemberDataLine{kMandate, QStringLiteral("Eerste incasso"), dateText(mandate.firstUsed)}
          << MemberDataLine{kMandate, QStringLiteral("Laatste incasso"),
                            dateText(mandate.lastCollected)};
    return Result::success();
}

Result MemberDataExport::addCollections(int number, QList<MemberDataLine>& lines) const
{
    // The LEFT JOIN keeps collection lines whose run is missing; their date cell is then empty.
    Statement rows(m_data.Database1.handle(),
                   QStringLiteral("SELECT r.Bedrag, r.Maanden, r.Status, u.Incassodatum "
                                  "FROM incassoregels r LEFT JOIN incassoruns u "
                                  "ON u.RunId = r.RunId WHERE r.LidNr = ? "
                                  "ORDER BY u.Incassodatum, r.RunId"));
    rows.bind(1, number);
    int count = 0;
    while (rows.step()) {
        // Sections are numbered from 1 in date order: "Incasso 1", "Incasso 2" and so on.
        const QString section = QStringLiteral("Incasso %1").arg(++count);
        lines << MemberDataLine{section, QStringLiteral("Incassodatum"),
                                dateText(QDate::fromString(rows.column(3).toString(), Qt::ISODate))}
              << MemberDataLine{section, QStringLiteral("Bedrag"), amountText(rows.columnDouble(0))}
              << MemberDataLine{section, QStringLiteral("Maanden"), rows.column(1).toString()}
              << MemberDataLine{section, QStringLiteral("Status"), rows.column(2).toString()};
    }
    return rows.ok() ? Result::success() : Result::failure(rows.error());
}

Result MemberDataExport::addSentMail(const QString& address, QList<MemberDataLine>& lines) const
{
    const QString key = MemberSentMail::key(address);
    // Without an address key the export has no sent mail section, which is not an error.
    if (key.isEmpty())
        return Result::success();
    Statement rows(m_data.Database1.handle(),
                   QStringLiteral("SELECT Datum, Tijd, Mnaam, Madres, Monderwerp, Mmail "
                                  "FROM mailtjes WHERE %1 ORDER BY Datum, Tijd")
                       .arg(MemberSentMail::condition()));
    rows.bind(1, key);
    int count = 0;
    while (rows.step()) {
        const QString section = QStringLiteral("Verzonden e-mail %1").arg(++count);
        lines << MemberDataLine{section, QStringLiteral("Datum"),
                                dateText(QDate::fromString(rows.column(0).toString(), Qt::ISODate))}
              << MemberDataLine{section, QStringLiteral("Tijd"), rows.column(1).toString()}
              << MemberDataLine{section, QStringLiteral("Naam"), rows.column(2).toString()}
              << MemberDataLine{section, QStringLiteral("Adres"), rows.column(3).toString()}
              << MemberDataLine{section, QStringLiteral("Onderwerp"), rows.column(4).toString()}
              << MemberDataLine{section, QStringLiteral("Bericht"), rows.column(5).toString()};
    }
    return rows.ok() ? Result::success() : Result::failure(rows.error());
}

QByteArray MemberDataExport::csv(const QList<MemberDataLine>& lines)
{
    // The byte order mark comes first, then the header row, and every row ends in CR LF.
    QByteArray out("\xEF\xBB\xBF");
    out += "Onderdeel;Veld;Waarde\r\n";
    for (const MemberDataLine& line : lines) {
        appendCell(out, line.section);
        out += ';';
        appendCell(out, line.caption);
        out += ';';
        appendCell(out, line.value);
        out += "\r\n";
    }
    return out;
}

QString MemberDataExport::baseName(int memberNumber)
{
    // Member 42 gives "gegevens-lid-42".
    return QStringLiteral("gegevens-lid-%1").arg(memberNumber);
}

Result MemberDataExport::writeCsv(const QList<MemberDataLine>& lines, const QString& fileName)
{
    QFile file(fileName);
    const QByteArray bytes = csv(lines);
    // A failed open, a short write, a failed flush or failed owner-only permissions are all
    // reported with the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush() ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return Result::failure(QStringLiteral("Het bestand %1 kan niet geschreven worden: %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    return Result::success();
}
