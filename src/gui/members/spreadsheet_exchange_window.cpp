/*
 * Exchanges the members table with a workbook file. Koppelen reads the chosen sheet once to check
 * it and to fill the end row, and then keeps only the file name. Import and update read the file
 * again in prepareRun, run a MemberSheetImport over the row range with an optional progress
 * dialog, show the updated and added counts, and disconnect on success. Export writes all members
 * to a new file and needs no connection. m_fileName is the only connection state: showConnection
 * uses it to set the status text and to show or hide the connected-only widgets.
 */
#include "gui/members/spreadsheet_exchange_window.h"

#include "core/data/data_module.h"
#include "core/members/spreadsheet/member_sheet_export.h"
#include "core/members/spreadsheet/member_sheet_layout.h"
#include "core/members/spreadsheet/member_workbook.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "gui/app/dialogs.h"
#include "gui/members/member_grid.h"
#include "gui/widgets/colour_button.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// Runs this long show their progress; shorter ones are over before a dialog could be read.
constexpr int kRowsWorthProgress = 300;
// Face colours the update button takes under the mouse: red when no match field is chosen, green
// when one is.
const QColor kNoMatchFieldHover(235, 80, 80);
const QColor kMatchFieldHover(170, 235, 170);
const QColor kMatchFieldPanel(255, 210, 210); // the light red the instructions speak of
// The button id of the member number among the match fields; KM1 ... KM10 are 1 ... 10.
constexpr int kNumberMatch = 11;

// Index i becomes button id i + 1, which matchField turns into KMi+1. Opmerk1 is KM1 and Kenmerk1
// is KM4.
const char* const kMatchCaptions[] = {"Opmerk1",  "Opmerk2",  "Opmerk3",  "Kenmerk1", "Kenmerk2",
                                      "Kenmerk3", "Kenmerk4", "Kenmerk5", "Kenmerk6", "Kenmerk7"};

// Window title of every confirmation question in this window.
QString question()
{
    return QStringLiteral("Bevestiging");
}
} // namespace

SpreadsheetExchangeWindow::SpreadsheetExchangeWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Import en Export Excel"),
           QString(), parent),
      m_members(context.data.ledentabel)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The grid shows the same fields, in the same order, that the sheet layout uses for columns.
    m_grid = new MemberGrid(m_members, MemberSheetLayout::fields(), content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setMinimumHeight(150);
    column->addWidget(m_grid, 1);
    auto* panels = new QHBoxLayout;
    panels->addWidget(buildOptionsPanel(), 0, Qt::AlignTop);
    panels->addWidget(buildMatchFieldPanel(), 0, Qt::AlignTop);
    panels->addWidget(buildInstructionPanel(), 1);
    column->addLayout(panels);
    // The frame is built with the bottom row's lastNumber and help parts switched off.
    BottomRow bottom;
    bottom.lastNumber = false;
    bottom.help = false;
    buildFrame(content, bottom);
    // m_fileName is still empty here, so the status reads NIET VERBONDEN and the connected-only
    // widgets start hidden.
    showConnection();
}

// ColourButton derives from QPushButton, as the clicked connections below rely on; the object name
// is the only extra setting.
ColourButton* SpreadsheetExchangeWindow::addButton(const char* objectName, const QString& caption,
                                                   QWidget* parent)
{
    auto* button = new ColourButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QWidget* SpreadsheetExchangeWindow::buildOptionsPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Excel opties"), this);
    panel->setObjectName(QStringLiteral("optionsPanel"));
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(4);

    m_status = boldLabel(QString::fromLatin1(NotConnected), panel);
    m_status->setObjectName(QStringLiteral("connectionStatus"));
    grid->addWidget(m_status, 0, 0, 1, 3);

    auto* sheets = new QGroupBox(QStringLiteral("Excelblad"), panel);
    sheets->setObjectName(QStringLiteral("RadioGroup1"));
    auto* sheetRow = new QHBoxLayout(sheets);
    sheetRow->setSpacing(4);
    m_sheets = new QButtonGroup(this);
    // Button ids equal the sheet numbers 1 to 9, and sheet 1 starts checked, so sheetNumber has an
    // id to read from the first use on.
    for (int number = 1; number <= 9; ++number) {
        auto* option = new QRadioButton(QString::number(number), sheets);
        option->setObjectName(QStringLiteral("sheet%1").arg(number));
        option->setChecked(number == 1);
        m_sheets->addButton(option, number);
        sheetRow->addWidget(option);
    }
    grid->addWidget(sheets, 1, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Start Rij"), panel), 2, 0);
    // Row 1 holds the column headings, so the default start is the first data row, 2.
    m_startRow = new QLineEdit(QStringLiteral("2"), panel);
    m_startRow->setObjectName(QStringLiteral("Edit1"));
    m_startRow->setMaximumWidth(90);
    grid->addWidget(m_startRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Eind Rij"), panel), 3, 0);
    // Left empty until a connection fills it with the sheet's last used row.
    m_endRow = new QLineEdit(panel);
    m_endRow->setObjectName(QStringLiteral("Edit2"));
    m_endRow->setMaximumWidth(90);
    grid->addWidget(m_endRow, 3, 1);

    ColourButton* connectButton =
        addButton("SRColorButton5", QStringLiteral("Koppelen Excel"), panel);
    connect(connectButton, &QPushButton::clicked, this, [this] { SRColorButton5Click(); });
    grid->addWidget(connectButton, 4, 0, 1, 2);
    ColourButton* disconnectButton =
        addButton("SRColorButton8", QStringLiteral("Ontkoppel Excel"), panel);
    connect(disconnectButton, &QPushButton::clicked, this, [this] { SRColorButton8Click(); });
    grid->addWidget(disconnectButton, 5, 0, 1, 2);
    ColourButton* importButton =
        addButton("SRColorButton7", QStringLiteral("Import Exceldata"), panel);
    connect(importButton, &QPushButton::clicked, this, [this] { SRColorButton7Click(); });
    grid->addWidget(importButton, 6, 0, 1, 2);
    m_update = addButton("LbSpeedButton2", QStringLiteral("Update Exceldata"), panel);
    // The window filters the button's enter and leave events, in eventFilter, to colour it by
    // whether a match field is chosen.
    m_update->installEventFilter(this);
    connect(m_update, &QPushButton::clicked, this, [this] { LbSpeedButton2Click(); });
    grid->addWidget(m_update, 7, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("Geef aan naar welk\nkenmerk veld er\ngekeken moet "
                                           "worden !!"),
                            panel);
    note->setObjectName(QStringLiteral("updateNote"));
    // The note spans rows 7 and 8 of column 2, next to the update and export buttons.
    grid->addWidget(note, 7, 2, 2, 1, Qt::AlignTop);
    ColourButton* exportButton =
        addButton("LbSpeedButton1", QStringLiteral("Export Ledendata"), panel);
    connect(exportButton, &QPushButton::clicked, this, [this] { LbSpeedButton1Click(); });
    grid->addWidget(exportButton, 8, 0, 1, 2);
    // Export writes a new file of its own choosing, so it needs no connected workbook.
    m_connectedOnly = {disconnectButton, importButton, m_update, note};

    grid->addWidget(new QLabel(QStringLiteral("Records bijgewerkt:"), panel), 9, 0);
    m_updated = boldLabel(QStringLiteral("0"), panel);
    m_updated->setObjectName(QStringLiteral("updatedCount"));
    grid->addWidget(m_updated, 9, 1);
    grid->addWidget(new QLabel(QStringLiteral("Records toegevoegd:"), panel), 10, 0);
    m_added = boldLabel(QStringLiteral("0"), panel);
    m_added->setObjectName(QStringLiteral("addedCount"));
    grid->addWidget(m_added, 10, 1);
    return panel;
}

QWidget* SpreadsheetExchangeWindow::buildMatchFieldPanel()
{
    auto* panel = new QGroupBox(
        QStringLiteral("Kijken naar het kenmerk om het juiste record te kiezen "), this);
    panel->setObjectName(QStringLiteral("RadioGroup2"));
    panel->setAutoFillBackground(true);
    // The panel fills its own background, so it is drawn in the light red that the instructions
    // point to.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kMatchFieldPanel);
    panel->setPalette(palette);
    auto* grid = new QGridLayout(panel);
    m_matchFields = new QButtonGroup(this);
    const QStringList fields = MemberSheetLayout::fields();
    constexpr int rowsPerColumn = 4;
    // Four options to a column: i = 0–3 fill column 0, 4–7 column 1 and 8–9 column 2.
    for (int i = 0; i < 10; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kMatchCaptions[i]), panel);
        option->setObjectName(QStringLiteral("match") + QString::fromLatin1(kMatchCaptions[i]));
        m_matchFields->addButton(option, i + 1); // KM1 ... KM10
        grid->addWidget(option, i % rowsPerColumn, i / rowsPerColumn);
    }
    // The member number finds a member even after a change of name.
    auto* number = new QRadioButton(QString::fromLatin1(MemberSheetLayout::NumberHeader), panel);
    number->setObjectName(QStringLiteral("matchLidNr"));
    number->setToolTip(QStringLiteral("Zoekt elk lid op zijn lidnummer in de kolom \"LidNr\"; "
                                      "rijen zonder bekend lidnummer worden overgeslagen"));
    m_matchFields->addButton(number, kNumberMatch);
    // 10 % 4 = 2 and 10 / 4 = 2, so the member number option sits in row 2 of column 2, under
    // Kenmerk7.
    grid->addWidget(number, 10 % rowsPerColumn, 10 / rowsPerColumn);
    return panel;
}

QStringList SpreadsheetExchangeWindow::instructionLines()
{
    // Each string is one line of the instruction text, and the empty strings become blank lines
    // once buildInstructionPanel joins them with newlines.
    return {
        QStringLiteral("KOPPELEN:"),
        QString(),
        QStringLiteral("Voordat er gegevens van of naar een Excelblad gelezen/geschreven kunnen "
                       "worden"),
        QStringLiteral("moet Fondirex met het aangegeven blad verbonden worden."),
        QStringLiteral("De knop koppelen zorgt voor het verbinden."),
        QStringLiteral("Via de keuze rondjes kan een (ander) blad worden gekoppeld."),
        QStringLiteral("Blad 1 is het meest linkse blad enz. (het maakt dus niet uit hoe het blad "
                       "heet)."),
        QString(),
        QStringLiteral("Fondirex probeert van Excel info te krijgen wat de laatste rij is."),
        QStringLiteral("Dit wordt in het veldje Eind Rij gezet."),
        QStringLiteral("Controleer altijd zelf even of dit correct is."),
        QStringLiteral("Pas het aan wanneer het anders is."),
        QString(),
        QStringLiteral("ONTKOPPELEN:"),
        QString(),
        QStringLiteral("Hiermee wordt de verbinding met Excel beeindigd."),
        QStringLiteral("Na het inlezen of wegschrijven van data wordt de verbinding automatisch "
                       "verbroken."),
        QString(),
        QStringLiteral("IMPORT"),
        QString(),
        QStringLiteral("Voordat Excelgegevens ingelezen kunnen worden moeten de kolommen met"),
        QStringLiteral("een juiste kolomtekst gemaakt worden."),
        QStringLiteral("Fondirex kijkt naar de kolomtekst (EERSTE RIJ) waar de gegevens "
                       "uiteindelijk in"),
        QStringLiteral("de ledentabel geplaatst moeten worden."),
        QStringLiteral("Om geen vergissingen te maken in de tekst DOE eerst EEN EXPORT van de"),
        QStringLiteral("ledendata."),
        QStringLiteral("Zelfs wanneer er nog niets is ingevuld."),
        QStringLiteral("Fondirex zorgt ervoor dat de kolomnamen correct zijn."),
        QStringLiteral(
            "Nadien heb je dan een goed blad die je voor je eigen invoer kan gebruiken."),
        QStringLiteral("De eerste 22 kolommen worden gebruikt door Fondirex."),
        QString(),
        QStringLiteral("Belangrijk:"),
        QStringLiteral("Data uit het Excelblad wordt altijd toegevoegd. Er wordt NIET gekeken of "
                       "een record"),
        QStringLiteral("reeds bestaat."),
        QStringLiteral("Hierdoor is het dus mogelijk gelijke namen te krijgen, wat je wellicht "
                       "niet wilt."),
        QStringLiteral("Dus let hier zelf goed op!"),
        QString(),
        QStringLiteral("Het is mogelijk vanuit de Excelsheet de ledentabel te updaten,"),
        QStringLiteral("Vereist is dat er een veld met een unieke inhoud is."),
        QStringLiteral("De velden die hiervoor geschikt zijn staan in het lichtrode vlak "
                       "aangegeven."),
        QStringLiteral("Het is dus zaak om bijvoorbeeld hier een lidnummer o.i.d. in te vullen."),
        QStringLiteral("Bij het teruglezen kijkt het programma of de naam gelijk is en de inhoud "
                       "van het"),
        QStringLiteral("geselecteerde veld gelijk is aan dat wat er in de Excelsheet staat."),
        QStringLiteral("Alleen dan wordt het betreffende record aangepast."),
        QString(),
        QStringLiteral("Bestaat de naam (nog) NIET dan wordt de Excelregel toegevoegd."),
        QStringLiteral("LEGE regels (waar geen naam is ingevuld) worden NIET meegenomen."),
        QString(),
        QStringLiteral("Wanneer het kenmerkveld in de ledentabel uniek gevuld is kan de optie"),
        QStringLiteral("Update worden gebruikt."),
        QString(),
        QStringLiteral("EXPORT:"),
        QString(),
        QStringLiteral("Alle data van de leden wordt naar het gekoppelde Excelblad geexporteerd."),
    };
}

QWidget* SpreadsheetExchangeWindow::buildInstructionPanel()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        boldLabel(QStringLiteral("Hoe gebruik je de Im- en Export van en naar Excel"), panel));
    QLabel* formats = boldLabel(QStringLiteral("FONDIREX LEEST EN SCHRIJFT WERKMAPPEN VAN HET TYPE "
                                               ".XLSX, .ODS EN .CSV !"),
                                panel);
    formats->setObjectName(QStringLiteral("formatsLine"));
    column->addWidget(formats);
    auto* text = new QPlainTextEdit(panel);
    text->setObjectName(QStringLiteral("Memo1"));
    text->setReadOnly(true);
    // The joined lines are shown read-only, so the text can be scrolled and selected but not
    // changed.
    text->setPlainText(instructionLines().join(QLatin1Char('\n')));
    text->setMinimumWidth(300);
    column->addWidget(text, 1);
    return panel;
}

bool SpreadsheetExchangeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Under the mouse the update button tells whether it can work: red without a match field.
    if (watched == m_update && event->type() == QEvent::Enter)
        m_update->setFaceColour(matchField().isEmpty() ? kNoMatchFieldHover : kMatchFieldHover);
    else if (watched == m_update && event->type() == QEvent::Leave)
        m_update->setFaceColour(ColourButton().faceColour());
    // The event is always passed on, so the button still gets its enter and leave handling.
    return Page::eventFilter(watched, event);
}

void SpreadsheetExchangeWindow::onShow()
{
    refreshTitle();
    // Captions are set on every show, so changes made elsewhere to the free fields' captions
    // appear in the headings.
    m_grid->setCaptions(m_settings.memberCaptions());
    // The table may have moved while the window was hidden, so the grid selects its current record
    // again.
    m_grid->followTable();
}

void SpreadsheetExchangeWindow::onClose()
{
    // Closing always drops the connection, so a later show starts as NIET VERBONDEN.
    disconnectWorkbook();
}

int SpreadsheetExchangeWindow::sheetNumber() const
{
    // checkedId is -1 when no option is checked, and max turns that into sheet 1.
    return std::max(1, m_sheets->checkedId());
}

QString SpreadsheetExchangeWindow::matchField() const
{
    // -1 when no option is checked, which gives the empty string that stops an update. Ids 1–10
    // give KM1–KM10, and 11 gives the member number header.
    const int id = m_matchFields->checkedId();
    if (id == kNumberMatch)
        return QString::fromLatin1(MemberSheetLayout::NumberHeader);
    return id > 0 ? QStringLiteral("KM%1").arg(id) : QString();
}

void SpreadsheetExchangeWindow::showConnection()
{
    // The status shows only the file name, for example leden.xlsx for a file in any folder.
    m_status->setText(isConnected() ? QFileInfo(m_fileName).fileName()
                                    : QString::fromLatin1(NotConnected));
    // Each of the disconnect, import and update buttons and the note is shown only while
    // connected.
    for (QWidget* widget : std::as_const(m_connectedOnly))
        widget->setVisible(isConnected());
}

void SpreadsheetExchangeWindow::disconnectWorkbook()
{
    // Clearing the name is the whole disconnect: no file stays open between runs.
    m_fileName.clear();
    showConnection();
}

void SpreadsheetExchangeWindow::showCounts(const MemberSheetImport::Counts& counts)
{
    m_updated->setText(QString::number(counts.updated));
    m_added->setText(QString::number(counts.added));
}

void SpreadsheetExchangeWindow::SRColorButton5Click()
{
    // The dialog opens in the connected file's folder, or in the home folder when nothing is
    // connected.
    const QString folder = isConnected() ? QFileInfo(m_fileName).absolutePath() : QDir::homePath();
    const QString fileName = dialogs().getOpenFileName(this, QStringLiteral("Werkmap koppelen"),
                                                       folder, MemberWorkbook::openFilter());
    if (fileName.isEmpty())
        return; // cancelled: nothing is read, the connection stays as it was
    MemberSheet sheet;
    // A file that cannot be read as the chosen sheet stops here, before m_fileName changes, so an
    // earlier connection stays in force.
    if (!runAction([&] { return MemberWorkbook::read(fileName, sheetNumber(), sheet); }))
        return;
    // The connection becomes this file only after the read succeeded.
    m_fileName = fileName;
    // An empty sheet still has its first row, as a spreadsheet program's last cell is A1.
    m_endRow->setText(QString::number(std::max(1, sheet.lastUsedRow())));
    showConnection();
}

void SpreadsheetExchangeWindow::SRColorButton8Click()
{
    disconnectWorkbook();
}

bool SpreadsheetExchangeWindow::prepareRun(MemberSheet& sheet, SheetRowRange& rows)
{
    // Both fields are parsed before the file is touched. If the range does not parse, nothing is
    // read.
    if (!runAction([&] { return SheetRowRange::read(m_startRow->text(), m_endRow->text(), rows); }))
        return false;
    bool ok = false;
    // Text that does not parse counts as 0. A start below FirstDataRow, in absolute value, is
    // replaced by the start the range actually uses, so the field shows what was read.
    if (std::llabs(m_startRow->text().trimmed().toLongLong(&ok)) < SheetRowRange::FirstDataRow)
        m_startRow->setText(QString::number(rows.start));
    // The file is read again: the treasurer may have saved changes since connecting.
    return bool(runAction([&] { return MemberWorkbook::read(m_fileName, sheetNumber(), sheet); }));
}

Result
SpreadsheetExchangeWindow::runWithProgress(const MemberSheet& sheet, const SheetRowRange& rows,
                                           const std::function<Result(MemberSheetImport&)>& run)
{
    // Changes go through the context's change record together with the members table.
    MemberSheetImport import(m_members, context().changes);
    const int total = MemberSheetImport::rowsToRead(sheet, rows);
    std::unique_ptr<QProgressDialog> progress;
    // Only runs of more than 300 rows get a dialog. At 300 rows or fewer, progress stays null and
    // the callback only updates the counts.
    if (total > kRowsWorthProgress) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Rijen van het Excelblad "
                                                                    "verwerken..."),
                                                     QStringLiteral("Afbreken"), 0, total, this);
        progress->setWindowTitle(QStringLiteral("Import en Export Excel"));
        // The dialog is window-modal and shown at once, since a minimum duration of 0 means no
        // delay before it appears.
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    import.setProgress([&](const MemberSheetImport::Counts& counts, int done, int) {
        showCounts(counts);
    if (!progress)
        return true;
    progress->setValue(done);
    // Processing events lets the dialog repaint and register a press on Afbreken. Returning false
    // asks the import to stop.
    QApplication::processEvents();
    return !progress->wasCanceled();
});
// Each of the run's lambdas in this window captures the sheet and rows by reference, which stay
// valid because they outlive this call.
const Result result = runAction([&] { return run(import); });
// The dialog is closed before the final counts and any message, so it does not sit above them.
progress.reset();
showCounts(import.counts());
// Rows that matched no member are reported only after a run that succeeded, and only when there is
// a message to show.
if (const QString unmatched = MemberSheetImport::unmatchedMessage(import.counts());
    result && !unmatched.isEmpty())
    dialogs().information(this, unmatched, QStringLiteral("Import en Export Excel"));
// Import and update can add or change records, so the grid selects the table's current record
// again.
m_grid->followTable();
return result;
}

void SpreadsheetExchangeWindow::SRColorButton7Click()
{
    // Declining returns with the connection kept.
    if (!dialogs().question(this, QStringLiteral("Importeren van het Excelblad. Ok?"), question()))
        return;
    // The added label is reset before the run; the running counts then overwrite both labels.
    m_added->setText(QStringLiteral("0"));
    MemberSheet sheet;
    SheetRowRange rows;
    if (!prepareRun(sheet, rows))
        return;
    const Result result = runWithProgress(
        sheet, rows, [&](MemberSheetImport& import) { return import.importRows(sheet, rows); });
    // After a successful import the connection ends, so importing the same rows again needs a new
    // Koppelen. A failed run keeps it for another try.
    if (result)
        disconnectWorkbook();
}

void SpreadsheetExchangeWindow::LbSpeedButton2Click()
{
    const QString field = matchField();
    // Without a chosen match field the button does nothing; the red hover colour marks this case.
    if (field.isEmpty())
        return;
    if (!dialogs().question(this, QStringLiteral("Updaten vanaf van het Excelblad. Ok?"),
                            question())) {
        // Declining the update, unlike declining an import, also ends the connection.
        disconnectWorkbook();
        return;
    }
    // A default Counts sets both labels before the run starts.
    showCounts({});
    MemberSheet sheet;
    SheetRowRange rows;
    if (!prepareRun(sheet, rows))
        return;
    const Result result = runWithProgress(sheet, rows, [&](MemberSheetImport& import) {
        // Rows are matched on name together with the chosen field, for example KM4 for Kenmerk1 or
        // the member number header for LidNr.
        return import.updateRows(sheet, rows, field);
    });
    if (result)
        disconnectWorkbook();
}

void SpreadsheetExchangeWindow::LbSpeedButton1Click()
{
    if (!dialogs().question(this, QStringLiteral("Exporteren leden naar Excelblad. Ok?"),
                            question()))
        return;
    const QString folder = isConnected() ? QFileInfo(m_fileName).absolutePath() : QDir::homePath();
    const QString proposed = QDir(folder).filePath(QStringLiteral("leden.xlsx"));
    QString fileName = dialogs().getSaveFileName(this, QStringLiteral("Leden exporteren naar"),
                                                 proposed, MemberWorkbook::saveFilter());
    if (fileName.isEmpty())
        return;
    // A name without one of the three known suffixes gets .xlsx appended, so leden becomes
    // leden.xlsx and leden.txt becomes leden.txt.xlsx.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("ods") &&
        suffix != QLatin1String("csv"))
        fileName += QStringLiteral(".xlsx");
    // The existence check uses the name after the suffix was added, so the question names the file
    // that will actually be replaced.
    if (QFileInfo::exists(fileName) &&
        !dialogs().question(this,
                            QStringLiteral("Het bestand %1 bestaat al. Vervangen?")
                                .arg(QFileInfo(fileName).fileName()),
                            question()))
        return;
    int written = 0;
    // written receives the number of members that were written, for the message below.
    const Result result =
        runAction([&] { return MemberSheetExport::write(m_members, fileName, &written); });
    // The grid is re-synced whether or not the write succeeded, since the export runs over the
    // members table.
    m_grid->followTable();
    if (!result)
        return;
    // A successful export also ends any connection, as import and update do.
    disconnectWorkbook();
    // The noun follows the count: 1 lid, 0 or 2 leden. The path is shown with the platform's
    // separators.
    dialogs().information(this,
                          QStringLiteral("%1 %2 geëxporteerd naar %3.")
                              .arg(written)
                              .arg(written == 1 ? QStringLiteral("lid") : QStringLiteral("leden"))
                              .arg(QDir::toNativeSeparators(fileName)),
                          QStringLiteral("Import en Export Excel"));
}
