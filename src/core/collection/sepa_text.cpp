/*
 * Maps any text onto the SEPA character set. allowed passes plain characters through unchanged.
 * replacement turns any other character into readable ASCII, through a fixed table or by
 * compatibility decomposition. transliterate joins the pieces and collapses spaces, and fit and
 * identifier build on it to cut text to a field length or to the identifier form.
 */
#include "core/collection/sepa_text.h"

#include <QHash>

namespace {
// Letters that Unicode does not decompose into a base letter and a mark, and signs a
// treasurer would rather see kept in a readable form than lost.
const QHash<QChar, QString>& specialCases()
{
    // The table is consulted before decomposition. The ampersand becomes "+" because "&" itself is
    // not in the SEPA set.
    static const QHash<QChar, QString> cases = {
        {QChar(0x00DF), QStringLiteral("ss")}, {QChar(0x1E9E), QStringLiteral("SS")},
        {QChar(0x00E6), QStringLiteral("ae")}, {QChar(0x00C6), QStringLiteral("AE")},
        {QChar(0x0153), QStringLiteral("oe")}, {QChar(0x0152), QStringLiteral("OE")},
        {QChar(0x00F8), QStringLiteral("o")},  {QChar(0x00D8), QStringLiteral("O")},
        {QChar(0x0142), QStringLiteral("l")},  {QChar(0x0141), QStringLiteral("L")},
        {QChar(0x0111), QStringLiteral("d")},  {QChar(0x0110), QStringLiteral("D")},
        {QChar(0x00F0), QStringLiteral("d")},  {QChar(0x00D0), QStringLiteral("D")},
        {QChar(0x00FE), QStringLiteral("th")}, {QChar(0x00DE), QStringLiteral("Th")},
        {QChar(0x0131), QStringLiteral("i")},  {QChar(0x20AC), QStringLiteral("EUR")},
        {QChar(0x2018), QStringLiteral("'")},  {QChar(0x2019), QStringLiteral("'")},
        {QChar(0x0060), QStringLiteral("'")},  {QChar(0x00B4), QStringLiteral("'")},
        {QChar(0x2013), QStringLiteral("-")},  {QChar(0x2014), QStringLiteral("-")},
        {QChar('&'), QStringLiteral("+")},
    };
    return cases;
}

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}
} // namespace

bool SepaText::allowed(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
        return true;
    // The u < 0x80 test must come first: char(u) keeps only the low byte, so U+012F would
    // otherwise match '/' (0x2F).
    return u < 0x80 && QByteArrayView("/-?:().,'+ ").contains(char(u));
}

QString SepaText::replacement(QChar c)
{
    const auto special = specialCases().constFind(c);
    if (special != specialCases().constEnd())
        return *special;
    // Compatibility decomposition splits accented letters and ligatures (ĳ, ﬁ) into plain
    // letters and marks; the marks are dropped.
    QString plain;
    // "é" decomposes to "e" followed by a combining mark; the mark is dropped, giving "e".
    for (const QChar part : QString(c).normalized(QString::NormalizationForm_KD)) {
        if (isMark(part))
            continue;
        // If any part of the decomposition is not allowed, the whole character becomes one space.
        // For example, "½" decomposes to 1, a fraction slash and 2, and the fraction slash is not
        // allowed.
        if (!allowed(part))
            return QStringLiteral(" ");
        plain += part;
    }
    return plain;
}

// Leading spaces are skipped while the output is still empty, each run of spaces shrinks to one,
// and one trailing space is chopped. "  a   b " becomes "a b".
QString SepaText::collapseSpaces(const QString& text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && (collapsed.isEmpty() || collapsed.back() == QLatin1Char(' ')))
            continue;
        collapsed += c;
    }
    if (collapsed.endsWith(QLatin1Char(' ')))
        collapsed.chop(1);
    return collapsed;
}

QString SepaText::transliterate(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // A character outside the basic plane arrives as a surrogate pair. Its high half adds one
    // space and its low half adds nothing, so an emoji becomes a single space.
    for (const QChar c : text) {
        if (allowed(c))
            result += c;
        else if (!c.isSurrogate())
            result += replacement(c);
        else if (c.isHighSurrogate())
            result += QLatin1Char(' ');
    }
    return collapseSpaces(result);
}

QString SepaText::fit(const QString& text, int maxLength)
{
    // The cut is counted on the transliterated text. A space left at the cut is trimmed: "ab cd"
    // with maxLength 3 gives "ab " and then "ab".
    QString result = transliterate(text).left(maxLength);
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

QString SepaText::identifier(const QString& text)
{
    // The loop is needed because replace works on non-overlapping pairs: "a///b" becomes "a//b"
    // after one pass and "a/b" after the second.
    QString id = transliterate(text).remove(QLatin1Char(' '));
    while (id.contains(QStringLiteral("//")))
        id.replace(QStringLiteral("//"), QStringLiteral("/"));
    // The cut to 35 happens before the slashes are trimmed from the ends, so the result can be
    // shorter than 35 when a slash sits at the cut.
    id = id.left(Max35);
    while (id.startsWith(QLatin1Char('/')))
        id.remove(0, 1);
    while (id.endsWith(QLatin1Char('/')))
        id.chop(1);
    return id;
}

// Empty text counts as SEPA text.
bool SepaText::isSepaText(const QString& text)
{
    for (const QChar c : text) {
        if (!allowed(c))
            return false;
    }
    return true;
}
