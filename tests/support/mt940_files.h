#pragma once

#include <QString>
#include <QStringList>

// MT940 files for the tests, written the way the banks write them: every field cut into
// lines of at most 65 characters, the tag included.
namespace Mt940Files {

// `text` may hold line breaks of its own, as a statement line with supplementary details.
inline QString field(const QString& tag, const QString& text)
{
    QStringList lines;
    QStringList parts = text.split(u'\n');
    parts.front().prepend(QStringLiteral(":%1:").arg(tag));
    for (QString rest : parts) {
        while (rest.size() > 65) {
            lines << rest.left(65);
            rest = rest.mid(65);
        }
        lines << rest;
    }
    return lines.join(u'\n') + u'\n';
}

// One statement from :20: to "-" around `lines` (the :61: and :86: fields).
inline QString statement(const QString& account, const QString& opening, const QString& lines,
                         const QString& closing, const QString& number = QStringLiteral("00001"))
{
    return field(QStringLiteral("20"), QStringLiteral("940S") + number) +
           field(QStringLiteral("25"), account) + field(QStringLiteral("28C"), number) +
           field(QStringLiteral("60F"), opening) + lines + field(QStringLiteral("62F"), closing) +
           QStringLiteral("-\n");
}

// A credit transfer from a member in ABN AMRO's structured form.
inline QString abnTransfer(const QString& date, const QString& amount, const QString& name,
                           const QString& iban, const QString& text, const QString& reference)
{
    return field(
               QStringLiteral("61"),
               QStringLiteral("%1%2C%3N654NONREF//%4").arg(date, date.mid(2), amount, reference)) +
           field(QStringLiteral("86"),
                 QStringLiteral("/TRTP/SEPA OVERBOEKING/IBAN/%1/BIC/ABNANL2A/NAME/%2/REMI/%3/EREF/"
                                "NOTPROVIDED")
                     .arg(iban, name, text));
}

} // namespace Mt940Files
