/*
 * Builds the pain.008 XML in memory. check validates a collection beforehand, the constructor
 * fixes the message id, and document writes the group header and then one PmtInf block per
 * sequence type, in the order of Sequences. The start, end and writeText helpers all wrap one
 * QXmlStreamWriter bound to m_bytes, so each element a method opens with start must be closed by a
 * matching end in that same method. Names, identifiers and remittance pass through SepaText; IBAN
 * and BIC pass through compact.
 */
#include "core/collection/pain008_writer.h"

#include "core/collection/sepa_text.h"

#include <QRandomGenerator>
#include <QSet>

namespace {
// The order of the blocks in the file: first collections before the recurring ones.
constexpr DirectDebitSequence Sequences[] = {
    DirectDebitSequence::First, DirectDebitSequence::Recurring, DirectDebitSequence::OneOff,
    DirectDebitSequence::Final};
// The largest amount the guideline allows: 999,999,999.99.
constexpr qint64 MaxCents = 99999999999;

// The label used in the Dutch messages is the trimmed debtor name, or the end-to-end id when there
// is no name.
QString debtorLabel(const DirectDebitTransaction& transaction)
{
    return transaction.debtorName.trimmed().isEmpty() ? transaction.endToEndId
                                                      : transaction.debtorName.trimmed();
}

Result checkTransaction(const DirectDebitTransaction& transaction)
{
    const QString who = debtorLabel(transaction);
    // An empty identifier form means nothing of the id is writable in the SEPA set.
    if (SepaText::identifier(transaction.endToEndId).isEmpty())
        return Result::failure(QStringLiteral("De incasso voor %1 heeft geen kenmerk.").arg(who));
    if (SepaText::identifier(transaction.mandateId).isEmpty())
        return Result::failure(QStringLiteral("%1 heeft geen machtigingskenmerk.").arg(who));
    // The reference goes out exactly as stored and as the member's pre-notification names it.
    if (SepaText::identifier(transaction.mandateId) != transaction.mandateId)
        return Result::failure(
            QStringLiteral("Het machtigingskenmerk \"%1\" van %2 zou bij de bank anders "
                           "aankomen; pas het bij de machtiging aan, bijvoorbeeld tot \"%3\".")
                .arg(transaction.mandateId, who, SepaText::identifier(transaction.mandateId)));
    // A signing date is required because writeTransaction always writes DtOfSgntr.
    if (!transaction.signatureDate.isValid())
        return Result::failure(
            QStringLiteral("De machtiging van %1 heeft geen datum van ondertekening.").arg(who));
    // Amounts are in whole cents and must be strictly positive.
    if (transaction.amountCents <= 0)
        return Result::failure(
            QStringLiteral("Het bedrag voor %1 moet groter zijn dan nul.").arg(who));
    if (transaction.amountCents > MaxCents)
        return Result::failure(
            QStringLiteral("Het bedrag voor %1 is te groot voor een incasso.").arg(who));
    // The name must keep at least one character after transliteration; otherwise the Nm element
    // would be empty.
    if (SepaText::fit(transaction.debtorName, SepaText::Max70).isEmpty())
        return Result::failure(
            QStringLiteral("De naam van %1 bevat geen letters die de bank accepteert.").arg(who));
    return Result::success();
}
} // namespace

// m_bytes is declared before m_xml, so the buffer exists when the stream writer is bound to it. A
// message id supplied by the collection is put in identifier form; an empty one is replaced by a
// fresh id.
Pain008Writer::Pain008Writer(const DirectDebitCollection& collection)
    : m_collection(collection),
      m_messageId(collection.messageId.isEmpty() ? newMessageId()
                                                 : SepaText::identifier(collection.messageId)),
      m_xml(&m_bytes)
{
}

// Every transaction is checked in list order and the first failure is returned. Duplicates are
// compared after identifier conversion, so "A 1" and "A1" count as the same end-to-end id.
Result Pain008Writer::check(const DirectDebitCollection& collection)
{
    if (collection.transactions.isEmpty())
        return Result::failure(QStringLiteral("Er is niets te incasseren."));
    if (!collection.collectionDate.isValid())
        return Result::failure(QStringLiteral("De incassodatum ontbreekt."));
    if (SepaText::fit(collection.creditor.name, SepaText::Max70).isEmpty())
        return Result::failure(QStringLiteral(
            "De naam van de incassant ontbreekt of bevat geen letters die de bank accepteert."));
    QSet<QString> endToEndIds;
    for (const DirectDebitTransaction& transaction : collection.transactions) {
        if (const Result result = checkTransaction(transaction); !result)
            return result;
        const QString id = SepaText::identifier(transaction.endToEndId);
        if (endToEndIds.contains(id))
            return Result::failure(
                QStringLiteral("Het kenmerk %1 komt twee keer voor in de incasso.").arg(id));
        endToEndIds.insert(id);
    }
    return Result::success();
}

// The time is in UTC and the random part is zero-padded to 8 hex digits. toUpper makes the hex
// digits capitals, so the id stays within the identifier set.
QString Pain008Writer::newMessageId()
{
    const QString time =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const quint32 random = QRandomGenerator::system()->generate();
    return QStringLiteral("FDX%1-%2").arg(time).arg(random, 8, 16, QLatin1Char('0')).toUpper();
}

// The message id is cut to 30 characters, leaving room for the dash and the sequence code; the
// outer identifier call keeps the whole result within 35. A 29-character id from newMessageId is
// never cut.
QString Pain008Writer::paymentInfoId(const QString& messageId, DirectDebitSequence sequence)
{
    return SepaText::identifier(SepaText::identifier(messageId).left(SepaText::Max35 - 5) +
                                QLatin1Char('-') + sequenceCode(sequence));
}

// 123450 cents becomes "1234.50", and 5 cents becomes "0.05". check keeps the cents positive, so
// the division and the remainder never see a negative number.
QString Pain008Writer::amountText(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The buffer is cleared first, so the returned bytes hold only this run's document.
QByteArray Pain008Writer::document()
{
    m_bytes.clear();
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
    m_xml.writeStartDocument();
    m_xml.writeDefaultNamespace(QString::fromLatin1(Namespace));
    m_xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                         QStringLiteral("xsi"));
    start(QStringLiteral("Document"));
    start(QStringLiteral("CstmrDrctDbtInitn"));
    writeGroupHeader();
    // Each pass collects pointers into the collection's own transaction list. A sequence with no
    // transactions gets no PmtInf block.
    for (const DirectDebitSequence sequence : Sequences) {
        Transactions batch;
        for (const DirectDebitTransaction& transaction : m_collection.transactions) {
            if (transaction.sequence == sequence)
                batch.append(&transaction);
        }
        if (!batch.isEmpty())
            writePaymentInfo(sequence, batch);
    }
    end();
    end();
    m_xml.writeEndDocument();
    return m_bytes;
}

void Pain008Writer::writeGroupHeader()
{
    Transactions all;
    for (const DirectDebitTransaction& transaction : m_collection.transactions)
        all.append(&transaction);
    // Without a creation time from the collection, the current local time is written, with no
    // time-zone suffix.
    const QDateTime created =
        m_collection.createdAt.isValid() ? m_collection.createdAt : QDateTime::currentDateTime();
    start(QStringLiteral("GrpHdr"));
    writeText(QStringLiteral("MsgId"), m_messageId);
    writeText(QStringLiteral("CreDtTm"), created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    // The header counts and sums all transactions of the collection; each PmtInf block counts and
    // sums only those of its own sequence.
    writeText(QStringLiteral("NbOfTxs"), QString::number(all.size()));
    writeText(QStringLiteral("CtrlSum"), amountText(sum(all)));
    start(QStringLiteral("InitgPty"));
    writeName(QStringLiteral("Nm"), m_collection.creditor.name);
    end();
    end();
}

void Pain008Writer::writePaymentInfo(DirectDebitSequence sequence, const Transactions& transactions)
{
    start(QStringLiteral("PmtInf"));
    writeText(QStringLiteral("PmtInfId"), paymentInfoId(m_messageId, sequence));
    writeText(QStringLiteral("PmtMtd"), QStringLiteral("DD"));
    // Batch booking asks the bank to book the block as one entry on the creditor's statement.
    writeText(QStringLiteral("BtchBookg"), QStringLiteral("true"));
    writeText(QStringLiteral("NbOfTxs"), QString::number(transactions.size()));
    writeText(QStringLiteral("CtrlSum"), amountText(sum(transactions)));
    writePaymentType(sequence);
    writeText(QStringLiteral("ReqdColltnDt"),
              m_collection.collectionDate.toString(QStringLiteral("yyyy-MM-dd")));
    writeCreditor();
    for (const DirectDebitTransaction* transaction : transactions)
        writeTransaction(*transaction);
    end();
}

// Each block declares the SEPA service level, the CORE scheme and the sequence code of its
// transactions.
void Pain008Writer::writePaymentType(DirectDebitSequence sequence)
{
    start(QStringLiteral("PmtTpInf"));
    start(QStringLiteral("SvcLvl"));
    writeText(QStringLiteral("Cd"), QStringLiteral("SEPA"));
    end();
    start(QStringLiteral("LclInstrm"));
    writeText(QStringLiteral("Cd"), QStringLiteral("CORE"));
    end();
    writeText(QStringLiteral("SeqTp"), sequenceCode(sequence));
    end();
}

// The creditor identifier is compacted and written as a private Othr id with proprietary scheme
// name SEPA. The charge bearer is fixed at SLEV.
void Pain008Writer::writeCreditor()
{
    const DirectDebitCreditor& creditor = m_collection.creditor;
    start(QStringLiteral("Cdtr"));
    writeName(QStringLiteral("Nm"), creditor.name);
    end();
    writeAccount(QStringLiteral("CdtrAcct"), creditor.iban);
    writeAgent(QStringLiteral("CdtrAgt"), creditor.bic);
    writeText(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
    start(QStringLiteral("CdtrSchmeId"));
    start(QStringLiteral("Id"));
    start(QStringLiteral("PrvtId"));
    start(QStringLiteral("Othr"));
    writeText(QStringLiteral("Id"), compact(creditor.creditorId));
    start(QStringLiteral("SchmeNm"));
    writeText(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
    end();
    end();
    end();
    end();
    end();
}

// InstdAmt is written directly rather than through writeText, because it needs the Ccy attribute.
void Pain008Writer::writeTransaction(const DirectDebitTransaction& transaction)
{
    start(QStringLiteral("DrctDbtTxInf"));
    start(QStringLiteral("PmtId"));
    writeText(QStringLiteral("EndToEndId"), SepaText::identifier(transaction.endToEndId));
    end();
    m_xml.writeStartElement(QStringLiteral("InstdAmt"));
    m_xml.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    m_xml.writeCharacters(amountText(transaction.amountCents));
    m_xml.writeEndElement();
    start(QStringLiteral("DrctDbtTx"));
    start(QStringLiteral("MndtRltdInf"));
    // The mandate id is written exactly as stored; checkTransaction has already refused any
    // mandate id that differs from its identifier form.
    writeText(QStringLiteral("MndtId"), transaction.mandateId);
    writeText(QStringLiteral("DtOfSgntr"),
              transaction.signatureDate.toString(QStringLiteral("yyyy-MM-dd")));
    if (transaction.isAmended())
        writeAmendment(transaction);
    end();
    end();
    writeAgent(QStringLiteral("DbtrAgt"), transaction.debtorBic);
    start(QStringLiteral("Dbtr"));
    writeName(QStringLiteral("Nm"), transaction.debtorName);
    end();
    writeAccount(QStringLiteral("DbtrAcct"), transaction.debtorIban);
    // Remittance text is cut to 140 characters, and the RmtInf element is left out when nothing
    // remains after that.
    const QString remittance = SepaText::fit(transaction.remittance, SepaText::Max140);
    if (!remittance.isEmpty()) {
        start(QStringLiteral("RmtInf"));
        writeText(QStringLiteral("Ustrd"), remittance);
        end();
    }
    end();
}

// A bank change takes precedence: with debtorChangedBank set, SMNDA is written and any original
// IBAN is not.
void Pain008Writer::writeAmendment(const DirectDebitTransaction& transaction)
{
    writeText(QStringLiteral("AmdmntInd"), QStringLiteral("true"));
    start(QStringLiteral("AmdmntInfDtls"));
    if (!transaction.originalMandateId.isEmpty())
        writeText(QStringLiteral("OrgnlMndtId"), transaction.originalMandateId);
    if (transaction.debtorChangedBank) {
        start(QStringLiteral("OrgnlDbtrAgt"));
        start(QStringLiteral("FinInstnId"));
        start(QStringLiteral("Othr"));
        writeText(QStringLiteral("Id"), QStringLiteral("SMNDA"));
        end();
        end();
        end();
    } else if (!transaction.originalDebtorIban.isEmpty()) {
        writeAccount(QStringLiteral("OrgnlDbtrAcct"), transaction.originalDebtorIban);
    }
    end();
}

// Without a BIC the agent is given as Othr NOTPROVIDED.
void Pain008Writer::writeAgent(const QString& element, const QString& bic)
{
    start(element);
    start(QStringLiteral("FinInstnId"));
    const QString code = compact(bic);
    if (!code.isEmpty()) {
        writeText(QStringLiteral("BIC"), code);
    } else {
        start(QStringLiteral("Othr"));
        writeText(QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
        end();
    }
    end();
    end();
}

void Pain008Writer::writeAccount(const QString& element, const QString& iban)
{
    start(element);
    start(QStringLiteral("Id"));
    writeText(QStringLiteral("IBAN"), compact(iban));
    end();
    end();
}

void Pain008Writer::writeName(const QString& element, const QString& name)
{
    writeText(element, SepaText::fit(name, SepaText::Max70));
}

void Pain008Writer::writeText(const QString& element, const QString& text)
{
    m_xml.writeTextElement(element, text);
}

void Pain008Writer::start(const QString& element)
{
    m_xml.writeStartElement(element);
}

void Pain008Writer::end()
{
    m_xml.writeEndElement();
}

qint64 Pain008Writer::sum(const Transactions& transactions)
{
    qint64 total = 0;
    for (const DirectDebitTransaction* transaction : transactions)
        total += transaction->amountCents;
    return total;
}

// Whitespace of every kind is dropped, not only the plain space, so "ab12 cd34" becomes
// "AB12CD34".
QString Pain008Writer::compact(const QString& code)
{
    // IBANs and BICs are printed in groups of four and typed in any case; the file wants
    // them in one upper-case word.
    QString result;
    for (const QChar c : code) {
        if (!c.isSpace())
            result += c.toUpper();
    }
    return result;
}
