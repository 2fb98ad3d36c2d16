/*
 * Splits a :86: details text into numbered sub-fields and maps them onto a BankEntry. recognises()
 * tests only the opening mark. apply() finds the separator the same way and cuts the text at each
 * mark of that separator into a map from sub-field number to text. It then joins ranges of that
 * map into remittance and name, and reads BIC and IBAN from single sub-fields.
 */
#include "core/bankimport/mt940_triodos_details.h"

#include <QMap>
#include <QRegularExpression>

namespace {
// The width of a sub-field: a part this long was cut, not ended.
constexpr int kSubFieldWidth = 27;

const QRegularExpression& subFieldMark(QChar separator)
{
    static const QRegularExpression angle(QStringLiteral(">(\\d\\d)"));
    static const QRegularExpression question(QStringLiteral("\\?(\\d\\d)"));
    return separator == u'?' ? question : angle;
}

const QRegularExpression& start()
{
    // The optional three digits and the separator must open the text; group 1 captures the
    // separator so apply() can pick the matching mark pattern.
    static const QRegularExpression start(QStringLiteral("^(?:\\d{3})?([>?])\\d\\d"));
    return start;
}

QString joinedParts(const QMap<int, QString>& parts, int from, int to)
{
    QString text;
    qsizetype previousWidth = 0;
    for (auto it = parts.lowerBound(from); it != parts.end() && it.key() <= to; ++it) {
        const QString part = it.value().trimmed();
        if (part.isEmpty())
            continue;
        // A part of exactly kSubFieldWidth characters filled its sub-field and may end mid-word,
        // so the next part follows without a space; a shorter part gets one. The width is taken
        // before trimming.
        if (!text.isEmpty() && previousWidth < kSubFieldWidth)
            text += u' ';
        text += part;
        previousWidth = it.value().size();
    }
    return text;
}
} // namespace

bool Mt940TriodosDetails::recognises(const QString& text)
{
    return start().match(text).hasMatch();
}

void Mt940TriodosDetails::apply(const QString& text, BankEntry& entry)
{
    QMap<int, QString> parts;
    // Only the separator the text starts with marks sub-fields: a "?" or ">" in the
    // remittance of the other form is text.
    const QRegularExpressionMatch first = start().match(text);
    // With no opening mark, apply() still runs with ">" as the separator.
    const QChar separator = first.hasMatch() ? first.captured(1).at(0) : QChar(u'>');
    QRegularExpressionMatchIterator marks = subFieldMark(separator).globalMatch(text);
    qsizetype valueStart = -1;
    int number = -1;
    while (marks.hasNext()) {
        const QRegularExpressionMatch mark = marks.next();
        // Each part runs from the end of its mark to the start of the next, and text before the
        // first mark is dropped. A repeated number gets both texts appended. Example:
        // "166?00SEPA?20Invoice 12?32Jansen" gives 0 "SEPA", 20 "Invoice 12", 32 "Jansen".
        if (number >= 0)
            parts[number] += text.mid(valueStart, mark.capturedStart() - valueStart);
        number = mark.captured(1).toInt();
        valueStart = mark.capturedEnd();
    }
    if (number >= 0)
        parts[number] += text.mid(valueStart);
    QString remittance = joinedParts(parts, 20, 29);
    if (const QString more = joinedParts(parts, 60, 63); !more.isEmpty())
        remittance += (remittance.isEmpty() ? QString() : QStringLiteral(" ")) + more;
    entry.remittanceText = remittance;
    entry.counterpartyBic = parts.value(30).trimmed();
    entry.counterpartyIban = parts.value(31).trimmed().remove(u' ').toUpper();
    // A non-empty ">38" replaces whatever ">31" gave.
    if (const QString iban = parts.value(38).trimmed(); !iban.isEmpty())
        entry.counterpartyIban = QString(iban).remove(u' ').toUpper();
    entry.counterpartyName = joinedParts(parts, 32, 33);
}
