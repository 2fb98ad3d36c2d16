#pragma once

#include "core/bankimport/bank_import_line.h"
#include "core/bankimport/bank_import_store.h"
#include "core/bankimport/bank_match_data.h"
#include "core/bankimport/bank_read_result.h"
#include "core/bankimport/bank_statement.h"
#include "core/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class BankProposer;
class DataModule;
class Ledger;

// One bank file on its way into the books: read, its IBANs tied to bank accounts, each line
// given a state and a proposal, checked, and booked. Nothing is written before book(), except
// the IBAN mapping and the rules the treasurer asks to keep.
class BankImport
{
public:
    // The statement check shown above the lines.
    struct Check
    {
        QString iban;
        int account = 0;
        // The statement's own currency: its balances are in it.
        QString currency = QStringLiteral("EUR");
        bool balancesKnown = false;
        qint64 openingCents = 0;
        qint64 entriesCents = 0;
        qint64 closingCents = 0;
        bool adds = true;
        bool hasPrevious = false;
        BankClosingBalance previous;
        // The opening is not where the last statement of this IBAN closed: a gap or an overlap.
        bool differsFromPrevious() const
        {
            return hasPrevious && balancesKnown && previous.cents != openingCents;
        }
    };

    struct BookOptions
    {
        bool CombinedGroup440 = false;
        bool confirmedUnbalanced = false; // the treasurer books a statement that does not add up
        bool confirmedRepeats = false;    // and lines that were booked before
    };

    BankImport(DataModule& data, Ledger& ledger);
    ~BankImport();

    Result readFile(const QString& path);
    Result readBytes(const QByteArray& bytes);

    const QList<BankStatement>& statements() const { return m_statements; }
    QList<BankImportLine>& lines() { return m_lines; }
    const QList<BankImportLine>& lines() const { return m_lines; }
    const BankMatchData& match() const { return m_match; }

    // When this very file was booked before; invalid when it was not.
    QDateTime importedBefore() const { return m_importedBefore; }
    // IBANs of the file that are not tied to a bank account yet.
    QStringList unmappedIbans() const;
    // The bank account to propose for an IBAN not linked yet: the first one free.
    int suggestedAccount() const;
    Result mapIban(const QString& iban, int account);

    // States, proposals and ticks of every line. New lines with a proposal are ticked.
    void propose(const QString& associationName);
    QList<Check> checks() const;
    bool addsUp() const;
    int tickedRepeats() const;

    void chooseAccount(int line, int account);
    void chooseOpenItem(int line, qint64 rowId);
    // Keeps the line's account as a rule for its counterparty.
    Result rememberChoice(int line);

    Result book(const BookOptions& options);

private:
    Result take(BankReadResult read, const QByteArray& bytes);
    void replaceProposal(int line, const BankProposal& proposal);

    DataModule& m_data;
    Ledger& m_ledger;
    QString m_fileHash;
    QDateTime m_importedBefore;
    QList<BankStatement> m_statements;
    QList<BankImportLine> m_lines;
    BankMatchData m_match;
    std::unique_ptr<BankProposer> m_proposer;
};
