#include "gui/overviews/report_preview_dialog.h"

#include <QApplication>

#include "gui/app/application_frame.h"
#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/overviews/qt_chart_drawing.h"
#include "gui/overviews/report_printing.h"
#include "report/banded_report.h"
#include "report/csv_saver.h"
#include "report/html_saver.h"
#include "report/pdf_saver.h"
#include "report/report_document.h"
#include "report/text_saver.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The report engine calls its presenter without a window, so the preview keeps the dialogs
// it was installed with.
Dialogs*& installedDialogs()
{
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

struct ExportChoice
{
    ReportPreviewDialog::ExportFormat format;
    const char* action;
    const char* filter;
    const char* suffix;
};

const ExportChoice kChoices[] = {
    {ReportPreviewDialog::ExportFormat::Pdf, "Opslaan als PDF...", "PDF-bestanden (*.pdf)", "pdf"},
    {ReportPreviewDialog::ExportFormat::Text, "Opslaan als tekst...", "Tekstbestanden (*.txt)",
     "txt"},
    {ReportPreviewDialog::ExportFormat::Csv, "Opslaan als CSV...",
     "Kommagescheiden bestanden (*.csv)", "csv"},
    {ReportPreviewDialog::ExportFormat::Html, "Opslaan als HTML...", "HTML-bestanden (*.html)",
     "html"},
};

const ExportChoice& choiceFor(ReportPreviewDialog::ExportFormat format)
{
    for (const ExportChoice& choice : kChoices)
        if (choice.format == format)
            return choice;
    return kChoices[0];
}

// A saved report goes where the user keeps documents, under the report's Dutch name.
QString proposedFile(const ReportDocument& document, const char* suffix)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(document.fileName(QLatin1String(suffix)));
}

QString withSuffix(const QString& fileName, const char* suffix)
{
    const QString ending = QLatin1Char('.') + QLatin1String(suffix);
    return fileName.endsWith(ending, Qt::CaseInsensitive) ? fileName : fileName + ending;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const ReportDocument> document,
                                         Dialogs& dialogs, QWidget* parent)
    : m_document(std::move(document)), m_dialogs(dialogs),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    ReportPrinting::setUpPrinter(*m_printer, m_document->pageSettings());
    m_printer->setDocName(m_document->title());
    m_dialog = std::make_unique<QPrintPreviewDialog>(m_printer.get(), parent);
    m_dialog->setObjectName(QStringLiteral("reportPreview"));
    m_dialog->setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    fitOnScreen(parent);
    m_dialog->installEventFilter(this);
    connect(m_dialog.get(), &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { ReportPrinting::print(*printer, *m_document); });
    addSaveActions();
}

// A page wants 900 x 1000, but the whole dialog, title bar included, stays on the screen the
// program is on, so its buttons and the bottom of the page can be reached without maximising.
void ReportPreviewDialog::fitOnScreen(QWidget* parent)
{
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        m_dialog->resize(900, 1000);
        return;
    }
    const QRect available = screen->availableGeometry();
    // The preview scrolls its pages; its tool bar and page need not set a minimum that would
    // push the dialog past a small screen's bottom.
    if (QLayout* layout = m_dialog->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_dialog->setMinimumSize(0, 0);
    // Room for the window manager's title bar and border, which the dialog's size leaves out.
    const QSize frame(16, 40);
    const QSize size = QSize(900, 1000).boundedTo(available.size() - frame);
    m_dialog->resize(size);
    m_dialog->move(available.x() + (available.width() - size.width() - frame.width()) / 2,
                   available.y());
}

bool ReportPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Its layout is made and applied as it is shown, so the fitting follows that.
    if (watched == m_dialog.get() && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] { fitOnScreen(m_dialog->parentWidget()); });
    return QObject::eventFilter(watched, event);
}

// The dialog goes first: it paints through the printer until it is gone.
ReportPreviewDialog::~ReportPreviewDialog()
{
    m_dialog.reset();
    m_printer.reset();
}

int ReportPreviewDialog::exec()
{
    return m_dialog->exec();
}

void ReportPreviewDialog::addSaveActions()
{
    QToolBar* toolBar = m_dialog->findChild<QToolBar*>();
    if (!toolBar)
        return;
    auto* menu = new QMenu(m_dialog.get());
    for (const ExportChoice& choice : kChoices) {
        QAction* action = menu->addAction(QString::fromUtf8(choice.action));
        const ExportFormat format = choice.format;
        connect(action, &QAction::triggered, this, [this, format] { saveAs(format); });
    }
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QStringLiteral("saveButton"));
    button->setText(QStringLiteral("Opslaan"));
    button->setToolTip(QStringLiteral("Pagina's opslaan als PDF, tekst, CSV of HTML"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    toolBar->addSeparator();
    toolBar->addWidget(button);
}

bool ReportPreviewDialog::saveAs(ExportFormat format)
{
    const ExportChoice& choice = choiceFor(format);
    QString fileName = m_dialogs.getSaveFileName(
        m_dialog.get(), QString::fromUtf8(choice.action).remove(QStringLiteral("...")),
        proposedFile(*m_document, choice.suffix), QString::fromUtf8(choice.filter));
    if (fileName.isEmpty())
        return false;
    fileName = withSuffix(fileName, choice.suffix);
    if (const Result saved = save(format, fileName); !saved) {
        m_dialogs.error(m_dialog.get(), saved.error);
        return false;
    }
    return true;
}

Result ReportPreviewDialog::save(ExportFormat format, const QString& fileName) const
{
    switch (format) {
    case ExportFormat::Pdf:
        return PdfSaver::save(*m_document, fileName);
    case ExportFormat::Text:
        return TextSaver::save(*m_document, fileName);
    case ExportFormat::Csv:
        return CsvSaver::save(*m_document, fileName);
    case ExportFormat::Html:
        return HtmlSaver::save(*m_document, fileName);
    }
    return Result::failure(QStringLiteral("Onbekend bestandsformaat."));
}

void ReportPreviewDialog::present(BandedReport&, std::shared_ptr<const ReportDocument> document)
{
    // Over the program's frame, the window the user pressed the button in.
    ReportPreviewDialog preview(std::move(document), *installedDialogs(),
                                QApplication::activeWindow());
    preview.exec();
}

void ReportPreviewDialog::install(Dialogs& dialogs)
{
    installedDialogs() = &dialogs;
    BandedReport::setPreviewPresenter(&ReportPreviewDialog::present);
    // What the preview shows, charts included, is what the program prints.
    QtChartDrawing::install();
}

bool ReportPreviewDialog::previewOrExplain(BandedReport& report, Page& from)
{
    if (!report.Available())
        return false;
    if (report.Preview())
        return true;
    if (!report.runError().isEmpty())
        from.dialogs().error(&from, report.runError());
    return false;
}
