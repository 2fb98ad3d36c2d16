/*
 * Lays a report out through generate, which marks the report busy, runs the before-print handlers,
 * has BandLayouter fill a fresh ReportDocument and then checks the data source for a read error.
 * Preview keeps the pages and hands them to the preview presenter, while saveAsPdf streams them
 * into a PDF file. The presenter is a single static shared by every report, so setPreviewPresenter
 * applies to all of them.
 */
#include "report/banded_report.h"

#include "report/band_layouter.h"
#include "report/pdf_page_stream.h"
#include "report/report_data_source.h"

namespace {
// Function-local static, made on first use; while it is empty, Preview still generates and returns
// true but shows nothing.
BandedReport::PreviewPresenter& previewPresenter()
{
    static BandedReport::PreviewPresenter presenter;
    return presenter;
}

// Clears the busy flag however the run ends.
class BusyScope
{
public:
    // The destructor clears the flag, so every early return from generate (called off or failed)
    // leaves the report Available again.
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};
} // namespace

BandedReport::BandedReport(const QString& reportName, QObject* parent) : QObject(parent)
{
    setObjectName(reportName);
}

BandedReport::~BandedReport() = default;

void BandedReport::setOrientation(QPageLayout::Orientation orientation)
{
    m_pageSettings.orientation = orientation;
}

ReportBand* BandedReport::addBand(BandKind kind, double heightMm)
{
    // operator[] makes an empty slot for a new kind; an existing band keeps its own height, so a
    // second call with another height changes nothing.
    auto& slot = m_bands[kind];
    if (!slot)
        slot = std::make_unique<ReportBand>(kind, heightMm);
    return slot.get();
}

ReportBand* BandedReport::band(BandKind kind) const
{
    const auto found = m_bands.find(kind);
    return found == m_bands.end() ? nullptr : found->second.get();
}

void BandedReport::onQuickRepBeforePrint(BeforePrint handler)
{
    m_beforePrint.push_back(std::move(handler));
}

bool BandedReport::runBeforePrint()
{
    // Every handler runs even after one has cleared proceed, and a later one may set it back; the
    // last value wins.
    bool proceed = true;
    for (const BeforePrint& handler : m_beforePrint)
        handler(proceed);
    return proceed;
}

std::shared_ptr<ReportDocument> BandedReport::generate(ReportPageSink* sink)
{
    // A call made while a run is going returns null at once instead of laying out into the same
    // report.
    if (m_busy)
        return nullptr;
    BusyScope busy(m_busy);
    // Cleared before the handlers run, so a run they call off shows no error left from an earlier
    // run.
    m_runError.clear();
    if (!runBeforePrint())
        return nullptr;
    auto document = std::make_shared<ReportDocument>(m_pageSettings);
    document->setName(documentName());
    document->setTitle(documentTitle());
    const QDateTime printTime = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    BandLayouter layouter(*this, *document, sink, printTime);
    layouter.run();
    // The layout always runs to its end; only afterwards does a read error of the source turn the
    // run into a failure, and the document is dropped.
    if (m_dataSource && !m_dataSource->readError().isEmpty()) {
        m_runError = m_dataSource->readError();
        return nullptr;
    }
    // Only a run that kept its pages replaces lastDocument; a streamed run leaves the previous
    // one.
    if (!sink)
        m_lastDocument = document;
    return document;
}

void BandedReport::setDocumentName(const QString& name, const QString& associationName)
{
    m_documentName = name.trimmed();
    m_associationName = associationName.trimmed();
}

// The report name (TQuickReport12) is the form's, which means nothing to a treasurer
// looking for the file later.
QString BandedReport::documentName() const
{
    return m_documentName.isEmpty() ? QStringLiteral("Rapport") : m_documentName;
}

QString BandedReport::documentTitle() const
{
    if (m_associationName.isEmpty())
        return documentName();
    return documentName() + QStringLiteral(" \u2013 ") + m_associationName;
}

bool BandedReport::Preview()
{
    if (!Available())
        return false;
    const std::shared_ptr<ReportDocument> document = generate();
    if (!document)
        return false;
    if (previewPresenter())
        previewPresenter()(*this, document);
    return true;
}

Result BandedReport::saveAsPdf(const QString& fileName)
{
    if (!Available())
        return Result::failure(QStringLiteral("Het rapport wordt al aangemaakt."));
    PdfPageStream stream(fileName);
    // Null covers both a call-off and a read error, which runError tells apart; the partly written
    // stream is abandoned, not finished.
    if (!generate(&stream)) {
        stream.abandon();
        return Result::failure(m_runError.isEmpty() ? QStringLiteral("Het afdrukken is afgebroken.")
                                                    : m_runError);
    }
    return stream.finish();
}

void BandedReport::presentDocument(BandedReport& report,
                                   std::shared_ptr<const ReportDocument> document)
{
    if (previewPresenter())
        previewPresenter()(report, std::move(document));
}

void BandedReport::setPreviewPresenter(PreviewPresenter presenter)
{
    previewPresenter() = std::move(presenter);
}
