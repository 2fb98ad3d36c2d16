#pragma once

#include "core/mail/merge_extras.h"

#include "report/banded_report.h"
#include "report/table_data_source.h"

#include <QTextDocument>
#include <memory>

class MergeTemplate;
class ReportImage;
class ReportLabel;
class ReportRichText;
class Settings;
class Table;

// The standard letter, once per member of the members table as the mailing window's filter
// leaves it, each on its own page under the logo header, which also names the association as
// a letterhead does. The letter is the editor's text as it was saved to the working copy
// ("tempprint.hlp") when "Afdrukken" was chosen; it is read once per run and each page
// merges its member into a fresh copy, so the template itself never changes. A logo that
// cannot be read prints no logo. With no member the run gives one page with the header.
class LetterReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickrepbrief";
    static constexpr const char* WorkingCopy = "tempprint.hlp";

    LetterReport(Table& members, const Settings& settings, QObject* parent = nullptr);
    ~LetterReport() override;

    ReportImage* leftLogo() const { return m_leftLogo; }
    ReportImage* rightLogo() const { return m_rightLogo; }
    // The merged text of each letter of the last run, in print order.
    const QStringList& printedLetters() const { return m_printed; }
    // The values a collection or arrears run hands the mailing for its members, as the e-mail
    // gets them; the letters printed next are merged with them.
    void setExtras(const MergeExtras& extras);

private:
    void QuickRepBeforePrint(bool& proceed);
    void DetailBand1BeforePrint();

    const Settings& m_settings;
    MergeExtras m_extras;
    TableDataSource m_source;
    QTextDocument m_template;
    std::unique_ptr<MergeTemplate> m_merge;
    ReportImage* m_leftLogo = nullptr;
    ReportImage* m_rightLogo = nullptr;
    ReportLabel* m_letterhead = nullptr;
    ReportRichText* m_letter = nullptr;
    QStringList m_printed;
};
