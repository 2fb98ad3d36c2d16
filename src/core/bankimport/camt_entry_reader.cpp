/*
 * Turns one camt Ntry element into one or more BankEntry values. read parses the entry-level
 * header (direction, amount, dates, references) and collects the TxDtls under every NtryDtls. When
 * there are several, it tries splitBatch to give each transaction an entry of its own; otherwise
 * it yields a single entry with the first transaction's details. Errors go to the error
 * out-parameter in Dutch with the element's line, and an error in the header makes read return
 * nothing.
 */
#include "core/bankimport/camt_entry_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/money/money.h"

namespace {
// Stand-ins banks write where a reference is required but none was given.
bool isPlaceholder(const QString& reference)
{
    // Case-insensitive; an empty reference counts as well, so reference() turns all of these into
    // an empty string.
    return reference.isEmpty() || reference.compare(u"NOTPROVIDED", Qt::CaseInsensitive) == 0 ||
           reference.compare(u"NONREF", Qt::CaseInsensitive) == 0;
}

QString reference(const CamtNode& node, QStringView path)
{
    const QString text = node.textAt(path);
    return isPlaceholder(text) ? QString() : text;
}

QString elementError(const QString& what, const CamtNode& node)
{
    return QStringLiteral("Het bankafschrift is onleesbaar: %1 op regel %2.")
        .arg(what)
        .arg(node.line);
}

// A party's name: directly under the party (.001.02/.04) or under Pty (.001.08).
QString nameOf(const CamtNode* party)
{
    if (!party)
        return {};
    const QString direct = party->textAt(u"Nm");
    return direct.isEmpty() ? party->textAt(u"Pty/Nm") : direct;
}

QString ibanOf(const CamtNode* account)
{
    if (!account)
        return {};
    // Falls back to Othr/Id for account ids that are not IBANs; spaces are removed and letters
    // upper-cased in either case.
    QString iban = account->textAt(u"Id/IBAN");
    if (iban.isEmpty())
        iban = account->textAt(u"Id/Othr/Id");
    return iban.remove(u' ').toUpper();
}

QString bicOf(const CamtNode* agent)
{
    if (!agent)
        return {};
    const QString bic = agent->textAt(u"FinInstnId/BIC");
    return bic.isEmpty() ? agent->textAt(u"FinInstnId/BICFI") : bic;
}

// ABN AMRO cuts names to 24 characters and gives the whole name in the free text after
// "/NAME/".
QString wholeName(const QString& name, const QString& additionalInfo)
{
    const qsizetype start = additionalInfo.indexOf(u"/NAME/");
    if (start < 0)
        return name;
    // Skips the six characters of "/NAME/" and reads to the next slash or the end. With name "ABC"
    // and "/NAME/ABC Foundation/" the result is "ABC Foundation"; a text that does not start with
    // the given name, or is no longer, keeps the name.
    const qsizetype from = start + 6;
    const qsizetype end = additionalInfo.indexOf(u'/', from);
    const QString full = additionalInfo.mid(from, end < 0 ? -1 : end - from).trimmed();
    return full.startsWith(name) && full.size() > name.size() ? full : name;
}

// An amount node's value with its direction applied; nullopt when it is no amount.
std::optional<qint64> signedAmount(const CamtNode* amount, bool credit)
{
    if (!amount)
        return std::nullopt;
    const std::optional<qint64> cents = BankAmount::parsePoint(amount->text);
    // A negative amount is refused, because the direction comes from the indicator, not from the
    // sign.
    if (!cents || *cents < 0)
        return std::nullopt;
    return credit ? *cents : -*cents;
}

const CamtNode* transactionAmount(const CamtNode& tx)
{
    const CamtNode* amount = tx.at(u"AmtDtls/TxAmt/Amt");
    return amount ? amount : tx.child(u"Amt");
}
} // namespace

bool CamtEntryReader::isBooked(const CamtNode& ntry)
{
    const CamtNode* status = ntry.child(u"Sts");
    if (!status)
        return true;
    // Sts may hold the code as its own text or in a Cd child. An empty code counts as booked, and
    // any code other than BOOK does not.
    const QString code = status->children.empty() ? status->text.trimmed() : status->textAt(u"Cd");
    return code.isEmpty() || code.compare(u"BOOK", Qt::CaseInsensitive) == 0;
}

QDate CamtEntryReader::dateOf(const CamtNode* holder)
{
    if (!holder)
        return {};
    QString text = holder->textAt(u"Dt");
    if (text.isEmpty())
        text = holder->textAt(u"DtTm");
    if (text.isEmpty())
        text = holder->text.trimmed();
    // Tries Dt, then DtTm, then the element's own text; the first ten characters are read as an
    // ISO date, so a date-time keeps only its date.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

BankEntry CamtEntryReader::readHeader(const CamtNode& ntry, const QString& accountCurrency,
                                      QString& error)
{
    BankEntry entry;
    entry.sourceLine = int(ntry.line);
    // Anything other than DBIT, a missing indicator included, is money in. The reversal flag
    // accepts "true" in any case, or "1".
    entry.credit = ntry.textAt(u"CdtDbtInd").compare(u"DBIT", Qt::CaseInsensitive) != 0;
    entry.reversal = ntry.textAt(u"RvslInd").compare(u"true", Qt::CaseInsensitive) == 0 ||
                     ntry.textAt(u"RvslInd") == u"1";
    const CamtNode* amount = ntry.child(u"Amt");
    const std::optional<qint64> cents = signedAmount(amount, entry.credit);
    if (!cents) {
        // The error points at the amount element when there is one, otherwise at the Ntry.
        error = elementError(QStringLiteral("de boeking heeft geen geldig bedrag (Ntry/Amt)"),
                             amount ? *amount : ntry);
        return entry;
    }
    entry.amountCents = *cents;
    entry.amountText = amount->text.trimmed();
    entry.currency = amount->currency.isEmpty() ? accountCurrency : amount->currency;
    entry.bookingDate = dateOf(ntry.child(u"BookgDt"));
    entry.valueDate = dateOf(ntry.child(u"ValDt"));
    if (!entry.bookingDate.isValid())
        entry.bookingDate = entry.valueDate;
    // Without a valid booking date or value date, the entry is still returned with the error set,
    // and read then discards it.
    if (!entry.bookingDate.isValid())
        error =
            elementError(QStringLiteral("de boeking heeft geen geldige boekdatum (BookgDt)"), ntry);
    entry.bankReference = reference(ntry, u"AcctSvcrRef");
    entry.additionalInfo = ntry.textAt(u"AddtlNtryInf");
    // The last batch id that is not a placeholder wins.
    for (const CamtNode* details : ntry.all(u"NtryDtls"))
        if (const QString batch = reference(*details, u"Btch/PmtInfId"); !batch.isEmpty())
            entry.batchId = batch;
    return entry;
}

QString CamtEntryReader::remittanceOf(const CamtNode& tx)
{
    const CamtNode* remittance = tx.child(u"RmtInf");
    if (!remittance)
        return {};
    QStringList lines;
    for (const CamtNode* line : remittance->all(u"Ustrd"))
        if (const QString text = line->text.trimmed(); !text.isEmpty())
            lines.append(text);
    // Structured creditor references are used only when there is no unstructured line.
    if (lines.isEmpty())
        for (const CamtNode* structured : remittance->all(u"Strd"))
            if (const QString text = structured->textAt(u"CdtrRefInf/Ref"); !text.isEmpty())
                lines.append(text);
    return lines.join(u' ');
}

void CamtEntryReader::readParties(const CamtNode& tx, BankEntry& entry)
{
    const CamtNode* parties = tx.child(u"RltdPties");
    const CamtNode* agents = tx.child(u"RltdAgts");
    // The other side of the money: the debtor of money in, the creditor of money out. A
    // reversal turns the money round but not the roles of the original payment. The party on
    // our own side is never taken instead: for a credit that names only the creditor, that is
    // the account holder, not who paid.
    const bool theyPaid = entry.credit != entry.reversal;
    // Money in that is not a reversal names the Dbtr, money out the Cdtr. A reversed credit names
    // the Cdtr, a reversed debit the Dbtr.
    const QString side = theyPaid ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
    if (parties) {
        entry.counterpartyName = nameOf(parties->child(side));
        // Only the name falls back to the ultimate party; the IBAN comes from the direct party's
        // account alone.
        if (entry.counterpartyName.isEmpty())
            entry.counterpartyName = nameOf(parties->child(QStringLiteral("Ultmt") + side));
        entry.counterpartyIban = ibanOf(parties->child(side + QStringLiteral("Acct")));
    }
    if (agents)
        entry.counterpartyBic = bicOf(agents->child(side + QStringLiteral("Agt")));
    entry.counterpartyName = wholeName(entry.counterpartyName, entry.additionalInfo);
}

void CamtEntryReader::readDetails(const CamtNode& tx, BankEntry& entry)
{
    entry.endToEndId = reference(tx, u"Refs/EndToEndId");
    entry.mandateId = reference(tx, u"Refs/MndtId");
    // A transaction's own batch id and bank reference replace the header's only when they are not
    // placeholders.
    if (const QString batch = reference(tx, u"Refs/PmtInfId"); !batch.isEmpty())
        entry.batchId = batch;
    if (const QString own = reference(tx, u"Refs/AcctSvcrRef"); !own.isEmpty())
        entry.bankReference = own;
    entry.returnReason = tx.textAt(u"RtrInf/Rsn/Cd");
    if (entry.returnReason.isEmpty())
        entry.returnReason = tx.textAt(u"RtrInf/Rsn/Prtry");
    entry.remittanceText = remittanceOf(tx);
    // The last structured reference wins.
    if (const CamtNode* remittance = tx.child(u"RmtInf"))
        for (const CamtNode* structured : remittance->all(u"Strd"))
            if (const QString ref = structured->textAt(u"CdtrRefInf/Ref").trimmed(); !ref.isEmpty())
                entry.structuredReference = ref;
    if (entry.remittanceText.isEmpty())
        entry.remittanceText = tx.textAt(u"AddtlTxInf");
    if (entry.remittanceText.isEmpty())
        entry.remittanceText = entry.additionalInfo;
    // Runs last because wholeName reads the additional info filled in by the header.
    readParties(tx, entry);
}

QList<const CamtNode*> CamtEntryReader::transactionsOf(const CamtNode& ntry)
{
    QList<const CamtNode*> transactions;
    for (const CamtNode* details : ntry.all(u"NtryDtls"))
        transactions.append(details->all(u"TxDtls"));
    return transactions;
}

bool CamtEntryReader::splitBatch(const QList<const CamtNode*>& transactions,
                                 const BankEntry& header, QList<BankEntry>& entries)
{
    Money total;
    Money returned;
    QList<BankEntry> parts;
    for (const CamtNode* tx : transactions) {
        BankEntry entry = header;
        const QString direction = tx->textAt(u"CdtDbtInd");
        if (!direction.isEmpty())
            entry.credit = direction.compare(u"DBIT", Qt::CaseInsensitive) != 0;
        const CamtNode* amount = transactionAmount(*tx);
        const std::optional<qint64> cents = signedAmount(amount, entry.credit);
        // A transaction without a valid amount, or a sum that overflows, makes read keep the entry
        // whole.
        if (!cents)
            return false;
        entry.amountCents = *cents;
        entry.amountText = amount->text.trimmed();
        entry.sourceLine = int(tx->line);
        readDetails(*tx, entry);
        const std::optional<Money> sum = Money::checkedAdd(total, Money::fromCents(*cents));
        if (!sum)
            return false; // no real batch adds up to that: kept whole
        total = *sum;
        if (!entry.returnReason.isEmpty() && entry.credit)
            returned += Money::fromCents(*cents);
        parts.append(entry);
    }
    // An exact sum replaces the header by its transactions.
    if (total.cents() == header.amountCents) {
        entries.append(parts);
        return true;
    }
    // A batch credited net: the bank refused some transactions before settlement and booked
    // only the rest. Each refused one becomes its collection and its return, so the member's
    // receivable is settled and reopened by the same rules as a return booked on its own, and
    // the books come out right whichever of the lines is booked first.
    if (returned.isZero() || (total - returned).cents() != header.amountCents)
        return false;
    // A header of 60.00 with three credits of 30.00, one with a return reason, gives total 90.00
    // and returned 30.00, so it splits into three credits plus one debit of 30.00 marked as a
    // reversal.
    for (const BankEntry& part : std::as_const(parts)) {
        entries.append(part);
        if (part.returnReason.isEmpty())
            continue;
        BankEntry back = part;
        // The collection copy already appended loses the reason, and only the return line keeps
        // it, so byReturn takes the return and not the collection.
        entries.last().returnReason.clear();
        back.amountCents = -part.amountCents;
        back.credit = false;
        back.reversal = true;
        entries.append(back);
    }
    return true;
}

QList<BankEntry> CamtEntryReader::read(const CamtNode& ntry, const QString& accountCurrency,
                                       QString& error)
{
    // An error in the header yields no entries.
    const BankEntry header = readHeader(ntry, accountCurrency, error);
    if (!error.isEmpty())
        return {};
    const QList<const CamtNode*> transactions = transactionsOf(ntry);
    QList<BankEntry> entries;
    if (transactions.size() > 1 && splitBatch(transactions, header, entries))
        return entries;
    BankEntry single = header;
    // One transaction, or a batch that could not be split, gives one entry with the first
    // transaction's details; with none, the remittance text is the additional info.
    if (!transactions.isEmpty())
        readDetails(*transactions.front(), single);
    else
        single.remittanceText = single.additionalInfo;
    // A batch kept whole takes its text from the header, not from the first transaction alone.
    if (transactions.size() > 1)
        single.remittanceText = header.additionalInfo;
    return {single};
}
