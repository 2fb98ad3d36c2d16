#pragma once

#include "core/collection/direct_debit_collection.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// Writes a collection as a pain.008.001.02 message the way the Dutch banks' implementation
// guideline fills it: one payment information block per sequence type, every text in the
// SEPA character set and cut to its length, amounts with exactly two decimals. The message
// is only built here; XmlSchemaCheck judges it and Pain008File puts it on the disk.
class Pain008Writer
{
public:
    static constexpr const char* Namespace = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";

    explicit Pain008Writer(const DirectDebitCollection& collection);

    // Refuses, in Dutch, a collection no bank would take whatever the schema says: nothing
    // to collect, an amount of zero, a name without a single writable letter, an id twice.
    static Result check(const DirectDebitCollection& collection);
    // A message id of the time and a random part: "FDX" + yyyyMMddhhmmsszzz + "-" + 8 hex
    // digits (29 characters), so two runs in the same millisecond still differ.
    static QString newMessageId();
    // The id of the block of one sequence type, derived from the message id.
    static QString paymentInfoId(const QString& messageId, DirectDebitSequence sequence);
    // Cents as the message writes amounts: "1234.50".
    static QString amountText(qint64 cents);

    // The message id used (the collection's, or a new one when it had none).
    QString messageId() const { return m_messageId; }
    // The message as UTF-8 XML, one element per line.
    QByteArray document();

private:
    using Transactions = QList<const DirectDebitTransaction*>;

    void writeGroupHeader();
    void writePaymentInfo(DirectDebitSequence sequence, const Transactions& transactions);
    void writePaymentType(DirectDebitSequence sequence);
    void writeCreditor();
    void writeTransaction(const DirectDebitTransaction& transaction);
    void writeAmendment(const DirectDebitTransaction& transaction);
    void writeAgent(const QString& element, const QString& bic);
    void writeAccount(const QString& element, const QString& iban);
    void writeName(const QString& element, const QString& name);
    void writeText(const QString& element, const QString& text);
    void start(const QString& element);
    void end();

    static qint64 sum(const Transactions& transactions);
    static QString compact(const QString& code);

    const DirectDebitCollection& m_collection;
    QString m_messageId;
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};
