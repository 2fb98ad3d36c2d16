/*
 * Builds the annual accounts page: a book year box, a rich-text notes editor, and buttons to
 * preview, save as PDF, or write a folder of papers for the audit committee, optionally zipped.
 * m_notesYear records which year the editor's notes belong to, and m_notesChanged records unsaved
 * edits. The notes are saved when the year changes, before each document or folder is made, and on
 * close. They are loaded on show and after a year change. buildDocument returns null when it
 * cannot go ahead, and preview and savePdf then stop.
 */
#include "gui/overviews/jaarstukken_window.h"

#include "core/backup/folder_zip.h"
#include "core/bankimport/imported_statement_balances.h"
#include "core/data/data_module.h"
#include "gui/app/dialogs.h"

#include "core/annualaccounts/current_book_year.h"
#include "core/annualaccounts/year_notes.h"
#include "core/settings/settings.h"
#include "gui/widgets/colour_button.h"
#include "report/definitions/audit_committee_folder.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/pdf_saver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

ColourButton* actionButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new ColourButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

JaarstukkenWindow::JaarstukkenWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Jaarstukken"),
           QStringLiteral("2.9 JAARSTUKKEN"), parent)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
}

JaarstukkenWindow::~JaarstukkenWindow() = default;

QWidget* JaarstukkenWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(boldLabel(QStringLiteral("Boekjaar"), content));
    m_year = new QLineEdit(content);
    m_year->setObjectName(QStringLiteral("yearEdit"));
    m_year->setMaxLength(4);
    m_year->setFixedWidth(60);
    yearRow->addWidget(m_year);
    yearRow->addStretch(1);
    column->addLayout(yearRow);
    column->addWidget(boldLabel(QStringLiteral("Toelichting (komt op een eigen blad)"), content));
    m_notes = new QTextEdit(content);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setAcceptRichText(true);
    m_notes->setMinimumSize(520, 220);
    column->addWidget(m_notes, 1);
    // Loading fires this signal too, so loadNotes clears the flag after filling the editor.
    connect(m_notes, &QTextEdit::textChanged, this, [this] { m_notesChanged = true; });
    column->addWidget(buildButtons(content));
    connect(m_year, &QLineEdit::editingFinished, this, [this] {
        // The old notes are saved under m_notesYear first, and only then does the editor take the
        // new year's notes. The other order would overwrite the old text before it is saved.
        if (year() != m_notesYear) {
            runAction([this] { return saveNotes(); });
            loadNotes();
        }
    });
    return content;
}

QWidget* JaarstukkenWindow::buildButtons(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* previewButton = actionButton(QStringLiteral("  Voorbeeld  "), "previewButton", row);
    auto* pdfButton = actionButton(QStringLiteral("Opslaan als PDF"), "savePdfButton", row);
    auto* folderButton = actionButton(QStringLiteral("Kascommissie-map"), "auditFolderButton", row);
    for (ColourButton* button : {previewButton, pdfButton, folderButton})
        buttons->addWidget(button);
    // The committee often wants the papers in one file to pass round by e-mail.
    m_alsoZip = new QCheckBox(QStringLiteral("ook als zip-bestand"), row);
    m_alsoZip->setObjectName(QStringLiteral("auditZipCheck"));
    buttons->addWidget(m_alsoZip);
    buttons->addStretch(1);
    connect(previewButton, &QPushButton::clicked, this, &JaarstukkenWindow::preview);
    connect(pdfButton, &QPushButton::clicked, this, &JaarstukkenWindow::savePdf);
    connect(folderButton, &QPushButton::clicked, this, &JaarstukkenWindow::writeAuditFolder);
    return row;
}

QString JaarstukkenWindow::year() const
{
    // Surrounding spaces are dropped, so " 2023 " and "2023" are the same year.
    return m_year->text().trimmed();
}

void JaarstukkenWindow::loadNotes()
{
    // The year is recorded before loading, so even after a failed load the editor belongs to the
    // new year.
    m_notesYear = year();
    const Result loaded =
        YearNotes::load(m_settings.DataDirectory(), m_notesYear, *m_notes->document());
    m_notesChanged = false;
    if (!loaded)
        reportFailure(loaded.error);
}

Result JaarstukkenWindow::saveNotes()
{
    // Nothing is written while no year is known or nothing changed since the last load or save.
    if (m_notesYear.isEmpty() || !m_notesChanged)
        return Result::success();
    if (const Result saved =
            YearNotes::save(m_settings.DataDirectory(), m_notesYear, *m_notes->document());
        !saved)
        return saved;
    // The flag is cleared only after a successful save, so a failed save is tried again at the
    // next occasion.
    m_notesChanged = false;
    return Result::success();
}

std::shared_ptr<ReportDocument> JaarstukkenWindow::buildDocument()
{
    std::shared_ptr<ReportDocument> document;
    // document stays null when the year is empty or the notes fail to save. In those cases no
    // document is built.
    runAction([this, &document] {
        if (year().isEmpty())
            return Result::failure(QStringLiteral("Vul eerst het boekjaar in."));
        if (Result saved = saveNotes(); !saved)
            return saved;
        Result built;
        JaarstukkenDocument jaarstukken(m_data, m_settings);
        document = jaarstukken.build(year(), *m_notes->document(), &built);
        // Complete without last year's column; the treasurer hears why it is missing.
        if (built && !jaarstukken.comparisonNote().isEmpty())
            dialogs().information(this, jaarstukken.comparisonNote());
        return built;
    });
    return document;
}

void JaarstukkenWindow::preview()
{
    // A null document means runAction already told what went wrong.
    if (const auto document = buildDocument())
        BandedReport::presentDocument(m_previewOwner, document);
}

void JaarstukkenWindow::savePdf()
{
    const auto document = buildDocument();
    if (!document)
        return;
    // The suggested path lies in the data directory under the document's own file name with a pdf
    // extension.
    const QString fileName = dialogs().getSaveFileName(
        this, QStringLiteral("Jaarstukken opslaan als PDF"),
        QDir(m_settings.DataDirectory()).filePath(document->fileName(QStringLiteral("pdf"))),
        QStringLiteral("PDF-bestanden (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    const Result result = runAction([&] { return PdfSaver::save(*document, fileName); });
    if (result)
        showProcessedNotice();
}

// Beside the folder, not in it: a second run into the same folder would otherwise pack the
// previous zip as well.
QString JaarstukkenWindow::auditZipFile(const QString& folder) const
{
    const QDir dir(folder);
    // The zip goes into the parent of the folder: for folder /data/papers and year 2023 it becomes
    // /data/Kascommissie papers 2023.zip.
    return QDir(QFileInfo(dir.absolutePath()).absolutePath())
        .filePath(QStringLiteral("Kascommissie %1 %2.zip").arg(dir.dirName(), year()));
}

void JaarstukkenWindow::writeAuditFolder()
{
    // The year is checked before the folder dialog, so the treasurer is not asked for a folder
    // that cannot be used.
    if (year().isEmpty()) {
        reportFailure(QStringLiteral("Vul eerst het boekjaar in."));
        return;
    }
    const QString folder = dialogs().getExistingDirectory(
        this, QStringLiteral("Map voor de kascommissie kiezen"), m_settings.DataDirectory());
    if (folder.isEmpty())
        return;
    const ImportedStatementBalances imported(m_data.Database1);
    // Statement balances handed to the page through m_statements are used when set. Otherwise they
    // are read from the imported statements in Database1.
    AuditCommitteeFolder papers(m_data, m_settings, m_statements ? *m_statements : imported);
    const Result result = runAction([&] {
        if (Result saved = saveNotes(); !saved)
            return saved;
        if (Result written = papers.write(folder, year(), *m_notes->document()); !written)
            return written;
        // The zip packs exactly the files this run wrote, as listed by papers.written().
        return m_alsoZip->isChecked()
                   ? FolderZip::write(folder, papers.written(), auditZipFile(folder))
                   : Result::success();
    });
    if (!result)
        return;
    // The message lists each written file on its own line, with the folder in the platform's
    // separators.
    QString told =
        QStringLiteral("In de map %1 staan nu:\n%2")
            .arg(QDir::toNativeSeparators(folder), papers.written().join(QLatin1Char('\n')));
    if (m_alsoZip->isChecked())
        told += QStringLiteral("\n\nDezelfde stukken staan samen in %1.")
                    .arg(QDir::toNativeSeparators(auditZipFile(folder)));
    dialogs().information(this, told);
}

void JaarstukkenWindow::onShow()
{
    refreshTitle();
    // An empty year box is filled with the current book year, derived from today and the
    // configured start month of the book year.
    if (year().isEmpty())
        m_year->setText(QString::number(
            CurrentBookYear::of(QDate::currentDate(), m_settings.options().BookYearStartMonth)));
    // Coming back from the manual keeps what was typed and not yet saved.
    if (m_notesYear != year() || !m_notesChanged)
        loadNotes();
}

void JaarstukkenWindow::onClose()
{
    // Closing saves unsaved notes; a failure is reported through runAction.
    runAction([this] { return saveNotes(); });
}
