/*
 * Turns lexed MT940 fields into bank statements. read opens a Reading at each :20: and passes
 * later fields to take. take hands balances to takeBalance, :61: to takeLine, and the :86: that
 * directly follows a :61: to takeDetails. A separator or the next :20: calls finish, which
 * requires a closing balance and an account before the statement is kept. Reading carries the
 * order state (opened, closed, afterLine), the running sum of amounts and the IBAN from the last
 * :61:; the first field out of order or malformed fails the whole read.
 */
#include "core/bankimport/mt940_reader.h"

#include "core/bankimport/mt940_details.h"
#include "core/bankimport/mt940_lexer.h"
#include "core/bankimport/mt940_statement_line.h"
#include "core/bankimport/mt940_values.h"
#include "core/collection/iban_check.h"

#include <optional>

namespace {
QString lineError(int line, const QString& what)
{
    return QStringLiteral("Het MT940-bestand is onleesbaar: regel %1 %2.").arg(line).arg(what);
}

// Returns the offset of a line beginning with `tag`, or -1. A match at offset 0 counts only when
// searching from 0; any later match must follow a newline, so ":20:X\n:25:Y" with ":25:" gives 6.
qsizetype lineStartingWith(const QByteArray& bytes, const char* tag, qsizetype from = 0)
{
    if (from == 0 && bytes.startsWith(tag))
        return 0;
    const qsizetype at = bytes.indexOf(QByteArray("\n") + tag, from);
    return at < 0 ? -1 : at + 1;
}
} // namespace

bool Mt940Reader::recognises(const QByteArray& head)
{
    const qsizetype start = lineStartingWith(head, ":20:");
    if (start < 0)
        return false;
    // One of these tags must begin a line after the :20: line for the head to count as MT940.
    for (const char* tag : {":25:", ":28C:", ":60F:", ":62F:"})
        if (lineStartingWith(head, tag, start) > start)
            return true;
    return false;
}

QString Mt940Reader::accountOf(const QString& text)
{
    QString account = text.trimmed();
    // A leading slash before the account, as in "/NL91ABNA0417164300", is dropped.
    if (account.startsWith(u'/'))
        account.remove(0, 1);
    const QString compact = QString(account).remove(u' ').toUpper();
    // ING and Rabobank write the currency straight after the IBAN. The bank's own account is
    // taken as the bank writes it, without judging its check digits.
    const int length = IbanCheck::countryLength(QStringView(compact).left(2));
    // Where the country is unknown, the text is too short, or positions 2 and 3 are not digits,
    // the account is returned as written, for example an old account number.
    if (length == 0 || compact.size() < length || !compact[2].isDigit() || !compact[3].isDigit())
        return account;
    // Spaces are removed and letters upper-cased, so "nl91 abna 0417 1643 00" becomes
    // "NL91ABNA0417164300", provided countryLength gives 18 for NL.
    if (compact.size() == length)
        return compact;
    const QString currency = compact.mid(length);
    // Only three trailing characters whose first and last are letters are taken as a currency and
    // cut off; any other tail keeps the text as written.
    if (currency.size() == 3 && currency.front().isLetter() && currency.back().isLetter())
        return compact.left(length);
    return account;
}

std::optional<Mt940Reader::Balance> Mt940Reader::balanceOf(const Mt940Field& field, QString& error)
{
    // Layout: C or D at 0, yymmdd at 1 to 6, currency at 7 to 9, amount from 10. In
    // "C230131EUR1234,56" these are "230131", "EUR" and "1234,56"; the 11-character minimum leaves
    // at least one amount character.
    const QString text = field.first().trimmed();
    const QString label = QStringLiteral("(:%1:)").arg(field.tag);
    if (text.size() < 11 || (text[0] != u'C' && text[0] != u'D')) {
        error = lineError(field.line, QStringLiteral("%1 is geen saldo (C of D, datum, munt, "
                                                     "bedrag)")
                                          .arg(label));
        return std::nullopt;
    }
    Balance balance;
    balance.date = Mt940Values::date(QStringView(text).mid(1, 6));
    balance.currency = text.mid(7, 3).toUpper();
    const QString amountText = text.mid(10);
    const std::optional<Money> amount = Mt940Values::amount(amountText);
    if (!balance.date.isValid()) {
        error = lineError(field.line, QStringLiteral("%1 heeft geen geldige datum").arg(label));
        return std::nullopt;
    }
    if (!amount) {
        // A failing amount without a comma gets its own message, because a missing decimal comma
        // is the likely cause.
        error = lineError(
            field.line,
            amountText.contains(u',')
                ? QStringLiteral("%1 heeft geen geldig bedrag (\"%2\")").arg(label, amountText)
                : QStringLiteral("%1 heeft een bedrag zonder decimale komma "
                                 "(\"%2\")")
                      .arg(label, amountText));
        return std::nullopt;
    }
    // A D balance is stored negative, so "D…100,00" gives -100.00.
    balance.amount = text[0] == u'D' ? -*amount : *amount;
    return balance;
}

bool Mt940Reader::takeBalance(const Mt940Field& field, Reading& reading, QString& error)
{
    const std::optional<Balance> balance = balanceOf(field, error);
    if (!balance)
        return false;
    BankStatement& statement = reading.statement;
    // Both :60F: and :60M: open and both :62F: and :62M: close; :64: and :65: match neither
    // prefix.
    if (field.tag.startsWith(u"60")) {
        // Only one opening balance per statement is accepted, so a :60M: after a :60F: is refused.
        if (reading.opened) {
            error = lineError(field.line,
                              QStringLiteral("geeft een tweede beginsaldo (:%1:)").arg(field.tag));
            return false;
        }
        reading.opened = true;
        statement.openingCents = balance->amount.cents();
        statement.openingDate = balance->date;
        // The opening currency is the one takeLine copies into each entry.
        statement.currency = balance->currency;
    } else if (field.tag.startsWith(u"62")) {
        // A closing balance needs a prior opening balance and no earlier closing balance.
        if (!reading.opened || reading.closed) {
            error = lineError(
                field.line, reading.closed
                                ? QStringLiteral("geeft een tweede eindsaldo (:%1:)").arg(field.tag)
                                : QStringLiteral("geeft een eindsaldo zonder beginsaldo (:60F:)"));
            return false;
        }
        reading.closed = true;
        statement.closingCents = balance->amount.cents();
        statement.closingDate = balance->date;
        statement.balancesKnown = true;
    }
    // :64: and :65: (available balances) are checked for their form only.
    return true;
}

bool Mt940Reader::takeLine(const Mt940Field& field, Reading& reading, QString& error)
{
    // Entries are only accepted between the opening and the closing balance.
    if (!reading.opened || reading.closed) {
        error =
            lineError(field.line, reading.closed ? QStringLiteral("is een boeking (:61:) na het "
                                                                  "eindsaldo (:62F:)")
                                                 : QStringLiteral("is een boeking (:61:) vóór het "
                                                                  "beginsaldo (:60F:)"));
        return false;
    }
    BankEntry entry;
    if (!Mt940StatementLine::read(field, entry, error))
        return false;
    entry.currency = reading.statement.currency;
    // Both the running sum and that sum plus the opening balance must fit in Money. Only the sum
    // is stored; the second addition is only an overflow check.
    const std::optional<Money> total =
        Money::checkedAdd(reading.total, Money::fromCents(entry.amountCents));
    if (!total || !Money::checkedAdd(*total, Money::fromCents(reading.statement.openingCents))) {
        error = lineError(field.line, QStringLiteral("brengt de som van de bedragen boven elk "
                                                     "mogelijk saldo"));
        return false;
    }
    reading.total = *total;
    const QString supplementary = Mt940StatementLine::supplementary(field);
    // The first word of the supplementary details, upper-cased, is kept only when it is an IBAN.
    // It is reset on every :61:, so it never carries over to the next entry.
    const QString first = supplementary.section(u' ', 0, 0).toUpper();
    reading.supplementaryIban = Mt940Details::isIban(first) ? first : QString();
    entry.counterpartyIban = reading.supplementaryIban;
    reading.statement.entries.append(entry);
    // Tells take that the next field may be this entry's :86:.
    reading.afterLine = true;
    return true;
}

void Mt940Reader::takeDetails(const Mt940Field& field, Reading& reading)
{
    // afterLine was true, so takeLine has just appended this entry and back() exists.
    BankEntry& entry = reading.statement.entries.back();
    Mt940Details::apply(field, entry);
    // Rabobank gives the counterparty's IBAN on the statement line, not in the :86:.
    if (entry.counterpartyIban.isEmpty())
        entry.counterpartyIban = reading.supplementaryIban;
}

bool Mt940Reader::take(const Mt940Field& field, Reading& reading, QString& error)
{
    const QString& tag = field.tag;
    // afterLine is read and then cleared for every field, so only the field directly after a :61:
    // sees it; a second :86: falls through to the checks below.
    const bool afterLine = reading.afterLine;
    reading.afterLine = false;
    if (tag == u"21")
        return true;
    if (tag == u"25") {
        // A later :25: overwrites an earlier one.
        reading.statement.ownIban = accountOf(field.first());
        return true;
    }
    if (tag == u"28" || tag == u"28C") {
        // An empty :28C: leaves the :20: reference that read stored as the statement id.
        if (const QString number = field.first().trimmed(); !number.isEmpty())
            reading.statement.statementId = number;
        return true;
    }
    if (tag == u"60F" || tag == u"60M" || tag == u"62F" || tag == u"62M" || tag == u"64" ||
        tag == u"65")
        return takeBalance(field, reading, error);
    if (tag == u"61")
        return takeLine(field, reading, error);
    if (tag == u"86") {
        if (afterLine) {
            takeDetails(field, reading);
            return true;
        }
        // Information about the statement as a whole, after its closing balance.
        if (reading.closed)
            return true;
        error = lineError(field.line, QStringLiteral("geeft informatie (:86:) die bij geen "
                                                     "boeking (:61:) hoort"));
        return false;
    }
    error = lineError(field.line, QStringLiteral("heeft een onbekend veld :%1:").arg(tag));
    return false;
}

bool Mt940Reader::finish(const Reading& reading, int line, bool endOfFile, QString& error)
{
    // The message differs for a statement cut off by the next :20: or "-" and one cut off by the
    // end of the file.
    if (!reading.closed) {
        error = !endOfFile
                    ? QStringLiteral("Het MT940-bestand is onleesbaar: het afschrift dat op "
                                     "regel %1 begint, heeft geen eindsaldo (:62F:) vóór regel "
                                     "%2.")
                          .arg(reading.startLine)
                          .arg(line)
                    : QStringLiteral("Het MT940-bestand houdt op na regel %1, midden in het "
                                     "afschrift dat op regel %2 begint: het eindsaldo (:62F:) "
                                     "ontbreekt. Is het bestand helemaal gedownload?")
                          .arg(line)
                          .arg(reading.startLine);
        return false;
    }
    if (reading.statement.ownIban.isEmpty()) {
        error = QStringLiteral("Het MT940-bestand is onleesbaar: het afschrift dat op regel %1 "
                               "begint, noemt geen rekening (:25:).")
                    .arg(reading.startLine);
        return false;
    }
    return true;
}

BankReadResult Mt940Reader::read(const QString& text)
{
    QString error;
    const QList<Mt940Field> fields = Mt940Lexer::fields(text, error);
    // The lexer fills `error` only when it fails.
    if (!error.isEmpty())
        return BankReadResult::failure(error);
    BankReadResult result;
    std::optional<Reading> reading;
    for (const Mt940Field& field : fields) {
        // A "-" or a new :20: closes the running statement, so consecutive :20: statements without
        // a separator are also split.
        if (field.isSeparator() || field.tag == u"20") {
            if (reading && !finish(*reading, field.line, false, error))
                return BankReadResult::failure(error);
            if (reading)
                result.statements.append(reading->statement);
            // A separator leaves no Reading, so any field before the next :20: is refused below.
            reading.reset();
            if (field.isSeparator())
                continue;
            reading.emplace();
            reading->startLine = field.line;
            reading->statement.format = QStringLiteral("MT940");
            // The :20: reference is the statement id unless a non-empty :28: replaces it.
            reading->statement.statementId = field.first().trimmed();
            continue;
        }
        if (!reading)
            return BankReadResult::failure(
                lineError(field.line, QStringLiteral("heeft veld :%1: buiten een afschrift "
                                                     "(:20: ontbreekt ervoor)")
                                          .arg(field.tag)));
        if (!take(field, *reading, error))
            return BankReadResult::failure(error);
    }
    if (reading) {
        const Mt940Field& last = fields.back();
        if (!finish(*reading, last.line + int(last.lines.size()) - 1, true, error))
            return BankReadResult::failure(error);
        result.statements.append(reading->statement);
    }
    // A file whose fields never include a :20: gives no statements.
    if (result.statements.isEmpty())
        return BankReadResult::failure(
            QStringLiteral("Het MT940-bestand bevat geen afschrift (:20: ontbreekt)."));
    return result;
}
