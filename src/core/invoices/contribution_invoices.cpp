/*
 * Proposes contribution invoices for chosen months of the invoice date's year. It reads every
 * member with a mandate state and twelve month flags. A member is skipped, with one of three
 * reasons, for an active mandate, for no positive contribution amount, or when no chosen month is
 * left due. Every other member gets one draft invoice with a single line for the months due. A
 * month is due when the member's flag for it is zero and that year it was neither collected nor
 * asked by a draft or booked invoice.
 */
#include "core/invoices/contribution_invoices.h"

#include "core/collection/collection_months.h"
#include "core/collection/collection_selection.h"
#include "core/collection/mandate_store.h"
#include "core/store/database.h"
#include "core/store/statement.h"

#include <QHash>

const QString ContributionInvoices::ActiveMandate = QStringLiteral("actieve machtiging");
const QString ContributionInvoices::NoAmount = QStringLiteral("geen contributiebedrag");
const QString ContributionInvoices::NothingDue = QStringLiteral("niets verschuldigd");

namespace {

// Columns: LidNr, Naam, Voornaam, Contributie, Straat, Pcode, Plaats, Email, active mandate,
// then the twelve flags.
constexpr int FirstFlag = 9;

// The flags follow the nine fixed columns in month order, so month m sits at column FirstFlag + m
// - 1. COALESCE gives 0 to a member without a mandate row, and the sort ends on LidNr so equal
// names keep a fixed order.
QString query()
{
    return QStringLiteral("SELECT l.LidNr, l.Naam, l.Voornaam, l.Contributie, l.Straat, l.Pcode, "
                          "l.Plaats, l.Email, COALESCE(m.Actief, 0), %1 FROM leden l LEFT JOIN "
                          "machtigingen m ON m.LidNr = l.LidNr ORDER BY l.Naam COLLATE NOCASE, "
                          "l.Voornaam COLLATE NOCASE, l.LidNr")
        .arg(CollectionMonths::memberFlagColumns());
}

// The months of `year` each member was already asked for by an invoice that stands (a draft
// included, so a stopped run is not asked twice).
QHash<int, QList<int>> invoicedMonths(const Database& db, int year)
{
    // Months from all of a member's invoices are appended together; a month asked twice appears
    // twice, which the contains() checks below do not mind.
    QHash<int, QList<int>> invoiced;
    Statement st(db.handle(), QStringLiteral("SELECT LidNr, ContributieMaanden FROM facturen "
                                             "WHERE ContributieJaar = ? AND Soort = 'factuur' "
                                             "AND Status IN ('concept', 'geboekt')"));
    st.bind(1, year);
    while (st.step())
        invoiced[int(st.columnInt64(0))] << CollectionMonths::parse(st.column(1).toString());
    return invoiced;
}

// (" Jansen ", " Piet") gives "Jansen, Piet"; a blank first name gives the trimmed surname alone.
QString nameOf(const QString& surname, const QString& firstName)
{
    return firstName.trimmed().isEmpty()
               ? surname.trimmed()
               : surname.trimmed() + QStringLiteral(", ") + firstName.trimmed();
}

} // namespace

QString ContributionInvoices::lineDescription(const QList<int>& months, int year)
{
    QList<int> sorted = months;
    std::sort(sorted.begin(), sorted.end());
    // A run needs three or more months without a gap, and distinct months as propose() passes.
    // {3,4,5} gives 5 - 3 == 2, so it is written as the first name "t/m" the last. {3,5} and {3,4}
    // fail the test and are listed by name.
    const bool run = sorted.size() > 2 && sorted.last() - sorted.first() == sorted.size() - 1;
    const QString period = run ? QStringLiteral("%1 t/m %2")
                                     .arg(CollectionMonths::names({sorted.first()}),
                                          CollectionMonths::names({sorted.last()}))
                               : CollectionMonths::names(sorted);
    return QStringLiteral("Contributie %1 %2").arg(period).arg(year);
}

Result ContributionInvoices::propose(const Database& db, const QList<int>& months,
                                     const QDate& invoiceDate, const InvoiceSettings& settings,
                                     Proposal* proposal)
{
    *proposal = {};
    // Out-of-range and repeated months are dropped: {5, 0, 3, 5, 13} becomes {3, 5} after the
    // sort.
    QList<int> chosen;
    for (int month : months)
        if (month >= 1 && month <= 12 && !chosen.contains(month))
            chosen << month;
    std::sort(chosen.begin(), chosen.end());
    if (chosen.isEmpty())
        return Result::failure(QStringLiteral("Kies ten minste één maand."));
    if (!invoiceDate.isValid())
        return Result::failure(QStringLiteral("Vul een geldige factuurdatum in."));
    // Every check and the line text use the invoice date's year, not the current one.
    const int year = invoiceDate.year();
    const QHash<int, QList<int>> collected = CollectionSelection::collectedMonths(db, year);
    const QHash<int, QList<int>> invoiced = invoicedMonths(db, year);
    Statement st(db.handle(), query());
    while (st.step()) {
        const int number = int(st.columnInt64(0));
        const QString name = nameOf(st.column(1).toString(), st.column(2).toString());
        // A member with an active mandate is skipped before the amount is looked at.
        if (st.columnInt64(8) != 0) {
            proposal->skipped.append({number, name, ActiveMandate});
            continue;
        }
        // The contribution column holds text; an amount of zero or less skips the member.
        const double monthly = MandateStore::amountOf(st.column(3).toString());
        if (monthly <= 0) {
            proposal->skipped.append({number, name, NoAmount});
            continue;
        }
        // For chosen {3,4,5}, where 4 is flagged and 5 is already on a draft, only 3 is due.
        QList<int> due;
        for (int month : chosen)
            if (st.columnInt64(FirstFlag + month - 1) == 0 &&
                !collected.value(number).contains(month) && !invoiced.value(number).contains(month))
                due << month;
        if (due.isEmpty()) {
            proposal->skipped.append({number, name, NothingDue});
            continue;
        }
        Invoice invoice;
        invoice.debtor = InvoiceDebtor::member(
            number, st.column(2).toString(), st.column(1).toString(), st.column(4).toString(),
            st.column(5).toString(), st.column(6).toString(), st.column(7).toString());
        invoice.invoiceDate = invoiceDate;
        invoice.dueDate = settings.dueDate(invoiceDate);
        invoice.contributionYear = year;
        invoice.contributionMonths = due;
        // The line charges the monthly amount once per month due: 12.50 for 3 months gives 37.50.
        invoice.lines.append({lineDescription(due, year),
                              Money::fromEuros(monthly) * qint64(due.size()),
                              settings.contributionAccount, 0});
        proposal->invoices << invoice;
    }
    // A read error ends the loop early and is told as a failure, though the proposal may already
    // hold the members read before it.
    if (!st.ok() || !st.isValid())
        return Result::failure(
            QStringLiteral("De leden kunnen niet worden gelezen: %1").arg(st.error()));
    return Result::success();
}
