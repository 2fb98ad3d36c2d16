#pragma once

#include "gui/app/page.h"
#include "report/banded_report.h"

#include <memory>

class ColourButton;
class QCheckBox;
class QLineEdit;
class QTextEdit;
class ReportDocument;
class StatementBalanceSource;

// "Jaarstukken": the year's accounts for the members' meeting as one PDF, with free notes
// kept per year, and the folder of papers for the audit committee.
class JaarstukkenWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormJaarstukken";

    explicit JaarstukkenWindow(PageContext& context, QWidget* parent = nullptr);
    ~JaarstukkenWindow() override;

    // Where the reconciliation finds the banks' closing balances; none until set.
    void setStatementBalances(const StatementBalanceSource* source) { m_statements = source; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildContent();
    QWidget* buildButtons(QWidget* parent);
    QString year() const;
    void loadNotes();
    Result saveNotes();
    std::shared_ptr<ReportDocument> buildDocument();
    void preview();
    void savePdf();
    void writeAuditFolder();
    QString auditZipFile(const QString& folder) const;

    QLineEdit* m_year = nullptr;
    QTextEdit* m_notes = nullptr;
    QString m_notesYear;
    bool m_notesChanged = false;
    const StatementBalanceSource* m_statements = nullptr;
    QCheckBox* m_alsoZip = nullptr;
    // Carries the preview of the composed document.
    BandedReport m_previewOwner{QStringLiteral("TQuickReportJaarstukken")};
};
