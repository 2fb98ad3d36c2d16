/*
 * Reads a camt.053 file into bank statements while walking the stream. read finds BkToCstmrStmt,
 * either as the root or as a child of Document, and hands each Stmt to readStatement.
 * readStatement takes the Stmt's children one element at a time: each Ntry becomes entries at once
 * and is dropped, while the other children are kept in a small tree for readBalances. The
 * currency, from Acct or the first Bal amount, must pass the euro check before the first Ntry and
 * again at the end. Then own-account counterparties are cleared and the opening and closing
 * balances read.
 */
#include "core/bankimport/camt_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/bankimport/camt_entry_reader.h"

#include <QXmlStreamReader>

namespace {
const QString kNotAStatement = QStringLiteral(
    "Dit bestand is geen bankafschrift in camt.053-formaat (BkToCstmrStmt ontbreekt).");

QString balanceCode(const CamtNode& balance)
{
    // Cd holds the standard code and Prtry a bank-specific fallback. The result is upper-cased so
    // the comparisons ignore case.
    QString code = balance.textAt(u"Tp/CdOrPrtry/Cd");
    if (code.isEmpty())
        code = balance.textAt(u"Tp/CdOrPrtry/Prtry");
    return code.toUpper();
}

// A balance's amount with its sign, or nullopt with `error` naming it.
std::optional<qint64> balanceAmount(const CamtNode& balance, Result& error)
{
    const CamtNode* amount = balance.child(u"Amt");
    const std::optional<qint64> cents =
        amount ? BankAmount::parsePoint(amount->text) : std::nullopt;
    // The amount is written unsigned, so a negative or unparseable one fails the whole statement.
    if (!cents || *cents < 0) {
        error = Result::failure(
            QStringLiteral("Het bankafschrift is onleesbaar: het saldo (Bal/Amt) op regel %1 is "
                           "geen bedrag.")
                .arg(amount ? amount->line : balance.line));
        return std::nullopt;
    }
    // The sign comes from CdtDbtInd: "12.50" with "DBIT" gives -1250, and with any other indicator
    // 1250.
    const bool debit = balance.textAt(u"CdtDbtInd").compare(u"DBIT", Qt::CaseInsensitive) == 0;
    return debit ? -*cents : *cents;
}
} // namespace

QString CamtReader::formatOf(QStringView namespaceUri)
{
    // Example: "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02" gives "camt.053.001.02". A
    // namespace without "camt." gives plain "camt.053".
    const qsizetype at = namespaceUri.indexOf(u"camt.");
    return at < 0 ? QStringLiteral("camt.053") : namespaceUri.mid(at).toString();
}

Result CamtReader::readBalances(const CamtNode& stmt, BankStatement& statement)
{
    Result error;
    bool opening = false;
    bool openingIsPrevious = false;
    bool closing = false;
    for (const CamtNode* balance : stmt.all(u"Bal")) {
        const QString code = balanceCode(*balance);
        // PRCD counts as an opening only until some opening is taken. Trace: PRCD then OPBD sets
        // openingIsPrevious, and the OPBD replaces it. OPBD then PRCD skips the PRCD. Of two OPBDs
        // the first stays, while a later CLBD overwrites an earlier one.
        const bool isOpening = code == u"OPBD" || (code == u"PRCD" && !opening);
        if (!isOpening && code != u"CLBD")
            continue;
        const std::optional<qint64> cents = balanceAmount(*balance, error);
        if (!cents)
            return error;
        const QDate date = CamtEntryReader::dateOf(balance->child(u"Dt"));
        if (code == u"CLBD") {
            closing = true;
            statement.closingCents = *cents;
            statement.closingDate = date;
        } else if (!opening || openingIsPrevious) {
            // OPBD wins over PRCD: ABN AMRO gives only PRCD, others may give both.
            opening = true;
            openingIsPrevious = code == u"PRCD";
            statement.openingCents = *cents;
            statement.openingDate = date;
        }
    }
    // Balances count as known only when both an opening and a closing were found. Other balance
    // codes are passed over.
    statement.balancesKnown = opening && closing;
    return Result::success();
}

bool CamtReader::readAccount(const CamtNode& account, BankStatement& statement)
{
    statement.ownIban = account.textAt(u"Id/IBAN").remove(u' ').toUpper();
    if (statement.ownIban.isEmpty())
        statement.ownIban = account.textAt(u"Id/Othr/Id");
    const QString currency = account.textAt(u"Ccy").trimmed();
    if (!currency.isEmpty())
        statement.currency = currency.toUpper();
    return !currency.isEmpty();
}

void CamtReader::dropOwnAccount(BankStatement& statement)
{
    // The own IBAN is normalised again so one stored with spaces or lower case still matches. Only
    // the IBAN and BIC are cleared; the name stays.
    const QString own = QString(statement.ownIban).remove(u' ').toUpper();
    if (own.isEmpty())
        return;
    for (BankEntry& entry : statement.entries)
        if (entry.counterpartyIban == own) {
            entry.counterpartyIban.clear();
            entry.counterpartyBic.clear();
        }
}

Result CamtReader::readStatement(QXmlStreamReader& xml, const QString& format,
                                 BankStatement& statement)
{
    statement.format = format;
    CamtNode stmt;
    bool currencyKnown = false;
    bool currencyChecked = false;
    while (xml.readNextStartElement()) {
        CamtNode node;
        QString error;
        if (!CamtNode::readElement(xml, node, error))
            return Result::failure(error);
        if (node.name == u"Ntry") {
            // The check runs at the first Ntry, so an Acct or Bal before the entries must already
            // have set the currency. A foreign statement fails before any entry is read.
            if (!currencyChecked) {
                if (const Result euro = statement.euroOnly(); !euro)
                    return euro;
                currencyChecked = true;
            }
            // Unbooked entries are skipped. The error string is checked afterwards, since read
            // reports failure through it together with an empty list.
            if (CamtEntryReader::isBooked(node))
                statement.entries.append(CamtEntryReader::read(node, statement.currency, error));
            if (!error.isEmpty())
                return Result::failure(error);
            continue;
        }
        if (node.name == u"Acct")
            currencyKnown = readAccount(node, statement) || currencyKnown;
        // Only the first Bal amount with a Ccy is used, and only while no currency is known.
        if (node.name == u"Bal" && !currencyKnown)
            if (const CamtNode* amount = node.child(u"Amt");
                amount && !amount->currency.isEmpty()) {
                statement.currency = amount->currency.trimmed().toUpper();
                currencyKnown = true;
            }
        if (node.name == u"Id")
            statement.statementId = node.text.trimmed();
        // Ntry elements never reach this tree; it keeps only the other Stmt children for
        // readBalances.
        stmt.children.push_back(std::move(node));
    }
    if (xml.hasError())
        return Result::failure(CamtNode::damaged(xml));
    // The check runs again for a statement without any Ntry, where the check in the loop never
    // ran.
    if (const Result euro = statement.euroOnly(); !euro)
        return euro;
    dropOwnAccount(statement);
    return readBalances(stmt, statement);
}

bool CamtReader::findStatements(QXmlStreamReader& xml)
{
    // The root may be BkToCstmrStmt itself or a Document holding it. Other children of Document
    // before it are skipped whole.
    if (xml.name() == u"BkToCstmrStmt")
        return true;
    if (xml.name() != u"Document")
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"BkToCstmrStmt")
            return true;
        xml.skipCurrentElement();
    }
    return false;
}

BankReadResult CamtReader::read(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        return BankReadResult::failure(CamtNode::damaged(xml));
    const QString format = formatOf(xml.namespaceUri());
    if (!findStatements(xml))
        return BankReadResult::failure(xml.hasError() ? CamtNode::damaged(xml) : kNotAStatement);
    BankReadResult result;
    while (xml.readNextStartElement()) {
        // Other children, such as a group header, are skipped. Each Stmt becomes its own
        // statement, and the first failing one fails the whole file.
        if (xml.name() != u"Stmt") {
            xml.skipCurrentElement();
            continue;
        }
        BankStatement statement;
        if (const Result read = readStatement(xml, format, statement); !read)
            return BankReadResult::failure(read.error);
        result.statements.append(statement);
    }
    // Draining to the end makes damage after the last Stmt fail the read.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return BankReadResult::failure(CamtNode::damaged(xml));
    if (result.statements.isEmpty())
        return BankReadResult::failure(
            QStringLiteral("Het bankafschrift bevat geen afschrift (Stmt ontbreekt)."));
    return result;
}
