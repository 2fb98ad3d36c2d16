#pragma once

#include "core/result.h"
#include "report/page_settings.h"
#include "report/report_band.h"
#include "report/report_document.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class ReportDataSource;
class ReportPageSink;

// A banded report: page settings, bands and their elements, an optional data source and the
// handlers that fill it. Generating it lays out pages into a ReportDocument, which is
// painted, printed and exported elsewhere. The report's object name is its report name.
class BandedReport : public QObject
{
    Q_OBJECT
public:
    // May clear proceed to call the run off.
    using BeforePrint = std::function<void(bool& proceed)>;
    // Shows a generated document (the print preview of the program's window layer).
    using PreviewPresenter =
        std::function<void(BandedReport& report, std::shared_ptr<const ReportDocument> document)>;

    explicit BandedReport(const QString& reportName = QString(), QObject* parent = nullptr);
    ~BandedReport() override;

    const PageSettings& pageSettings() const { return m_pageSettings; }
    void setPageSettings(const PageSettings& settings) { m_pageSettings = settings; }
    void setOrientation(QPageLayout::Orientation orientation);
    // Width of the bands: the paper less the side margins.
    double bandWidth() const { return m_pageSettings.bodyRectMm().width(); }

    // The band of this kind, made with the given height when the report has none yet.
    ReportBand* addBand(BandKind kind, double heightMm);
    ReportBand* band(BandKind kind) const;

    // One shared table under its current filter and order, or none: then the detail band
    // prints once. The report does not own it.
    void setDataSource(ReportDataSource* source) { m_dataSource = source; }
    ReportDataSource* dataSource() const { return m_dataSource; }

    // Handlers run once before each run, in the order they were added.
    void onQuickRepBeforePrint(BeforePrint handler);

    // What the report is, in Dutch ("Balans 2026"), and the association it is of: the name
    // a saved copy is offered under, and with the association after it the title of the
    // PDF and of the print job. Set before or while the report runs; without one the
    // report is called "Rapport".
    void setDocumentName(const QString& name, const QString& associationName = QString());
    QString documentName() const;
    QString documentTitle() const;

    // The date and time printed by system-data elements; invalid means the moment of the run.
    void setPrintTime(const QDateTime& time) { m_printTime = time; }

    // False while the report is being generated: a print request then does nothing.
    bool Available() const { return !m_busy; }
    // Lays the report out. Pages go to the sink when one is given and are kept in the
    // returned document otherwise. Null when the report is busy or a handler called it off.
    std::shared_ptr<ReportDocument> generate(ReportPageSink* sink = nullptr);
    // Generates the report and hands it to the preview presenter; false when the report
    // was busy or the run was called off.
    bool Preview();
    std::shared_ptr<const ReportDocument> lastDocument() const { return m_lastDocument; }
    // Why the last run failed (a record that could not be read), empty when it did not fail
    // or was merely called off.
    QString runError() const { return m_runError; }
    // Generates straight into a PDF file without keeping the pages.
    Result saveAsPdf(const QString& fileName);

    static void setPreviewPresenter(PreviewPresenter presenter);
    // Hands a document composed elsewhere to the preview presenter, as `report`'s.
    static void presentDocument(BandedReport& report,
                                std::shared_ptr<const ReportDocument> document);

private:
    bool runBeforePrint();

    PageSettings m_pageSettings;
    std::map<BandKind, std::unique_ptr<ReportBand>> m_bands;
    ReportDataSource* m_dataSource = nullptr;
    std::vector<BeforePrint> m_beforePrint;
    QDateTime m_printTime;
    QString m_documentName;
    QString m_associationName;
    bool m_busy = false;
    QString m_runError;
    std::shared_ptr<const ReportDocument> m_lastDocument;
};
