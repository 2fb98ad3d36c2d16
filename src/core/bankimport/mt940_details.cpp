/*
 * Fills a BankEntry's counterparty, remittance and reference from the details text of an MT940
 * entry. apply keeps the joined text as additionalInfo and picks one reading: SEPA-coded text,
 * Triodos text, or else free text. Free text first tries labels such as NAAM: and OMSCHRIJVING:,
 * then a first line that starts with an IBAN. Failing both, it takes the first valid IBAN
 * anywhere, with the whole text as the remittance. An IBAN is accepted only when its country
 * length and mod-97 check pass.
 */
#include "core/bankimport/mt940_details.h"

#include "core/bankimport/mt940_sepa_details.h"
#include "core/bankimport/mt940_triodos_details.h"
#include "core/collection/iban_check.h"

#include <QRegularExpression>

namespace {
// Labels of the plain-text form ("NAAM: J. Jansen OMSCHRIJVING: contributie"), matched
// without regard to case.
const QStringList kNameLabels = {QStringLiteral("NAAM:")};
const QStringList kTextLabels = {QStringLiteral("OMSCHRIJVING:")};
const QStringList kAccountLabels = {QStringLiteral("TEGENREKENING:"), QStringLiteral("IBAN:"),
                                    QStringLiteral("REK:")};
const QStringList kReferenceLabels = {QStringLiteral("KENMERK:")};

// Where the value of the first present label of `labels` starts and ends (at the next label of
// any kind), or {-1, -1}.
std::pair<qsizetype, qsizetype> labelled(const QString& text, const QStringList& labels)
{
    // A value stops at the next label of any group, not just the group being looked up.
    static const QStringList all = kNameLabels + kTextLabels + kAccountLabels + kReferenceLabels;
    // Labels are tried in list order, each at its first occurrence, so an earlier-listed label
    // wins even if another stands before it in the text. Example: "NAAM: J. Jansen OMSCHRIJVING:
    // contributie" with the name labels gives the span " J. Jansen ".
    for (const QString& label : labels) {
        const qsizetype at = text.indexOf(label, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const qsizetype from = at + label.size();
        qsizetype end = text.size();
        for (const QString& other : all)
            if (const qsizetype next = text.indexOf(other, from, Qt::CaseInsensitive);
                next >= 0 && next < end)
                end = next;
        return {from, end};
    }
    return {-1, -1};
}

QString valueOf(const QString& text, const QStringList& labels)
{
    const auto [from, end] = labelled(text, labels);
    if (from < 0)
        return {};
    QString value = text.mid(from, end - from).trimmed();
    // Trailing separators are stripped, so "REK: NL…/," keeps only the account.
    while (value.endsWith(u'/') || value.endsWith(u','))
        value.chop(1);
    return value.trimmed();
}

Mt940Field withoutFirstLine(const Mt940Field& field)
{
    Mt940Field rest = field;
    // Needs at least one line; applyFreeText calls it only with two or more.
    rest.lines.removeFirst();
    rest.widths.removeFirst();
    return rest;
}
} // namespace

bool Mt940Details::isIban(const QString& text)
{
    // The size is checked first so the four character tests stay in range.
    if (text.size() < 5 || !text[0].isUpper() || !text[1].isUpper() || !text[2].isDigit() ||
        !text[3].isDigit())
        return false;
    // The country prefix fixes the total length. Moving the first four characters to the end must
    // then leave remainder 1 modulo 97.
    return IbanCheck::countryLength(QStringView(text).left(2)) == text.size() &&
           IbanCheck::mod97(text.mid(4) + text.left(4)) == 1;
}

QString Mt940Details::firstIban(const QString& text)
{
    // The pattern only finds candidates of 15 to 34 characters. Each is checked in full and the
    // first valid one returned, so a reference that merely looks like an IBAN is passed over.
    static const QRegularExpression words(QStringLiteral("[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}"));
    QRegularExpressionMatchIterator it = words.globalMatch(text);
    while (it.hasNext())
        if (const QString word = it.next().captured(); isIban(word))
            return word;
    return {};
}

bool Mt940Details::applyLabels(const QString& text, BankEntry& entry)
{
    const QString name = valueOf(text, kNameLabels);
    const QString remittance = valueOf(text, kTextLabels);
    // Only a name or description selects the labelled form. The account and reference are then set
    // even when empty, replacing earlier values.
    if (name.isEmpty() && remittance.isEmpty())
        return false;
    entry.counterpartyName = name;
    entry.remittanceText = remittance;
    // The account value is normalised and then searched for a valid IBAN, so a bare account number
    // under REK: leaves the IBAN empty.
    entry.counterpartyIban = firstIban(valueOf(text, kAccountLabels).remove(u' ').toUpper());
    entry.endToEndId = valueOf(text, kReferenceLabels);
    return true;
}

void Mt940Details::applyFreeText(const Mt940Field& field, BankEntry& entry)
{
    const QString text = field.joined();
    if (applyLabels(text, entry))
        return;
    // SNS and ASN: the counterparty's IBAN and name on the first line, the remittance after.
    const QString firstLine = field.first().trimmed();
    const QString firstWord = firstLine.section(u' ', 0, 0);
    if (isIban(firstWord)) {
        entry.counterpartyIban = firstWord;
        entry.counterpartyName = firstLine.section(u' ', 1).trimmed();
        entry.remittanceText =
            field.lines.size() > 1 ? withoutFirstLine(field).joined().trimmed() : QString();
        return;
    }
    entry.counterpartyIban = firstIban(text);
    // simplified turns line breaks and runs of spaces into single spaces.
    entry.remittanceText = text.simplified();
}

void Mt940Details::apply(const Mt940Field& field, BankEntry& entry)
{
    const QString text = field.joined();
    entry.additionalInfo = text;
    // SEPA is tried before Triodos, so text that both recognise is read as SEPA.
    if (Mt940SepaDetails::recognises(text))
        Mt940SepaDetails::apply(text, entry);
    else if (Mt940TriodosDetails::recognises(text))
        Mt940TriodosDetails::apply(text, entry);
    else
        applyFreeText(field, entry);
}
