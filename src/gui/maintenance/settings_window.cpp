/*
 * Builds the settings window as six tabs: general options with the colour scheme, logo, mail
 * account and database location, plus the invoice and collection pages, which store themselves.
 * onShow fills every box from the in-memory settings records and the database, and storeOnClose
 * writes them back when the window closes, each write run through runAction. Some buttons write at
 * once instead: Bewaar for colours and names, Zet over for the logo, and Bewaar for a new database
 * location, which switches the administration to it. The mail boxes live in m_mail and are
 * addressed by index, so onShow, keepTypedMail and readMailSettings rely on their creation order
 * in buildMailPage.
 */
#include "gui/maintenance/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/administration_session.h"
#include "core/app/default_mail_account.h"
#include "core/archive/archive_retention.h"
#include "core/archive/archive_retention_term.h"
#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/settings/private_files.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/mail/mail_settings_test_window.h"
#include "gui/maintenance/creditor_settings_page.h"
#include "gui/maintenance/directory_chooser.h"
#include "gui/maintenance/invoice_settings_page.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/gradient_panel.h"

namespace {
// Each value is turned into a colour by ColourSchemeRecord::toQColor; the 24 values are laid out
// as four rows of six swatches.
constexpr int Swatches[] = {16505531, 12632256, 14606014, 11796479, 11777023, 14024646,
                            16759739, 16763647, 3538943,  15132390, 12895370, 16368273,
                            6447871,  10026865, 16747660, 16737535, 15960620, 14614528,
                            10329423, 3722240,  55769,    213,      14090455, 9145227};
// The longest database location kept in the location record, and the most characters the location
// box accepts.
constexpr int LocationCapacity = 150;
// The longest logo path kept in the logo record.
constexpr int LogoNameCapacity = 200;

QString cut(const QString& text, int capacity)
{
    // Keeps the first `capacity` characters. For example, a 210-character path with capacity 200
    // loses its last 10 characters; a shorter text is returned unchanged.
    return text.left(capacity);
}
} // namespace

SettingsWindow::SettingsWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Instellingen"),
           QStringLiteral("5.4 INSTELLINGEN"), parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->addTab(buildGeneralPage(), QStringLiteral(" Algemeen "));
    m_tabs->addTab(buildLogoPage(), QStringLiteral(" Logo setup "));
    m_tabs->addTab(buildMailPage(), QStringLiteral(" E-mail setup "));
    m_tabs->addTab(buildDatabasePage(), QStringLiteral("Databases"));
    // The collection page is created before the invoice page but added after it, so the tabs run
    // Facturen, then Incasso.
    m_collection = new CreditorSettingsPage(context.data, m_tabs);
    m_invoices = new InvoiceSettingsPage(context.data, m_tabs);
    m_tabs->addTab(m_invoices, QStringLiteral("Facturen"));
    m_tabs->addTab(m_collection, QStringLiteral("Incasso"));
    BottomRow bottom;
    // The bottom row of the frame gets no last-number field.
    bottom.lastNumber = false;
    buildFrame(m_tabs, bottom);
}

// ---- " Algemeen " ---------------------------------------------------------------------------

QWidget* SettingsWindow::buildGeneralPage()
{
    // The page is created without a parent; addTab in the constructor then gives it the tab widget
    // as parent.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* general = new QFormLayout;
    m_month = new QComboBox(page);
    m_month->setObjectName(QStringLiteral("ComboBox1"));
    // The item index is the starting month counted from 0, so jan is 0 and dec is 11. storeOnClose
    // stores that index as BookYearStartMonth.
    m_month->addItems(
        {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"});
    m_month->setMaximumWidth(90);
    general->addRow(QStringLiteral("Start maand van het boekjaar"), m_month);
    m_dutchAmounts = new QCheckBox(QStringLiteral("Nederlandse invoer/weergave bedragen"), page);
    m_dutchAmounts->setObjectName(QStringLiteral("CheckBox1"));
    general->addRow(m_dutchAmounts);
    m_associationName = new QLineEdit(page);
    m_associationName->setObjectName(QStringLiteral("associationNameEdit"));
    m_associationName->setMaxLength(OptionsRecord::AssociationNameMaxLength);
    m_associationName->setPlaceholderText(QStringLiteral("naam van de vereniging"));
    m_associationName->setToolTip(QStringLiteral("Staat boven in het hoofdscherm en op elk "
                                                 "overzicht; ten hoogste 40 tekens."));
    m_associationName->setMaximumWidth(360);
    general->addRow(QStringLiteral("Naam vereniging"), m_associationName);
    m_retentionYears = new QSpinBox(page);
    m_retentionYears->setObjectName(QStringLiteral("archiveRetentionSpin"));
    // The retention term is held within the ArchiveRetention limits.
    m_retentionYears->setRange(ArchiveRetention::MinimumYears, ArchiveRetention::MaximumYears);
    m_retentionYears->setSuffix(QStringLiteral(" jaar"));
    m_retentionYears->setToolTip(QStringLiteral(
        "Archieven van afgesloten jaren die ouder zijn, worden in het archiefvenster aangeboden "
        "om te verwijderen of te bewaren; nooit vanzelf verwijderd. De wettelijke termijn is "
        "7 jaar."));
    m_retentionYears->setMaximumWidth(90);
    general->addRow(QStringLiteral("Bewaartermijn archief"), m_retentionYears);
    grid->addLayout(general, 0, 0);
    grid->addWidget(buildNamesGroup(page), 1, 0);
    // The colour group spans both rows of the second column, beside the general form and the names
    // group; the empty row 2 takes any spare height.
    grid->addWidget(buildColourGroup(page), 0, 1, 2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* SettingsWindow::buildColourGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Kleurenschema"), parent);
    auto* column = new QVBoxLayout(group);
    auto* swatches = new QGridLayout;
    // Swatch i goes to row i / 6 and column i % 6. For example, swatch 13, whose tooltip reads
    // "Kleur 14", lands in row 2, column 1.
    for (int i = 0; i < int(std::size(Swatches)); ++i) {
        const QColor colour = ColourSchemeRecord::toQColor(Swatches[i]);
        auto* swatch = new ColourButton(QString(), group);
        swatch->setObjectName(QStringLiteral("colourSwatch%1").arg(i + 1));
        swatch->setFaceColour(colour);
        swatch->setFixedSize(34, 26);
        swatch->setToolTip(QStringLiteral("Kleur %1").arg(i + 1));
        // The colour is captured by value, so each swatch previews its own colour. A click only
        // previews it; Bewaar stores it.
        connect(swatch, &QPushButton::clicked, this, [this, colour] { showColour(colour); });
        swatches->addWidget(swatch, i / 6, i % 6);
    }
    column->addLayout(swatches);
    m_preview = new GradientPanel(group);
    m_preview->setObjectName(QStringLiteral("SRGradient11"));
    m_preview->setMinimumHeight(48);
    auto* previewText = new QVBoxLayout(m_preview);
    previewText->addWidget(boldLabel(QStringLiteral("Huidig schema"), m_preview));
    column->addWidget(m_preview);
    auto* save = new ColourButton(QStringLiteral("Bewaar"), group);
    save->setObjectName(QStringLiteral("saveColoursButton"));
    connect(save, &QPushButton::clicked, this, &SettingsWindow::saveColours);
    column->addWidget(save, 0, Qt::AlignLeft);
    column->addStretch(1);
    return group;
}

QWidget* SettingsWindow::buildNamesGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Administraties"), parent);
    auto* form = new QFormLayout(group);
    // There is one name box per administration, numbered from 0 in the labels and from Edit6 in
    // the object names. m_names keeps the boxes by index, matching scheme.Names.
    for (int i = 0; i < ColourSchemeRecord::Administrations; ++i) {
        auto* name = new QLineEdit(group);
        name->setObjectName(QStringLiteral("Edit%1").arg(6 + i));
        name->setToolTip(QStringLiteral("Ten hoogste 20 tekens"));
        name->setMaximumWidth(220);
        form->addRow(QStringLiteral("Administratie %1").arg(i), name);
        m_names << name;
    }
    return group;
}

void SettingsWindow::showColour(const QColor& colour)
{
    // Kept so that saveColours stores the colour last previewed.
    m_previewColour = colour;
    // Searches all of this window's descendants for panels named SRGradient1 or SRGradient2, and
    // for the preview panel. The preview is named SRGradient11, so it needs the pointer test.
    for (GradientPanel* panel : findChildren<GradientPanel*>())
        if (panel->objectName() == QLatin1String("SRGradient1") ||
            panel->objectName() == QLatin1String("SRGradient2") || panel == m_preview)
            panel->setStartColour(colour);
}

void SettingsWindow::saveColours()
{
    ColourSchemeRecord& scheme = m_settings.colourScheme();
    // The previewed colour is stored only for the current administration, while the names are
    // stored for all of them.
    scheme.setColour(m_settings.administration(), m_previewColour);
    for (int i = 0; i < m_names.size(); ++i) {
        // Each name is cut to NameCapacity and written back into its box, so the box shows exactly
        // what is stored.
        scheme.Names[i] = cut(m_names[i]->text(), ColourSchemeRecord::NameCapacity);
        m_names[i]->setText(scheme.Names[i]);
    }
    // The main window puts the names in its choice and the colour on every window when it
    // shows itself again, from the file as written.
    if (!runAction([this] { return m_settings.writeColourScheme(); }))
        return;
    // After a successful write, the preview is redrawn from the stored scheme. After a failed one,
    // the method has already returned and the preview keeps the unsaved colour.
    showColour(m_settings.colourScheme().colour(m_settings.administration()));
}

// ---- " Logo setup " -------------------------------------------------------------------------

QWidget* SettingsWindow::buildLogoPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(boldLabel(QStringLiteral("Nieuw logo"), page), 0, 0);
    grid->addWidget(boldLabel(QStringLiteral("Huidig logo"), page), 0, 1);
    m_newLogo = new QLabel(page);
    m_newLogo->setObjectName(QStringLiteral("Image1"));
    m_currentLogo = new QLabel(page);
    m_currentLogo->setObjectName(QStringLiteral("Image2"));
    for (QLabel* picture : {m_newLogo, m_currentLogo}) {
        picture->setScaledContents(true);
        picture->setFixedSize(355, 150);
        picture->setFrameShape(QFrame::StyledPanel);
    }
    grid->addWidget(m_newLogo, 1, 0);
    grid->addWidget(m_currentLogo, 1, 1);
    auto* load = new ColourButton(QStringLiteral(" Laad logo"), page);
    load->setObjectName(QStringLiteral("loadLogoButton"));
    connect(load, &QPushButton::clicked, this, &SettingsWindow::loadLogo);
    auto* transfer = new ColourButton(QStringLiteral(" Zet over"), page);
    transfer->setObjectName(QStringLiteral("transferLogoButton"));
    transfer->setToolTip(QStringLiteral("Maakt het nieuwe logo het logo van de administratie"));
    connect(transfer, &QPushButton::clicked, this, &SettingsWindow::transferLogo);
    grid->addWidget(load, 2, 0, Qt::AlignLeft);
    grid->addWidget(transfer, 2, 1, Qt::AlignLeft);
    auto* checks = new QVBoxLayout;
    m_printLogo = new QCheckBox(QStringLiteral("Printen logo"), page);
    m_printLogo->setObjectName(QStringLiteral("PrintLogo"));
    m_printLeft = new QCheckBox(QStringLiteral("Printen logo links"), page);
    m_printLeft->setObjectName(QStringLiteral("PrintLogoLeft"));
    m_printRight = new QCheckBox(QStringLiteral("Printen logo rechts"), page);
    m_printRight->setObjectName(QStringLiteral("PrintLogoRight"));
    for (QCheckBox* box : {m_printLogo, m_printLeft, m_printRight})
        checks->addWidget(box);
    grid->addLayout(checks, 3, 0);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void SettingsWindow::loadLogo()
{
    const QString file =
        dialogs().getOpenFileName(this, QStringLiteral("Logo laden"), m_settings.DataDirectory(),
                                  QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.bmp *.png)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    QImage picture;
    // An unreadable file is reported, and any picture loaded earlier stays as the new logo.
    if (!picture.load(file)) {
        reportFailure(QStringLiteral("De afbeelding %1 kan niet worden gelezen.").arg(file));
        return;
    }
    m_newPicture = picture;
    // The extension is lowercased and jpeg is shortened to jpg, so a .JPEG file is later saved as
    // contribuutlogo.jpg.
    m_newExtension = QFileInfo(file).suffix().toLower();
    if (m_newExtension == QLatin1String("jpeg"))
        m_newExtension = QStringLiteral("jpg");
    m_newLogo->setPixmap(QPixmap::fromImage(picture));
    // The label takes the size fitLogo gives for the picture, replacing its fixed 355 by 150.
    m_newLogo->setFixedSize(m_settings.fitLogo(picture.size()));
}

void SettingsWindow::transferLogo()
{
    // Nothing happens until Laad logo has loaded a picture.
    if (m_newPicture.isNull())
        return;
    const QString logoFile =
        m_settings.DataDirectory() + QStringLiteral("/contribuutlogo.") + m_newExtension;
    // QImage::save picks the image format from the file name's suffix.
    if (!m_newPicture.save(logoFile)) {
        reportFailure(QStringLiteral("Het logo kan niet worden opgeslagen als %1.").arg(logoFile));
        return;
    }
    PrivateFiles::restrict(logoFile);
    // The record keeps the full path cut to 200 characters. The current logo is redrawn only after
    // the record is written.
    m_settings.logoName().LogoName = cut(logoFile, LogoNameCapacity);
    if (runAction([this] { return m_settings.writeLogoName(); }))
        showCurrentLogo();
}

void SettingsWindow::showCurrentLogo()
{
    QPixmap picture;
    // When the logo file cannot be loaded, the current-logo area is emptied rather than keeping an
    // older picture.
    if (!picture.load(m_settings.LogoFile())) {
        m_currentLogo->clear();
        return;
    }
    m_currentLogo->setPixmap(picture);
    m_currentLogo->setFixedSize(m_settings.fitLogo(picture.size()));
}

// ---- " E-mail setup " -----------------------------------------------------------------------

QLineEdit* SettingsWindow::mailBox(const char* name, int capacity, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(capacity);
    // Boxes are appended in creation order. buildMailPage's order makes index 0 the address, 1 the
    // sender name, 2 the SMTP server, 3 the account name and 4 the port.
    m_mail << box;
    return box;
}

QWidget* SettingsWindow::buildMailPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("E-mail adres"), mailBox("Edit1", 60, page));
    form->addRow(QStringLiteral("Afzender naam"), mailBox("Edit2", 40, page));
    form->addRow(QStringLiteral("Server uitgaande mail (SMTP)"), mailBox("Edit3", 40, page));
    form->addRow(QStringLiteral("Accountnaam"), mailBox("Edit4", 40, page));
    // The port is kept as text of at most five characters.
    form->addRow(QStringLiteral("Poort nummer"), mailBox("Edit5", 5, page));
    column->addLayout(form);
    column->addWidget(new QLabel(QStringLiteral("Standaard staat deze op 25. Wellicht hanteert "
                                                "uw provider een ander nummer."),
                                 page));
    auto* buttons = new QHBoxLayout;
    auto* read = new ColourButton(QStringLiteral("Opvragen e-mail settings"), page);
    read->setObjectName(QStringLiteral("readMailSettingsButton"));
    connect(read, &QPushButton::clicked, this, &SettingsWindow::readMailSettings);
    buttons->addWidget(read);
    auto* test = new ColourButton(QStringLiteral("Test E-mail instelling"), page);
    test->setObjectName(QStringLiteral("testMailButton"));
    connect(test, &QPushButton::clicked, this, [this] {
        // The typed values are first copied into the in-memory mail record, so the test window
        // works with them before anything is written.
        keepTypedMail();
        openWindow(WindowId::of<MailSettingsTestWindow>());
    });
    buttons->addWidget(test);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(new QLabel(QStringLiteral("Het opvragen werkt niet onder alle "
                                                "besturingssystemen: het leest de instellingen "
                                                "van het standaardprofiel van Thunderbird."),
                                 page));
    column->addStretch(1);
    return page;
}

void SettingsWindow::readMailSettings()
{
    const DefaultMailAccount::Found found = DefaultMailAccount::find(QDir::homePath());
    // Only values that were found overwrite a box; an empty one leaves what was typed.
    if (!found.server.isEmpty())
        m_mail[2]->setText(found.server);
    if (!found.address.isEmpty())
        m_mail[0]->setText(found.address);
}

// ---- "Databases" ----------------------------------------------------------------------------

QWidget* SettingsWindow::buildDatabasePage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(boldLabel(QStringLiteral("WIJZIGEN PLAATS DATABASE TABELLEN"), page));
    column->addWidget(new QLabel(QStringLiteral("Kopieer eerst de mappen van de administraties "
                                                "(fondirex, fondirex01 ...) naar de nieuwe "
                                                "plaats en kies daarna hier de map waarin ze "
                                                "staan."),
                                 page));
    m_directories = new DirectoryChooser(page);
    column->addWidget(m_directories, 1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("Gekozen map"), page));
    m_location = new QLineEdit(page);
    m_location->setObjectName(QStringLiteral("Edit11"));
    m_location->setMaxLength(LocationCapacity);
    chosen->addWidget(m_location, 1);
    auto* save = new ColourButton(QStringLiteral("Bewaar"), page);
    save->setObjectName(QStringLiteral("saveLocationButton"));
    chosen->addWidget(save);
    column->addLayout(chosen);
    auto* warning = boldLabel(QStringLiteral("Doe dit alleen wanneer u zeker van uw zaak "
                                             "bent!!!!!!"),
                              page);
    warning->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    column->addWidget(warning);
    column->addWidget(new QLabel(QStringLiteral("Kijk ook in de help."), page));
    // A folder clicked in the tree is copied into the location box, which can also be typed in;
    // saveLocation reads the box, not the tree.
    connect(m_directories, &DirectoryChooser::directoryChanged, m_location, &QLineEdit::setText);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::saveLocation);
    return page;
}

void SettingsWindow::saveLocation()
{
    // Surrounding spaces are removed and the path is normalised; for example, "D:/data/" becomes
    // "D:/data".
    const QString drive = QDir::cleanPath(m_location->text().trimmed());
    if (!dialogs().question(this, QStringLiteral("De nieuwe database drive wordt: ") + drive,
                            QStringLiteral("ACCOORD")))
        return;
    const int administration = m_settings.administration();
    // The current administration's file at the new place is checked before any setting changes; if
    // the check fails, nothing is altered.
    const QString file = DataModule::administrationFile(drive, administration);
    if (const Result checked = AdministrationFile::check(file); !checked) {
        reportFailure(QStringLiteral("Op de gekozen plaats staat geen bruikbare administratie: "
                                     "%1 Kopieer eerst de mappen van de administraties naar "
                                     "%2. Er is niets gewijzigd.")
                          .arg(checked.error, drive));
        return;
    }
    // The old location is kept so it can be put back if switching fails.
    const QString previous = m_settings.location().DriveText;
    m_settings.location().DriveText = cut(drive, LocationCapacity);
    QStringList names;
    // The names are passed to the switch as typed, even when they have not been saved.
    for (QLineEdit* name : std::as_const(m_names))
        names << name->text();
    const ShowSequenceOutcome outcome = AdministrationSession(m_settings, m_data, m_ledger)
                                            .switchAdministration(administration, names);
    // When switching fails, the previous location is put back and the administration switched to
    // it again before the error is shown.
    if (!outcome.result) {
        m_settings.location().DriveText = previous;
        AdministrationSession(m_settings, m_data, m_ledger)
            .switchAdministration(administration, names);
        reportFailure(outcome.result.error);
    }
}

// ---- show and close -------------------------------------------------------------------------

void SettingsWindow::onShow()
{
    refreshTitle();
    // The mail boxes are cleared here and refilled from the mail record below.
    for (QLineEdit* box : std::as_const(m_mail))
        box->clear();
    showCurrentLogo();
    const MailAndLogoRecord& mail = m_settings.mailAndLogo();
    m_printLogo->setChecked(mail.PrintLogo);
    m_printLeft->setChecked(mail.PrintLogoLeft);
    m_printRight->setChecked(mail.PrintLogoRight);
    m_dutchAmounts->setChecked(m_settings.options().DutchAmounts);
    // The stored month is clamped into 0 to 11, so 14 shows dec and -1 shows jan.
    m_month->setCurrentIndex(qBound(0, m_settings.options().BookYearStartMonth, 11));
    m_associationName->setText(m_settings.AssociationName());
    // Without a connected database, the retention box keeps whatever value it had.
    if (m_data.Database1.isConnected())
        m_retentionYears->setValue(ArchiveRetentionTerm::read(m_data.Database1));
    m_mail[0]->setText(mail.SenderAddress);
    m_mail[1]->setText(mail.SenderName);
    m_mail[2]->setText(mail.SmtpServer);
    m_mail[3]->setText(mail.SmtpUserId);
    m_mail[4]->setText(mail.SmtpPort);
    for (int i = 0; i < m_names.size(); ++i)
        m_names[i]->setText(m_settings.colourScheme().Names[i]);
    showColour(m_settings.colourScheme().colour(m_settings.administration()));
    m_location->setText(m_settings.location().DriveText);
    // The tree is pointed at the stored location, so a new choice starts from there.
    m_directories->setDirectory(m_settings.location().DriveText);
    // Both self-storing pages reload with the current association name.
    m_collection->load(m_settings.AssociationName());
    m_invoices->load(m_settings.AssociationName());
}

void SettingsWindow::onClose()
{
    storeOnClose();
}

void SettingsWindow::storeOnClose()
{
    MailAndLogoRecord& mail = m_settings.mailAndLogo();
    mail.PrintLogo = m_printLogo->isChecked();
    mail.PrintLogoLeft = m_printLeft->isChecked();
    mail.PrintLogoRight = m_printRight->isChecked();
    // The mail boxes go into the record before the record is written.
    keepTypedMail();
    runAction([this] { return m_settings.writeMailAndLogo(); });
    m_settings.options().DutchAmounts = m_dutchAmounts->isChecked();
    // The combo's index is stored as the starting month.
    m_settings.options().BookYearStartMonth = m_month->currentIndex();
    m_settings.setAssociationName(m_associationName->text().trimmed());
    runAction([this] { return m_settings.writeOptions(); });
    // The retention term is written only to a connected, writable database, and only when it
    // differs from the stored term.
    if (m_data.Database1.isConnected() && !m_data.Database1.isReadOnly() &&
        m_retentionYears->value() != ArchiveRetentionTerm::read(m_data.Database1))
        runAction([this] {
            return ArchiveRetentionTerm::write(m_data.Database1, m_retentionYears->value());
        });
    // A refused change was shown on its tab already; closing tells it once more, so it is
    // not lost unnoticed.
    runAction([this] { return m_collection->store(); });
    runAction([this] { return m_invoices->store(); });
}

void SettingsWindow::keepTypedMail()
{
    MailAndLogoRecord& mail = m_settings.mailAndLogo();
    mail.SenderAddress = m_mail[0]->text();
    mail.SenderName = m_mail[1]->text();
    mail.SmtpServer = m_mail[2]->text();
    mail.SmtpUserId = m_mail[3]->text();
    mail.SmtpPort = m_mail[4]->text();
}

void SettingsWindow::showAssociationName()
{
    // Tab 0 is " Algemeen ", which holds the association name box.
    m_tabs->setCurrentIndex(0);
    m_associationName->setFocus();
}
