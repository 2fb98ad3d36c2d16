#pragma once

#include "core/collection/collection_plan.h"
#include "core/collection/collection_run_record.h"
#include "core/collection/creditor_settings.h"
#include "core/result.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

#include <functional>

class DataModule;
class Ledger;
struct DirectDebitCollection;
struct MergeExtras;

// "Maak incassobestand" and its undoing. Making a run selects the members again inside one
// database transaction, books each of them from the income account to 211 with an open
// receivable, sets the month flags, keeps the run and its lines and the mandates' dates of
// use, and writes the pain.008 file under a temporary name before that transaction commits: a
// file that fails the schema or cannot be written rolls everything back, and a commit that
// fails removes it. Only after the commit does the file get its name (CollectionFile), and
// whatever a kill leaves in between is found and put right before the next run is made. So a
// file under a run's name exists exactly when that run is booked, and never twice.
//
// A run can be cancelled while every receivable it made is still fully open: each booking is
// taken back by a correction line (the journal keeps both), the flags of the collected months
// are cleared and the run is marked "geannuleerd".
class CollectionRun
{
public:
    static constexpr const char* Active = "actief";
    static constexpr const char* Cancelled = "geannuleerd";

    struct Request
    {
        QList<int> months;
        QDate collectionDate;
        QDate today;
        QDateTime now;
        QString associationName;
        bool CombinedGroup440 = false;
    };

    CollectionRun(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

    // Told the name of each step of make() as it is passed ("tijdelijk bestand", "geboekt",
    // "hernoemd"), so a crash test can stop the program exactly there.
    void setStepObserver(std::function<void(const char*)> observer)
    {
        m_stepObserver = std::move(observer);
    }

    // Writes the file `fileName` and books the run; `plan` (optional) receives what was done
    // and runId the new run's number.
    Result make(const Request& request, const QString& fileName, CollectionPlan* plan = nullptr,
                int* runId = nullptr);
    Result cancel(int runId, const QDate& today, bool CombinedGroup440);

    // The runs, newest first.
    static QList<CollectionRunRecord> runs(const DataModule& data);
    // The member numbers of a run's active lines.
    static QList<int> members(const DataModule& data, int runId);
    // What the pre-notification of a run fills in for each of its members.
    static MergeExtras announcement(const DataModule& data, int runId);

    // "Incasso 03-2026 Jansen, Piet", cut to the width of a description.
    static QString description(const QDate& collectionDate, const CollectionItem& item);
    // "Contributie januari, februari 2026 <vereniging>".
    static QString remittance(const CollectionPlan& plan, const CollectionItem& item,
                              const QString& creditorName);
    // The mandate id and the period: "LID12-202601-03".
    static QString endToEndId(const CollectionPlan& plan, const CollectionItem& item);
    // The file's content for a plan, with this message id.
    static DirectDebitCollection collection(const CollectionPlan& plan,
                                            const CreditorSettings& creditor,
                                            const QString& messageId, const QDateTime& now);

private:
    Result checkCreditor(const CreditorSettings& creditor) const;
    Result bookMember(const CollectionPlan& plan, const CollectionItem& item, int incomeAccount,
                      const QDate& today, int* journalNumber);
    Result setFlags(const CollectionItem& item, bool paid);
    Result storeRun(const CollectionPlan& plan, const QString& messageId, const QDateTime& now,
                    const QList<int>& journalNumbers, int* runId);
    Result keepFile(int runId, const QString& fileName, const QByteArray& document);
    Result refuseWhileUnrepaired() const;
    void reached(const char* step) const;
    Result reverseLine(int journalNumber, const QDate& today, bool CombinedGroup440);
    Result clearMonths(int memberNumber, const QList<int>& months);
    Result recomputeMandateDates(int memberNumber);

    DataModule& m_data;
    Ledger& m_ledger;
    std::function<void(const char*)> m_stepObserver;
};
