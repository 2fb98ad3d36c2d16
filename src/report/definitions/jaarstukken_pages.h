#pragma once

#include <QString>
#include <memory>

class FreePageReport;
class QTextDocument;
class Settings;
struct BankReconciliation;

// The pages of the year's accounts that no other report prints: the cover, the notes, the
// signatures of the board and the audit committee, and the bank reconciliation.
class JaarstukkenPages
{
public:
    static constexpr const char* NotesTitle = "Toelichting";
    static constexpr const char* SignaturesTitle = "Ondertekening";
    static constexpr const char* ReconciliationTitle = "Aansluiting bankrekeningen";
    static constexpr const char* NoStatementText = "geen afschrift ingelezen";

    static std::unique_ptr<FreePageReport> cover(const Settings& settings, const QString& year);
    static std::unique_ptr<FreePageReport> notes(const Settings& settings, const QString& year,
                                                 const QTextDocument& notes);
    static std::unique_ptr<FreePageReport> signatures(const Settings& settings,
                                                      const QString& year);
    static std::unique_ptr<FreePageReport> reconciliation(const Settings& settings,
                                                          const QString& year,
                                                          const BankReconciliation& figures);
};
