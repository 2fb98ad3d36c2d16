/*
 * Parses the first line of a :61: field from left to right, narrowing the view `rest` past each
 * part. The parts are the value date, optional entry date, direction with optional R, funds code,
 * amount, four-character transaction type and the bank reference after "//". Any part that fails
 * stops parsing with an error naming the line. The supplementary details are read separately for
 * the reader.
 */
#include "core/bankimport/mt940_statement_line.h"

#include "core/bankimport/mt940_values.h"

namespace {
QString lineError(const Mt940Field& field, const QString& what)
{
    return QStringLiteral("Het MT940-bestand is onleesbaar: regel %1 (:61:) %2.")
        .arg(field.line)
        .arg(what);
}
} // namespace

QString Mt940StatementLine::supplementary(const Mt940Field& field)
{
    // The later lines are joined with single spaces, regardless of line width.
    return field.lines.mid(1).join(u' ').trimmed();
}

bool Mt940StatementLine::read(const Mt940Field& field, BankEntry& entry, QString& error)
{
    const QString& text = field.first();
    QStringView rest(text);
    entry.sourceLine = field.line;
    entry.valueDate = Mt940Values::date(rest.left(6));
    if (!entry.valueDate.isValid()) {
        error = lineError(field, QStringLiteral("begint niet met een geldige valutadatum"));
        return false;
    }
    rest = rest.mid(6);
    // Without an entry date the booking date equals the value date.
    entry.bookingDate = entry.valueDate;
    // Four digits after the value date are taken as mmdd, so in "2301310201C…" the booking date
    // comes from "0201", resolved by entryDate against the value date.
    if (rest.size() >= 4 && Mt940Values::allDigits(rest.left(4))) {
        entry.bookingDate = Mt940Values::entryDate(rest.left(4), entry.valueDate);
        if (!entry.bookingDate.isValid()) {
            error = lineError(field, QStringLiteral("heeft geen geldige boekdatum"));
            return false;
        }
        rest = rest.mid(4);
    }
    const bool reversal = rest.startsWith(u"RC") || rest.startsWith(u"RD");
    // Only the R is skipped, leaving rest at the C or D.
    if (reversal)
        rest = rest.mid(1);
    if (!rest.startsWith(u'C') && !rest.startsWith(u'D')) {
        error = lineError(field, QStringLiteral("zegt niet of het bij (C) of af (D) is"));
        return false;
    }
    // A reversed credit takes money off the account, a reversed debit puts it back.
    entry.credit = rest.front() == u'C' ? !reversal : reversal;
    entry.reversal = reversal;
    rest = rest.mid(1);
    if (!rest.isEmpty() && rest.front().isLetter())
        rest = rest.mid(1); // the funds code, the last letter of the currency
    const qsizetype length = Mt940Values::amountLength(rest);
    const QStringView amountText = rest.left(length);
    const std::optional<Money> amount = Mt940Values::amount(amountText);
    if (!amount) {
        // The error quotes the amount plus three characters, and at least one character even when
        // no amount was found.
        const QString written = rest.left(qMax(length + 3, qsizetype(1))).toString();
        error =
            lineError(field, amountText.contains(u',')
                                 ? QStringLiteral("heeft geen geldig bedrag (\"%1\")").arg(written)
                                 : QStringLiteral("heeft een bedrag zonder decimale komma "
                                                  "(\"%1\")")
                                       .arg(written));
        return false;
    }
    entry.amountText = amountText.toString();
    entry.amountCents = (entry.credit ? *amount : -*amount).cents();
    rest = rest.mid(length);
    // A type starts with N, F or S and takes four characters, such as "NTRF"; a shorter rest
    // suggests a line cut off by the bank.
    if (rest.size() < 4 || !QStringLiteral("NFS").contains(rest.front())) {
        error = lineError(field, QStringLiteral("heeft geen boekingssoort na het bedrag (zoals "
                                                "NTRF); is de regel afgebroken?"));
        return false;
    }
    rest = rest.mid(4);
    // The owner's reference runs up to "//"; in "NTRF12345//8765" the bank reference is "8765".
    const qsizetype bank = rest.indexOf(u"//");
    if (bank >= 0) {
        const QString reference = rest.mid(bank + 2).trimmed().toString();
        entry.bankReference = Mt940Values::isPlaceholder(reference) ? QString() : reference;
    }
    return true;
}
