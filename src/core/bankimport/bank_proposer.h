#pragma once

#include "core/bankimport/bank_entry.h"
#include "core/bankimport/bank_match_data.h"
#include "core/bankimport/bank_proposal.h"

#include <QSet>

// Proposes a booking for each line, always the same for the same books and file, in a fixed
// order: (0) a line that names one of our invoices by its RF reference or number settles it
// (a payment up to the open amount, a part included; more than is open is left to the
// treasurer) or, when the bank returns such a payment, opens it again, (a) the treasurer's
// rules, (b) a member's IBAN (settling that member's open
// receivable of the same amount), (c) one open item of the same amount whose description
// names the counterparty, (d) a credit from one of our own collection runs, (e) a returned
// collection, (f) the account the last line of the same counterparty went to. An open item
// is proposed to one line only.
class BankProposer
{
public:
    explicit BankProposer(const BankMatchData& match) : m_match(match) {}

    BankProposal propose(const BankEntry& entry);
    // The open items an earlier line was given; they are not proposed again. Receivables and
    // payables are separate tables whose row ids overlap, so each keeps its own claims.
    void claim(const BankProposal& proposal);
    void release(const BankProposal& proposal);

private:
    bool byInvoice(const BankEntry& entry, BankProposal* proposal) const;
    bool byRule(const BankEntry& entry, BankProposal* proposal) const;
    bool byMember(const BankEntry& entry, BankProposal* proposal) const;
    bool byOpenItem(const BankEntry& entry, BankProposal* proposal) const;
    bool byRun(const BankEntry& entry, BankProposal* proposal) const;
    bool byReturn(const BankEntry& entry, BankProposal* proposal) const;
    bool byHistory(const BankEntry& entry, BankProposal* proposal) const;

    const BankMatchData::Collected* returnedCollection(const BankEntry& entry) const;
    bool isFree(bool payable, qint64 rowId) const { return !claimed(payable).contains(rowId); }
    QSet<qint64>& claimed(bool payable)
    {
        return payable ? m_claimedPayables : m_claimedReceivables;
    }
    const QSet<qint64>& claimed(bool payable) const
    {
        return payable ? m_claimedPayables : m_claimedReceivables;
    }

    const BankMatchData& m_match;
    QSet<qint64> m_claimedReceivables;
    QSet<qint64> m_claimedPayables;
};
