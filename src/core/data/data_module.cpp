#include "core/data/data_module.h"

#include "core/data/administration_extensions.h"
#include "core/data/administration_file.h"
#include "core/data/early_quick_check.h"
#include "core/data/schema.h"
#include "core/settings/data_location.h"
#include "core/settings/logo_name_record.h"
#include "core/settings/mail_and_logo_record.h"
#include "core/settings/member_field_captions.h"
#include "core/settings/options_record.h"
#include "core/settings/private_files.h"
#include "core/store/trigram_index.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {
// The files read through (quick_check) in this run, by canonical path.
QMutex checkedMutex;
QSet<QString> checkedFiles;

bool checkedBefore(const QString& fileName)
{
    const QMutexLocker lock(&checkedMutex);
    return checkedFiles.contains(QFileInfo(fileName).canonicalFilePath());
}

void markChecked(const QString& fileName)
{
    const QMutexLocker lock(&checkedMutex);
    checkedFiles.insert(QFileInfo(fileName).canonicalFilePath());
}

// What a directory may hold when a new administration is made in it: the settings files an
// administration switch reads (and so creates) before it opens the tables, and what a
// creation that was cut off left behind.
bool mayHoldBeforeCreation(const QString& name)
{
    for (const char* own : {MemberFieldCaptions::FileName, MailAndLogoRecord::FileName,
                            LogoNameRecord::FileName, OptionsRecord::FileName})
        if (name == QLatin1String(own))
            return true;
    return name == QLatin1String(AdministrationLock::FileName) ||
           name == QLatin1String("fondirex.abs.nieuw") ||
           name == QLatin1String("fondirex.abs.nieuw-journal");
}
} // namespace

DataModule::DataModule(QObject* parent)
    : QObject(parent), Database1(QStringLiteral("fondirex")),
      ledentabel(&Database1, Schema::leden()), rekeningtabel(&Database1, Schema::rekeningen()),
      journaaltabel(&Database1, Schema::journaal()),
      ontvangentabel(&Database1, Schema::teontvangen()),
      betalentabel(&Database1, Schema::tebetalen()), mailtjestabel(&Database1, Schema::mailtjes()),
      hulpT(&Database1, Schema::hulp()), begrotingtabel(&Database1, Schema::begroting())
{
    ledentabel.selectIndex(QStringLiteral("NAAM"));
    ledentabel.setCaseInsensitiveFilter(true);
    rekeningtabel.selectIndex(QStringLiteral("NUMMER"));
    journaaltabel.selectIndex(QStringLiteral("JRN"));
    journaaltabel.setCaseInsensitiveFilter(true);
    journaaltabel.setFiltered(true);
    journaaltabel.setBeforeOpen([this](Table& t) { journaaltabelBeforeOpen(t); });
    for (Table* t : {&ontvangentabel, &betalentabel, &mailtjestabel, &hulpT, &begrotingtabel})
        t->setCaseInsensitiveFilter(true);
}

DataModule::~DataModule()
{
    CloseAllTables();
}

QList<Table*> DataModule::tables()
{
    return {&ledentabel,     &rekeningtabel, &journaaltabel, &ontvangentabel,
            &begrotingtabel, &betalentabel,  &mailtjestabel, &hulpT};
}

QString DataModule::administrationFile(const QString& driveText, int administration)
{
    const QString dir = administration <= 0 || administration > 4
                            ? QStringLiteral("/fondirex")
                            : QStringLiteral("/fondirex0%1").arg(administration);
    return driveText + dir + QStringLiteral("/fondirex.abs");
}

void DataModule::SelectAdministration(const QString& driveText, int administration)
{
    m_administration = administration;
    m_driveText = driveText;
    const QString file = administrationFile(driveText, administration);
    if (file == Database1.fileName())
        return;
    Database1.setFileName(file);
    m_lock.release();
    m_newerVersion = false;
    m_creationAllowed = false;
    Database1.setReadOnly(m_readOnly);
}

bool DataModule::needsConsentToCreate() const
{
    if (!m_askBeforeCreating || m_creationAllowed || Database1.exists())
        return false;
    // Another administration on the drive shows it is the right one.
    for (int administration = 0; administration <= 4; ++administration)
        if (QFileInfo::exists(administrationFile(m_driveText, administration)))
            return false;
    const QString drive = m_driveText.isEmpty() ? QStringLiteral("/") : m_driveText;
    return QDir::cleanPath(QFileInfo(drive).absoluteFilePath()) !=
           QDir::cleanPath(QDir::homePath());
}

QString DataModule::takeLock()
{
    m_heldByOtherCopy = false;
    if (!m_exclusive)
        return {};
    QString error = m_lock.acquire(Database1.fileName());
    m_heldByOtherCopy = m_lock.heldByOtherCopy();
    return error;
}

void DataModule::forgetCheckedFiles()
{
    const QMutexLocker lock(&checkedMutex);
    checkedFiles.clear();
}

QString DataModule::checkLocation() const
{
    if (const Result drive = DataLocation::checkDrive(m_driveText); !drive)
        return drive.error;
    const QString file = Database1.fileName();
    const QFileInfo info(file);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("Het bestand %1 verwijst naar %2, dat niet bestaat. Is de schijf "
                              "aangesloten? Er wordt geen nieuwe administratie aangemaakt.")
            .arg(file, info.symLinkTarget());
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is geen bestand; er wordt geen administratie geopend.").arg(file);
    const QString directory = info.absolutePath();
    if (!info.exists())
        return checkNewAdministrationPlace(directory);
    if (!PrivateFiles::isWritable(directory))
        return DataLocation::readOnlyMessage(directory, true);
    if (!PrivateFiles::isWritable(file))
        return DataLocation::readOnlyMessage(file, false);
    return {};
}

QString DataModule::checkNewAdministrationPlace(const QString& directory) const
{
    const QFileInfo place(directory);
    if (place.exists()) {
        // Books that went missing from a used directory must be restored, not replaced by
        // empty ones.
        const QStringList entries = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden |
                                                              QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            if (!mayHoldBeforeCreation(entry))
                return QStringLiteral("De map %1 bevat al bestanden, maar geen administratie "
                                      "(fondirex.abs). Er wordt daar geen nieuwe administratie "
                                      "aangemaakt: zet de laatste goede backup terug of kies een "
                                      "lege map.")
                    .arg(directory);
        if (!PrivateFiles::isWritable(directory))
            return DataLocation::readOnlyMessage(directory, true);
        return {};
    }
    const QString drive = m_driveText.isEmpty() ? QStringLiteral("/") : m_driveText;
    if (!PrivateFiles::isWritable(drive))
        return DataLocation::readOnlyMessage(drive, true);
    return {};
}

Result DataModule::open()
{
    Result result;
    if (!Database1.isConnected()) {
        if (QString error = checkLocation(); !error.isEmpty())
            return Result::failure(error);
        if (needsConsentToCreate())
            return Result::failure(
                QStringLiteral("Op %1 staat geen administratie (%2 ontbreekt). Is de juiste "
                               "schijf of stick aangesloten? Er is niets aangemaakt.")
                    .arg(QDir::toNativeSeparators(m_driveText.isEmpty() ? QStringLiteral("/")
                                                                        : m_driveText),
                         QDir::toNativeSeparators(Database1.fileName())));
        if (Database1.exists())
            if (QString error = takeLock(); !error.isEmpty())
                return Result::failure(error);
        if (!Database1.exists()) {
            if (const Result made = AdministrationFile::create(Database1.fileName()); !made)
                return made;
            result.created = true;
            if (QString error = takeLock(); !error.isEmpty())
                return Result::failure(error);
        }
        if (QString error = connectChecked(result.created); !error.isEmpty())
            return Result::failure(error);
        if (!Database1.isReadOnly())
            if (const Result extended = AdministrationExtensions::ensure(Database1); !extended) {
                Database1.disconnect();
                return Result::failure(
                    QStringLiteral("De administratie %1 kan niet worden bijgewerkt: %2")
                        .arg(Database1.fileName(), extended.error));
            }
        useJournalTextIndex();
    }
    for (Table* t : tables()) {
        if (!t->open()) {
            const QString error = t->lastError();
            CloseAllTables();
            return Result::failure(error);
        }
    }
    return result;
}

QString DataModule::connectChecked(bool created)
{
    const QString file = Database1.fileName();
    // Reading every page costs a quarter of a second on a million lines: once per run.
    const bool quickCheck = !created && !checkedBefore(file);
    // The check begun as the program started, when it read this very file as it is now.
    const std::optional<Result> early =
        quickCheck ? EarlyQuickCheck::take(file) : std::optional<Result>();
    if (const Result checked = early ? *early : AdministrationFile::check(file, quickCheck);
        !checked)
        return checked.error;
    markChecked(file);
    // A newer program may have changed what the tables mean: look, but write nothing.
    m_newerVersion = AdministrationFile::schemaVersion(file) > AdministrationFile::SchemaVersion;
    if (m_newerVersion)
        Database1.setReadOnly(true);
    if (const Result connected = Database1.connect(); !connected)
        return connected.error;
    if (Database1.isReadOnly())
        return {};
    // Write-ahead logging with full sync: a committed posting survives a crash or power
    // cut, and an interrupted one leaves no trace.
    Database1.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    Database1.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // SQLite gives its side files the rights of the database file; a file made by an older
    // version may be wider, the side files hold the same data.
    for (const char* side : {"-wal", "-shm"})
        PrivateFiles::restrict(file + QLatin1String(side));
    return {};
}

void DataModule::useJournalTextIndex()
{
    const QString index = QLatin1String(JournalTextIndex);
    // Derived data: books without it (read-only, or made where FTS5 is missing) are searched
    // the slow way with the same result.
    if (!Database1.isReadOnly())
        TrigramIndex::ensure(Database1, journaaltabel.tableName(), QStringLiteral("Omschrijving"),
                             index);
    journaaltabel.setTextIndex(QStringLiteral("Omschrijving"),
                               TrigramIndex::exists(Database1, index) ? index : QString());
}

void DataModule::CloseAllTables()
{
    for (Table* t : tables())
        t->close();
    Database1.disconnect();
}

bool DataModule::allTablesOpen() const
{
    for (Table* t : const_cast<DataModule*>(this)->tables())
        if (!t->isActive())
            return false;
    return true;
}

void DataModule::journaaltabelBeforeOpen(Table& table)
{
    if (table.selectedIndex() == QStringLiteral("JRN"))
        return;
    // An index that is there already only needs selecting. A read-only open leaves a
    // missing one to the program's own open.
    if (!table.indexExists(QStringLiteral("JRN"))) {
        if (Database1.isReadOnly())
            return;
        table.addIndex({QStringLiteral("JRN"), QStringLiteral("JrNr"), false});
    }
    table.selectIndex(QStringLiteral("JRN"));
}

// Compiled here rather than in the library's collected moc file, so a program that links
// only part of the library does not pull in every QObject of it.
#include "moc_data_module.cpp"
