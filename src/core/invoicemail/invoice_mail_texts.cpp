/*
 * Builds the four mail texts from built-in defaults, lays over them each non-blank value stored
 * under the "Factuurmail." settings prefix, writes all four back, and fills an invoice's values
 * into a subject or body. A single table maps each settings key to a pointer-to-member of the
 * struct. Load and save walk the same pairs in the same order, so another text needs only one new
 * row there. A merged subject is folded into one trimmed line, and a body is returned as merged.
 */
#include "core/invoicemail/invoice_mail_texts.h"

#include "core/data/books_settings.h"
#include "core/invoices/invoice_merge_fields.h"

namespace {
const QString kPrefix = QStringLiteral("Factuurmail.");

// One row of the mapping: the key name after the prefix, and the member that key fills on load and
// is read from on save.
struct Key
{
    const char* name;
    QString InvoiceMailTexts::*text;
};

// Both load() and save() iterate this table, so the set of stored keys and the set of members they
// touch cannot drift apart.
const Key kKeys[] = {
    {"Onderwerp", &InvoiceMailTexts::invoiceSubject},
    {"Tekst", &InvoiceMailTexts::invoiceBody},
    {"HerinneringOnderwerp", &InvoiceMailTexts::reminderSubject},
    {"HerinneringTekst", &InvoiceMailTexts::reminderBody},
};
} // namespace

InvoiceMailTexts InvoiceMailTexts::defaults(const QString& associationName)
{
    // A name of only spaces counts as no name: "  " gives "De penningmeester", and " Vereniging "
    // gives "De penningmeester van Vereniging" with the spaces dropped.
    const QString signature =
        associationName.trimmed().isEmpty()
            ? QStringLiteral("De penningmeester")
            : QStringLiteral("De penningmeester van ") + associationName.trimmed();
    InvoiceMailTexts texts;
    texts.invoiceSubject = QStringLiteral("Factuur <factuurnummer>");
    texts.invoiceBody =
        QStringLiteral("Beste <debiteur>,\n\n"
                       "In de bijlage vindt u factuur <factuurnummer> van <factuurdatum> over "
                       "<factuurbedrag>.\n"
                       "Wilt u dit bedrag uiterlijk <vervaldatum> overmaken, met "
                       "betalingskenmerk <betalingskenmerk>? Met de QR-code op de factuur vult "
                       "uw bank-app de overboeking zelf in.\n\n"
                       "Met vriendelijke groet,\n") +
        signature;
    texts.reminderSubject = QStringLiteral("Herinnering: factuur <factuurnummer>");
    texts.reminderBody =
        QStringLiteral("Beste <debiteur>,\n\n"
                       "Volgens onze administratie is van factuur <factuurnummer> van "
                       "<factuurdatum> nog <openstaand> niet betaald; de vervaldatum was "
                       "<vervaldatum> (<dagenoverdatum> dagen geleden).\n"
                       "Wilt u dit bedrag zo spoedig mogelijk overmaken, met betalingskenmerk "
                       "<betalingskenmerk>? De factuur zit nog eens in de bijlage.\n"
                       "Hebt u inmiddels betaald, dan kunt u deze herinnering als niet "
                       "verzonden beschouwen.\n\n"
                       "Met vriendelijke groet,\n") +
        signature;
    return texts;
}

InvoiceMailTexts InvoiceMailTexts::load(const Database& db, const QString& associationName)
{
    // Starting from the defaults means a key never stored keeps its default text, and no member is
    // left empty.
    InvoiceMailTexts texts = defaults(associationName);
    const QHash<QString, QString> stored = BooksSettings::read(db, kPrefix);
    for (const Key& key : kKeys) {
        // A key missing from `stored` yields an empty string, which the check below treats like a
        // stored blank text.
        const QString value = stored.value(QLatin1String(key.name));
        // An emptied text would send an empty mail: the default stands in.
        if (!value.trimmed().isEmpty())
            texts.*key.text = value;
    }
    return texts;
}

Result InvoiceMailTexts::save(Database& db) const
{
    QList<std::pair<QString, QString>> values;
    // Every text is handed to the write, including one that still equals its default.
    for (const Key& key : kKeys)
        values.append({QLatin1String(key.name), this->*key.text});
    return BooksSettings::write(db, kPrefix, values,
                                QStringLiteral("De teksten van de factuurmail"));
}

QString InvoiceMailTexts::subject(Kind kind, const Invoice& invoice, const QDate& today) const
{
    // A subject is one header line: whatever a value holds, it stays one line.
    QString merged = InvoiceMergeFields::merge(
        kind == Kind::Invoice ? invoiceSubject : reminderSubject, invoice, today);
    // Both break characters are replaced, so a "\r\n" taken from a value becomes two spaces, and
    // trimmed() then drops any spaces left at the ends.
    merged.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    return merged.trimmed();
}

QString InvoiceMailTexts::body(Kind kind, const Invoice& invoice, const QDate& today) const
{
    // Unlike subject(), the body keeps its line breaks, both the template's and any a merged value
    // brings.
    return InvoiceMergeFields::merge(kind == Kind::Invoice ? invoiceBody : reminderBody, invoice,
                                     today);
}
