#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "core/result.h"

class BandedReport;
class Dialogs;
class Page;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;
class ReportDocument;

// The print preview of a generated report: zoom, page navigation, printer set-up and print
// from QPrintPreviewDialog, plus saving the pages as PDF, plain text, CSV or HTML. The
// dialog paints through the printer it was given, so the printer is declared first and
// destroyed last.
class ReportPreviewDialog : public QObject
{
    Q_OBJECT
public:
    enum class ExportFormat
    {
        Pdf,
        Text,
        Csv,
        Html,
    };

    // `dialogs` asks for the file name of a save and tells its failure.
    ReportPreviewDialog(std::shared_ptr<const ReportDocument> document, Dialogs& dialogs,
                        QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    QPrintPreviewDialog& dialog() const { return *m_dialog; }
    QPrinter& printer() const { return *m_printer; }
    const ReportDocument& document() const { return *m_document; }
    // Shows the preview and returns when the user closed it.
    int exec();

    // Asks for a file name and writes the pages; false when cancelled or failed (a failure
    // is shown to the user).
    bool saveAs(ExportFormat format);
    // Writes the pages to the file; false with a Dutch message when it could not be written.
    Result save(ExportFormat format, const QString& fileName) const;

    // Shows `document` of `report` in a preview window; the presenter of BandedReport.
    static void present(BandedReport& report, std::shared_ptr<const ReportDocument> document);
    // Makes present() the report engine's preview; its saves ask through `dialogs`, which
    // must outlive every preview.
    static void install(Dialogs& dialogs);
    // Previews `report`; a run that failed (a record that could not be read) is told to the
    // user over `from`. False when nothing was shown.
    static bool previewOrExplain(BandedReport& report, Page& from);

protected:
    // The dialog sizes itself to its pages when it is shown; it is fitted after that.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSaveActions();
    void fitOnScreen(QWidget* parent);

    std::shared_ptr<const ReportDocument> m_document;
    Dialogs& m_dialogs;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrintPreviewDialog> m_dialog;
};
