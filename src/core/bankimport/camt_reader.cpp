#include "core/bankimport/camt_reader.h"

#include "core/bankimport/bank_amount.h"
#include "core/bankimport/camt_entry_reader.h"

namespace {
const QString kNotAStatement = QStringLiteral(
    "Dit bestand is geen bankafschrift in camt.053-formaat (BkToCstmrStmt ontbreekt).");

QString balanceCode(const CamtNode& balance)
{
    QString code = balance.textAt(u"Tp/CdOrPrtry/Cd");
    if (code.isEmpty())
        code = balance.textAt(u"Tp/CdOrPrtry/Prtry");
    return code.toUpper();
}

// A balance's amount with its sign, or `error` naming it.
std::optional<qint64> balanceAmount(const CamtNode& balance, QString& error)
{
    const CamtNode* amount = balance.child(u"Amt");
    const std::optional<qint64> cents =
        amount ? BankAmount::parsePoint(amount->text) : std::nullopt;
    if (!cents || *cents < 0) {
        error = QStringLiteral("Het bankafschrift is onleesbaar: het saldo (Bal/Amt) op regel "
                               "%1 is geen bedrag.")
                    .arg(amount ? amount->line : balance.line);
        return std::nullopt;
    }
    const bool debit = balance.textAt(u"CdtDbtInd").compare(u"DBIT", Qt::CaseInsensitive) == 0;
    return debit ? -*cents : *cents;
}
} // namespace

QString CamtReader::formatOf(const CamtNode& document)
{
    const qsizetype at = document.namespaceUri.indexOf(u"camt.");
    return at < 0 ? QStringLiteral("camt.053") : document.namespaceUri.mid(at);
}

bool CamtReader::readBalances(const CamtNode& stmt, BankStatement& statement, QString& error)
{
    bool opening = false;
    bool openingIsPrevious = false;
    bool closing = false;
    for (const CamtNode* balance : stmt.all(u"Bal")) {
        const QString code = balanceCode(*balance);
        const bool isOpening = code == u"OPBD" || (code == u"PRCD" && !opening);
        if (!isOpening && code != u"CLBD")
            continue;
        const std::optional<qint64> cents = balanceAmount(*balance, error);
        if (!cents)
            return false;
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
    statement.balancesKnown = opening && closing;
    return true;
}

bool CamtReader::readStatement(const CamtNode& stmt, const QString& format,
                               BankStatement& statement, QString& error)
{
    statement.format = format;
    statement.statementId = stmt.textAt(u"Id");
    const CamtNode* account = stmt.child(u"Acct");
    if (account) {
        statement.ownIban = account->textAt(u"Id/IBAN").remove(u' ').toUpper();
        if (statement.ownIban.isEmpty())
            statement.ownIban = account->textAt(u"Id/Othr/Id");
        if (const QString currency = account->textAt(u"Ccy"); !currency.isEmpty())
            statement.currency = currency.toUpper();
    }
    if (!readBalances(stmt, statement, error))
        return false;
    for (const CamtNode* ntry : stmt.all(u"Ntry")) {
        if (!CamtEntryReader::isBooked(*ntry))
            continue;
        statement.entries.append(CamtEntryReader::read(*ntry, statement.currency, error));
        if (!error.isEmpty())
            return false;
    }
    return true;
}

BankReadResult CamtReader::read(const QByteArray& xml)
{
    QString error;
    const CamtNode document = CamtNode::parse(xml, error);
    if (!error.isEmpty())
        return BankReadResult::failure(error);
    const CamtNode* root =
        document.name == u"BkToCstmrStmt" ? &document : document.child(u"BkToCstmrStmt");
    if (!root)
        return BankReadResult::failure(kNotAStatement);
    const QString format = formatOf(document);
    BankReadResult result;
    for (const CamtNode* stmt : root->all(u"Stmt")) {
        BankStatement statement;
        if (!readStatement(*stmt, format, statement, error))
            return BankReadResult::failure(error);
        result.statements.append(statement);
    }
    if (result.statements.isEmpty())
        return BankReadResult::failure(
            QStringLiteral("Het bankafschrift bevat geen afschrift (Stmt ontbreekt)."));
    return result;
}
