/*
 * Builds camt.053 statements in versions 02, 04 and 08, and three kinds of CSV or TAB export, as
 * test input. camt() walks each CamtStatement and writes two balances and one Ntry per CamtEntry
 * through camtEntry, which writes one TxDtls per CamtTx through camtTx. The version string picks
 * the element spellings (BIC or BICFI, a nested Pty and Sts/Cd for 08) and whether every element
 * gets the c: prefix. The structs carry defaults, so a test sets only the fields it varies. Each
 * export builder writes a fixed header and then one row per line struct.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Small builders of bank statement files for the tests: camt.053 in each version and the
// banks' CSV and TAB exports, written the way the banks write them.
namespace BankFiles {

// One camt.053 transaction detail (a TxDtls).
struct CamtTx
{
    // When left empty the AmtDtls block is omitted, so the transaction carries only the entry's
    // amount.
    QString amount; // empty: no TxAmt
    QString name = QStringLiteral("J. Jansen");
    QString iban = QStringLiteral("NL91ABNA0417164300");
    QString text = QStringLiteral("contributie januari");
    QString endToEnd;
    // When set, an RtrInf block with this code is written after the remittance information.
    QString returnReason;
    // Sent as a structured creditor reference (RmtInf/Strd) beside any free text.
    QString structuredReference;
};

// One camt.053 Ntry.
struct CamtEntry
{
    QString amount = QStringLiteral("45.00");
    QString currency = QStringLiteral("EUR");
    bool credit = true;
    bool reversal = false;
    QString status = QStringLiteral("BOOK");
    QString date = QStringLiteral("2024-01-02");
    // When true, both booking and value date are written as a DtTm with a fixed time and a +01:00
    // offset instead of a plain Dt.
    bool dateTime = false;
    QString reference;
    // When set, a Btch block is written whose NbOfTxs is the number of details.
    QString batchId;
    QString additionalInfo;
    // One default detail per entry; an empty list gives an NtryDtls with no TxDtls in it.
    QList<CamtTx> details = {CamtTx()};
};

struct CamtStatement
{
    QString iban = QStringLiteral("NL02RABO0123456789");
    // Type code of the first balance; the second balance is always written as CLBD.
    QString openingCode = QStringLiteral("OPBD");
    // Plain decimal strings; a leading minus makes camtBalance write the unsigned amount with
    // DBIT.
    QString opening = QStringLiteral("100.00");
    QString closing = QStringLiteral("145.00");
    QList<CamtEntry> entries = {CamtEntry()};
};

// "02", "04" or "08". Version .04 is written with a namespace prefix, as some banks do.
inline QString camtVersionPrefix(const QString& version)
{
    // Only "04" gets the prefix; every other version string, known or not, gets none.
    return version == QLatin1String("04") ? QStringLiteral("c:") : QString();
}

inline QString camtTx(const CamtTx& tx, const CamtEntry& entry, const QString& version)
{
    const bool v08 = version == QLatin1String("08");
    // The counterparty paid us when money came in: a credit that is not reversed, or a reversed
    // debit. For example credit=false with reversal=true gives true, so the party is written as
    // Dbtr.
    const bool theyPaid = entry.credit != entry.reversal;
    const QString role = theyPaid ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
    const QString bic =
        version == QLatin1String("02") ? QStringLiteral("BIC") : QStringLiteral("BICFI");
    QString xml = QStringLiteral("<TxDtls><Refs>");
    if (!tx.endToEnd.isEmpty())
        xml += QStringLiteral("<EndToEndId>%1</EndToEndId>").arg(tx.endToEnd);
    xml += QStringLiteral("</Refs>");
    if (!tx.amount.isEmpty())
        xml += QStringLiteral("<AmtDtls><TxAmt><Amt Ccy=\"%1\">%2</Amt></TxAmt></AmtDtls>")
                   .arg(entry.currency, tx.amount);
    // Version 08 nests the name in a Pty element; the other versions put Nm directly under the
    // party.
    const QString name = v08 ? QStringLiteral("<Pty><Nm>%1</Nm></Pty>").arg(tx.name)
                             : QStringLiteral("<Nm>%1</Nm>").arg(tx.name);
    // QString::arg replaces every occurrence of the lowest marker, so role fills the opening tag,
    // the closing tag and both halves of the Acct element.
    xml += QStringLiteral("<RltdPties><%1>%2</%1><%1Acct><Id><IBAN>%3</IBAN></Id></%1Acct>"
                          "</RltdPties>")
               .arg(role, name, tx.iban);
    xml += QStringLiteral("<RltdAgts><%1Agt><FinInstnId><%2>ABNANL2A</%2></FinInstnId></%1Agt>"
                          "</RltdAgts>")
               .arg(role, bic);
    // Without a structured reference only Ustrd is written; with one, Ustrd is kept only when text
    // is non-empty and Strd carries the reference typed SCOR.
    if (tx.structuredReference.isEmpty())
        xml += QStringLiteral("<RmtInf><Ustrd>%1</Ustrd></RmtInf>").arg(tx.text);
    else
        xml += QStringLiteral("<RmtInf>%1<Strd><CdtrRefInf><Tp><CdOrPrtry><Cd>SCOR</Cd>"
                              "</CdOrPrtry></Tp><Ref>%2</Ref></CdtrRefInf></Strd></RmtInf>")
                   .arg(tx.text.isEmpty() ? QString()
                                          : QStringLiteral("<Ustrd>%1</Ustrd>").arg(tx.text),
                        tx.structuredReference);
    if (!tx.returnReason.isEmpty())
        xml += QStringLiteral("<RtrInf><Rsn><Cd>%1</Cd></Rsn></RtrInf>").arg(tx.returnReason);
    return xml + QStringLiteral("</TxDtls>");
}

inline QString camtEntry(const CamtEntry& entry, const QString& version)
{
    // The %1 left in dateElement is filled later with entry.date.
    const QString dateElement = entry.dateTime ? QStringLiteral("<DtTm>%1T23:30:00+01:00</DtTm>")
                                               : QStringLiteral("<Dt>%1</Dt>");
    const QString status = version == QLatin1String("08")
                               ? QStringLiteral("<Sts><Cd>%1</Cd></Sts>").arg(entry.status)
                               : QStringLiteral("<Sts>%1</Sts>").arg(entry.status);
    QString xml = QStringLiteral("<Ntry><Amt Ccy=\"%1\">%2</Amt><CdtDbtInd>%3</CdtDbtInd>")
                      .arg(entry.currency, entry.amount,
                           entry.credit ? QStringLiteral("CRDT") : QStringLiteral("DBIT"));
    // The reversal flag leaves CdtDbtInd as given, so a reversed credit is still written as CRDT.
    if (entry.reversal)
        xml += QStringLiteral("<RvslInd>true</RvslInd>");
    // The same filled date element goes into both BookgDt and ValDt, because the template uses %1
    // twice.
    xml +=
        status +
        QStringLiteral("<BookgDt>%1</BookgDt><ValDt>%1</ValDt>").arg(dateElement.arg(entry.date));
    if (!entry.reference.isEmpty())
        xml += QStringLiteral("<AcctSvcrRef>%1</AcctSvcrRef>").arg(entry.reference);
    xml += QStringLiteral("<BkTxCd/><NtryDtls>");
    if (!entry.batchId.isEmpty())
        xml += QStringLiteral("<Btch><NbOfTxs>%1</NbOfTxs><PmtInfId>%2</PmtInfId></Btch>")
                   .arg(entry.details.size())
                   .arg(entry.batchId);
    for (const CamtTx& tx : entry.details)
        xml += camtTx(tx, entry, version);
    xml += QStringLiteral("</NtryDtls>");
    if (!entry.additionalInfo.isEmpty())
        xml += QStringLiteral("<AddtlNtryInf>%1</AddtlNtryInf>").arg(entry.additionalInfo);
    return xml + QStringLiteral("</Ntry>");
}

inline QString camtBalance(const QString& code, const QString& amount, const QString& date)
{
    // A leading minus selects DBIT: "-12.50" is written as 12.50 with DBIT, and "100.00" as 100.00
    // with CRDT.
    const bool debit = amount.startsWith(u'-');
    return QStringLiteral("<Bal><Tp><CdOrPrtry><Cd>%1</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">%2"
                          "</Amt><CdtDbtInd>%3</CdtDbtInd><Dt><Dt>%4</Dt></Dt></Bal>")
        .arg(code, debit ? amount.mid(1) : amount,
             debit ? QStringLiteral("DBIT") : QStringLiteral("CRDT"), date);
}

// Prefixes every element name of the body with `prefix` ("c:").
inline QString prefixed(const QString& xml, const QString& prefix)
{
    if (prefix.isEmpty())
        return xml;
    QString out = xml;
    // Closing tags are rewritten first with a plain replace. The pattern below needs a letter
    // right after "<", so it does not touch the "</" forms again.
    out.replace(QStringLiteral("</"), QStringLiteral("</") + prefix);
    static const QRegularExpression open(QStringLiteral("<([A-Za-z])"));
    // The \1 puts the captured first letter back, so "<Ntry>" becomes "<c:Ntry>".
    return out.replace(open, QStringLiteral("<") + prefix + QStringLiteral("\\1"));
}

inline QByteArray camt(const QList<CamtStatement>& statements, const QString& version)
{
    const QString prefix = camtVersionPrefix(version);
    QString body = QStringLiteral("<BkToCstmrStmt><GrpHdr><MsgId>M1</MsgId>"
                                  "<CreDtTm>2024-01-03T06:00:00</CreDtTm></GrpHdr>");
    // Statement Ids count from 1 in list order.
    int id = 0;
    for (const CamtStatement& statement : statements) {
        body += QStringLiteral("<Stmt><Id>%1</Id><Acct><Id><IBAN>%2</IBAN></Id><Ccy>EUR</Ccy>"
                               "<Svcr><FinInstnId><BIC>RABONL2U</BIC></FinInstnId></Svcr></Acct>")
                    .arg(++id)
                    .arg(statement.iban);
        // Both balances use fixed dates one day apart; only their code and amount come from the
        // statement.
        body += camtBalance(statement.openingCode, statement.opening, QStringLiteral("2024-01-01"));
        body +=
            camtBalance(QStringLiteral("CLBD"), statement.closing, QStringLiteral("2024-01-02"));
        for (const CamtEntry& entry : statement.entries)
            body += camtEntry(entry, version);
        body += QStringLiteral("</Stmt>");
    }
    body += QStringLiteral("</BkToCstmrStmt>");
    // The namespace ends in the version string, so "08" gives camt.053.001.08.
    const QString ns =
        QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.%1").arg(version);
    // With a prefix, the root is written prefixed already and only the body goes through
    // prefixed(); the xmlns:c declaration binds the prefix.
    const QString root = prefix.isEmpty()
                             ? QStringLiteral("<Document xmlns=\"%1\">%2</Document>").arg(ns, body)
                             : QStringLiteral("<c:Document xmlns:c=\"%1\">%2</c:Document>")
                                   .arg(ns, prefixed(body, prefix));
    // The XML declaration says UTF-8, and the text is encoded to match.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + root).toUtf8();
}

inline QByteArray camt(const CamtStatement& statement, const QString& version)
{
    return camt(QList<CamtStatement>{statement}, version);
}

// A Rabobank CSV export; each line: Volgnr, Datum, Bedrag, Saldo na trn, tegenrekening, naam,
// omschrijving, munt.
struct RaboLine
{
    QString sequence;
    QString date;
    QString amount;
    QString balance;
    QString iban = QStringLiteral("NL91ABNA0417164300");
    QString name = QStringLiteral("J. Jansen");
    QString text = QStringLiteral("contributie");
    QString currency = QStringLiteral("EUR");
    QString returnReason;
};

inline QByteArray rabobank(const QList<RaboLine>& lines)
{
    QString csv = QStringLiteral(
        "\"IBAN/BBAN\",\"Munt\",\"BIC\",\"Volgnr\",\"Datum\",\"Rentedatum\",\"Bedrag\","
        "\"Saldo na trn\",\"Tegenrekening IBAN/BBAN\",\"Naam tegenpartij\",\"Naam uiteindelijke "
        "partij\",\"Naam initiërende partij\",\"BIC tegenpartij\",\"Code\",\"Batch ID\","
        "\"Transactiereferentie\",\"Machtigingskenmerk\",\"Incassant ID\",\"Betalingskenmerk\","
        "\"Omschrijving-1\",\"Omschrijving-2\",\"Omschrijving-3\",\"Reden retour\","
        "\"Oorspr bedrag\",\"Oorspr munt\",\"Koers\"\n");
    // Each row repeats the own account and a fixed BIC and sets Code to cb. The date goes into
    // both date columns because %3 is used twice. The text goes to the first description column
    // and returnReason to the return-reason column; all other columns stay empty.
    for (const RaboLine& l : lines)
        csv += QStringLiteral("\"NL02RABO0123456789\",\"%1\",\"RABONL2U\",\"%2\",\"%3\",\"%3\","
                              "\"%4\",\"%5\",\"%6\",\"%7\",\"\",\"\",\"\",\"cb\",\"\",\"\",\"\","
                              "\"\",\"\",\"%8\",\"\",\"\",\"%9\",\"\",\"\",\"\"\n")
                   .arg(l.currency, l.sequence, l.date, l.amount, l.balance, l.iban, l.name, l.text,
                        l.returnReason);
    return csv.toUtf8();
}

// An ING CSV export with `separator`; each line: Datum (yyyymmdd), naam, tegenrekening, Af/Bij,
// bedrag, mededelingen, saldo na mutatie.
struct IngLine
{
    QString date;
    QString name = QStringLiteral("J. Jansen");
    QString iban = QStringLiteral("NL91ABNA0417164300");
    QString direction = QStringLiteral("Bij");
    // This export uses a decimal comma and shows the direction in its own column, so amounts carry
    // no sign.
    QString amount = QStringLiteral("45,00");
    QString notes = QStringLiteral("Omschrijving: contributie");
    QString balance;
};

inline QByteArray ing(const QList<IngLine>& lines, QChar separator)
{
    QStringList rows = {QStringLiteral("\"Datum\",\"Naam / Omschrijving\",\"Rekening\","
                                       "\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                                       "\"Mutatiesoort\",\"Mededelingen\",\"Saldo na mutatie\","
                                       "\"Tag\"")};
    for (const IngLine& l : lines)
        rows.append(QStringLiteral("\"%1\",\"%2\",\"NL69INGB0123456789\",\"%3\",\"OV\",\"%4\","
                                   "\"%5\",\"Overschrijving\",\"%6\",\"%7\",\"\"")
                        .arg(l.date, l.name, l.iban, l.direction, l.amount, l.notes, l.balance));
    QString csv = rows.join(u'\n') + u'\n';
    // Rows are built comma-separated and converted afterwards by replacing each quote-comma-quote
    // between fields. With ';' the header starts "Datum";"Naam / Omschrijving".
    if (separator != u',')
        csv.replace(QStringLiteral("\",\""), QStringLiteral("\"") + separator + u'"');
    return csv.toUtf8();
}

// An ABN AMRO TAB line.
inline QString abnLine(const QString& date, const QString& before, const QString& after,
                       const QString& amount, const QString& description)
{
    // Tab-separated: fixed account number, EUR, date, balance before, balance after, date again,
    // amount, description. Because %1 appears twice, the date fills both date columns.
    return QStringLiteral("123456789\tEUR\t%1\t%2\t%3\t%1\t%4\t%5\n")
        .arg(date, before, after, amount, description);
}

} // namespace BankFiles
