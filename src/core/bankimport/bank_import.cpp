/*
 * Holds one bank file from reading to booking. take() stores the statements and the file's SHA-256
 * and rebuilds m_lines as one line per entry, each remembering its statement index; propose() must
 * then run to give every line its state, proposal and tick, and to create the proposer that
 * replaceProposal() keeps informed of choices. checks(), addsUp() and tickedRepeats() only read,
 * while book() hands the ticked lines to BankImportBooking and, on success, marks them imported.
 * Each method opens a store on Database1 afresh instead of keeping one.
 */
#include "core/bankimport/bank_import.h"

#include "core/bankimport/bank_file_reader.h"
#include "core/bankimport/bank_import_booking.h"
#include "core/bankimport/bank_proposer.h"
#include "core/data/data_module.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

BankImport::BankImport(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

BankImport::~BankImport() = default;

Result BankImport::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(path));
    // Goes to BankFileReader::readBytes rather than its readFile, so the bytes are on hand for the
    // file hash.
    return readBytes(file.readAll());
}

Result BankImport::readBytes(const QByteArray& bytes)
{
    return take(BankFileReader::readBytes(bytes), bytes);
}

Result BankImport::take(BankReadResult read, const QByteArray& bytes)
{
    // A failed or empty read leaves the previous statements, lines and hash untouched.
    if (!read.ok())
        return Result::failure(read.error);
    if (read.statements.isEmpty())
        return Result::failure(QStringLiteral("Het bestand bevat geen afschrift."));
    m_statements = std::move(read.statements);
    // The hash is over the raw file bytes, so the same download saved under another name is
    // recognised, while any changed byte makes it another file.
    m_fileHash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    m_importedBefore = BankImportStore(m_data.Database1).fileImportedAt(m_fileHash);
    m_lines.clear();
    // Lines follow statement order, then entry order; line.statement is the index into
    // m_statements that book() and BankImportBooking rely on.
    for (int s = 0; s < m_statements.size(); ++s)
        for (const BankEntry& entry : m_statements[s].entries) {
            BankImportLine line;
            line.entry = entry;
            line.statement = s;
            m_lines << line;
        }
    return Result::success();
}

QStringList BankImport::unmappedIbans() const
{
    BankImportStore store(m_data.Database1);
    QStringList ibans;
    for (const BankStatement& statement : m_statements) {
        // Normalised before lookup and deduplication, so two statements of one account, as in a
        // zip, are listed once.
        const QString iban = BankImportStore::normalisedIban(statement.ownIban);
        if (store.accountFor(iban) == 0 && !ibans.contains(iban))
            ibans << iban;
    }
    return ibans;
}

int BankImport::suggestedAccount() const
{
    return BankImportStore(m_data.Database1).firstUnlinkedAccount();
}

Result BankImport::mapIban(const QString& iban, int account)
{
    return BankImportStore(m_data.Database1).mapAccount(iban, account);
}

void BankImport::propose(const QString& associationName)
{
    // Loads the match data anew, so rules and open items are as the database holds them now; the
    // new proposer replaces any earlier one.
    m_match = BankMatchData::load(m_data, associationName);
    m_proposer = std::make_unique<BankProposer>(m_match);
    BankImportStore store(m_data.Database1);
    for (BankImportLine& line : m_lines) {
        // The order matters: an entry in another currency is NotProcessed even when its key was
        // imported before.
        if (!line.entry.processable())
            line.state = BankImportLine::State::NotProcessed;
        else if (store.lineImported(line.entry.importKey))
            line.state = BankImportLine::State::AlreadyImported;
        else
            line.state = BankImportLine::State::New;
        // Only New lines get a proposal; the others get an empty one.
        line.proposal = line.state == BankImportLine::State::New ? m_proposer->propose(line.entry)
                                                                 : BankProposal{};
        if (line.state == BankImportLine::State::AlreadyImported)
            line.proposal.reason = QStringLiteral("al geboekt");
        // A repeat is never ticked here; if the treasurer ticks one, tickedRepeats() counts it and
        // book() refuses unless that is confirmed.
        line.ticked = line.state == BankImportLine::State::New && line.proposal.isBookable();
    }
}

QList<BankImport::Check> BankImport::checks() const
{
    BankImportStore store(m_data.Database1);
    QList<Check> checks;
    for (const BankStatement& statement : m_statements) {
        Check check;
        check.iban = BankImportStore::normalisedIban(statement.ownIban);
        check.account = store.accountFor(check.iban);
        check.currency = statement.currency;
        check.balancesKnown = statement.balancesKnown;
        check.openingCents = statement.openingCents;
        check.entriesCents = statement.entriesTotalCents();
        check.closingCents = statement.closingCents;
        check.adds = statement.adds();
        check.hasPrevious = store.lastClosing(check.iban, &check.previous, m_fileHash);
        checks << check;
    }
    return checks;
}

bool BankImport::addsUp() const
{
    return std::all_of(m_statements.begin(), m_statements.end(),
                       [](const BankStatement& statement) { return statement.adds(); });
}

int BankImport::tickedRepeats() const
{
    return int(std::count_if(m_lines.begin(), m_lines.end(), [](const BankImportLine& line) {
        return line.ticked && line.state == BankImportLine::State::AlreadyImported;
    }));
}

void BankImport::replaceProposal(int line, const BankProposal& proposal)
{
    // An index out of range is ignored without notice.
    if (line < 0 || line >= m_lines.size())
        return;
    // Without an earlier propose() there is no proposer, and only the line's proposal changes.
    if (m_proposer) {
        m_proposer->release(m_lines[line].proposal);
        m_proposer->claim(proposal);
    }
    m_lines[line].proposal = proposal;
}

void BankImport::chooseAccount(int line, int account)
{
    BankProposal proposal;
    proposal.kind = BankProposal::Kind::Account;
    proposal.account = account;
    proposal.reason = QStringLiteral("eigen keuze");
    replaceProposal(line, proposal);
}

void BankImport::chooseOpenItem(int line, qint64 rowId)
{
    if (line < 0 || line >= m_lines.size())
        return;
    // The sign picks the side: a positive amount looks among the receivables and proposes 211,
    // zero or negative among the payables and 201.
    const bool in = m_lines[line].entry.amountCents > 0;
    const QList<BankMatchData::OpenItem>& items = in ? m_match.receivables : m_match.payables;
    // An unknown rowId leaves the line as it was.
    for (const BankMatchData::OpenItem& item : items) {
        if (item.rowId != rowId)
            continue;
        BankProposal proposal;
        proposal.kind =
            in ? BankProposal::Kind::SettleReceivables : BankProposal::Kind::SettlePayable;
        proposal.account = in ? 211 : 201;
        // One item with its full open amount; with a single item settle() then settles it with the
        // whole amount of the line.
        proposal.items = {{item.rowId, item.amount, item.description}};
        proposal.reason = QStringLiteral("open post \"%1\"").arg(item.description);
        replaceProposal(line, proposal);
        return;
    }
}

Result BankImport::rememberChoice(int line)
{
    if (line < 0 || line >= m_lines.size())
        return Result::failure(QStringLiteral("Kies eerst een regel."));
    const BankImportLine& chosen = m_lines[line];
    if (chosen.proposal.kind != BankProposal::Kind::Account)
        return Result::failure(QStringLiteral("Alleen een gekozen rekening kan worden onthouden, "
                                              "geen openstaande post."));
    BankImportRule rule;
    rule.counterpartyIban = chosen.entry.counterpartyIban;
    // Keyed on the counterparty's IBAN; only when the bank gave none does the trimmed name become
    // the rule.
    if (rule.counterpartyIban.isEmpty())
        rule.nameContains = chosen.entry.counterpartyName.trimmed();
    rule.account = chosen.proposal.account;
    const Result added = BankImportStore(m_data.Database1).addRule(rule);
    // The rules are reloaded so later proposals see the new rule; lines already proposed keep
    // theirs.
    if (added)
        m_match.rules = BankImportStore(m_data.Database1).rules();
    return added;
}

Result BankImport::book(const BookOptions& options)
{
    // Both checks come before anything is written; each is passed only by its confirmation flag.
    if (!addsUp() && !options.confirmedUnbalanced)
        return Result::failure(QStringLiteral("Het afschrift sluit niet: beginsaldo plus de "
                                              "regels is niet het eindsaldo. Er is niets "
                                              "geboekt."));
    if (tickedRepeats() > 0 && !options.confirmedRepeats)
        return Result::failure(QStringLiteral("Er zijn regels aangevinkt die al eerder zijn "
                                              "ingelezen. Er is niets geboekt."));
    BankImportStore store(m_data.Database1);
    QList<BankImportBooking::StatementToStore> statements;
    for (int s = 0; s < m_statements.size(); ++s) {
        const BankStatement& st = m_statements[s];
        BankImportBooking::StatementToStore item;
        item.statement = {m_fileHash,      st.ownIban,     store.accountFor(st.ownIban),
                          st.openingCents, st.openingDate, st.closingCents,
                          st.closingDate};
        // BankImportBooking stores a statement only when this is set.
        item.hasTickedLines =
            std::any_of(m_lines.begin(), m_lines.end(), [s](const BankImportLine& line) {
                return line.ticked && line.statement == s;
            });
        statements << item;
    }
    const Result booked =
        BankImportBooking(m_data, m_ledger).book(statements, m_lines, options.CombinedGroup440);
    if (!booked)
        return booked;
    // The booked lines now count as already imported and are unticked, so a second book() without
    // new ticks finds nothing ticked and fails.
    for (BankImportLine& line : m_lines)
        if (line.ticked) {
            line.state = BankImportLine::State::AlreadyImported;
            line.ticked = false;
        }
    // Refreshed so importedBefore() reports this booking.
    m_importedBefore = store.fileImportedAt(m_fileHash);
    return booked;
}
