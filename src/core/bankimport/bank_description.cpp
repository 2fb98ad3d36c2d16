/*
 * Turns a bank line's name and remittance text into a journal description: transliterated() maps
 * each character to one the Windows-1252 codec can encode, fitted() cuts the result to MaxLength,
 * and of() chooses which texts to join.
 */
#include "core/bankimport/bank_description.h"

#include "core/settings/win1252_codec.h"

#include <QHash>

namespace {

bool inCodePage(QChar c)
{
    // A character counts as encodable when it does not encode to a lone '?', or is '?' itself.
    return Win1252Codec::encode(QString(c)) != QByteArray("?") || c == u'?';
}

QString transliterated(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Every kind of whitespace, tabs and line breaks included, becomes one plain space;
        // simplified() at the end collapses runs and trims.
        if (c.isSpace()) {
            out += u' ';
            continue;
        }
        if (inCodePage(c)) {
            out += c;
            continue;
        }
        // Letters with a stroke have no decomposition; they read as their plain letter.
        static const QHash<QChar, QChar> strokes{{u'Ł', u'L'}, {u'ł', u'l'}, {u'Đ', u'D'},
                                                 {u'đ', u'd'}, {u'Ħ', u'H'}, {u'ħ', u'h'},
                                                 {u'ı', u'i'}};
        if (strokes.contains(c)) {
            out += strokes.value(c);
            continue;
        }
        // Compatibility decomposition splits, for example, 'ő' into 'o' and a combining mark;
        // marks and parts still outside the code page are dropped, and '?' is written only when
        // nothing is left.
        const QString base = QString(c).normalized(QString::NormalizationForm_KD);
        QString kept;
        for (QChar part : base)
            if (part.category() != QChar::Mark_NonSpacing && inCodePage(part))
                kept += part;
        out += kept.isEmpty() ? QStringLiteral("?") : kept;
    }
    return out.simplified();
}

} // namespace

QString BankDescription::fitted(const QString& text)
{
    // Cut after transliteration, then trimmed so a cut just after a space leaves none at the end;
    // the result may be shorter than MaxLength.
    return transliterated(text).left(MaxLength).trimmed();
}

QString BankDescription::of(const BankEntry& entry)
{
    const QString name = entry.counterpartyName.trimmed();
    const QString text = entry.remittanceText.trimmed();
    if (name.isEmpty())
        return fitted(text);
    // Name first, one space, then the text; either alone when the other is empty.
    return fitted(text.isEmpty() ? name : name + QLatin1Char(' ') + text);
}
