#pragma once

#include <QString>

// Banks in the SEPA area accept only a small Latin character set in the texts of a
// direct-debit file: a-z A-Z 0-9 / - ? : ( ) . , ' + and the space. A member called
// "Müller-Ünal" must still be recognisable on the bank statement, so letters lose their
// accents rather than being dropped, and what cannot be written becomes a space.
class SepaText
{
public:
    // The lengths the message allows: remittance text, names, identifiers.
    static constexpr int Max140 = 140;
    static constexpr int Max70 = 70;
    static constexpr int Max35 = 35;

    // The text in the SEPA character set, runs of spaces collapsed and both ends trimmed.
    static QString transliterate(const QString& text);
    // The transliterated text cut to at most maxLength characters.
    static QString fit(const QString& text, int maxLength);
    // An identifier (message, batch, end-to-end and mandate ids): transliterated without
    // spaces, no "/" at either end and never "//", at most 35 characters.
    static QString identifier(const QString& text);
    // Whether every character of the text is in the SEPA character set.
    static bool isSepaText(const QString& text);

private:
    static bool allowed(QChar c);
    static QString replacement(QChar c);
    static QString collapseSpaces(const QString& text);
};
