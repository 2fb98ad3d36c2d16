/*
 * Drives the opening of an administration across Settings, DataModule and Ledger and reports what
 * happened in a ShowSequenceOutcome. runShowSequence runs when the main window shows;
 * switchAdministration runs when another administration is chosen. Each sequence runs its steps in
 * a fixed order and stops at the first failed Result, so the outcome holds whatever was filled in
 * up to then. The location is checked before anything is opened or created, and the ledger and
 * open-item checks run only on tables that opened.
 */
#include "core/app/administration_session.h"

#include "core/amount_format.h"
#include "core/app/app_state.h"
#include "core/app/open_items_check.h"
#include "core/archive/archive_leftovers.h"
#include "core/backup/administration_backup.h"
#include "core/collection/collection_file.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/settings/data_location.h"
#include "core/settings/settings.h"
#include "core/store/transaction.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {
std::array<QString, ColourSchemeRecord::Administrations> toNameArray(const QStringList& names)
{
    // Positions past the end of the list keep their default names, and extra names are ignored.
    auto result = ColourSchemeRecord::defaultNames();
    for (int i = 0; i < ColourSchemeRecord::Administrations && i < names.size(); ++i)
        result[i] = names.at(i);
    return result;
}

// Windows colour values as kschema.dat keeps them, red in the low byte; written as numbers
// rather than QColor so that reading the books needs no QtGui.
constexpr std::int32_t windowsColour(int red, int green, int blue)
{
    // Example: red 187, green 218 and blue 251 give 187 + 218 × 256 + 251 × 65536 = 16505531.
    return red | (green << 8) | (blue << 16);
}

// Pale enough for black text, and apart from each other and from administration 0's blue.
std::int32_t ownColour(int administration)
{
    static constexpr std::int32_t colours[] = {
        windowsColour(187, 218, 251), windowsColour(198, 236, 198), windowsColour(251, 222, 187),
        windowsColour(224, 205, 245), windowsColour(244, 238, 176)};
    // The remainder keeps the index inside the five entries; administration 2 gets the third
    // entry.
    return colours[administration % 5];
}
} // namespace

AdministrationSession::AdministrationSession(Settings& settings, DataModule& data, Ledger& ledger)
    : m_settings(settings), m_data(data), m_ledger(ledger)
{
}

ShowSequenceOutcome AdministrationSession::runShowSequence(const QStringList& namesInMemory,
                                                           bool recomputeTotals)
{
    ShowSequenceOutcome outcome;
    if (const Result read = m_settings.readLocation(); !read) {
        outcome.result = read;
        return outcome;
    }
    outcome.administration = m_settings.administration();
    outcome.dataDirectory = m_settings.DataDirectory();
    // The settings files below are read from the data directory: it must be a place of its
    // own below the drive before anything is opened or created there.
    outcome.result = DataLocation::checkDirectoryText(m_settings.location().DriveText,
                                                      m_settings.location().DirectoryText);
    if (!outcome.result)
        return outcome;
    m_data.SelectAdministration(m_settings.location().DriveText, outcome.administration);
    // Unlike OpenAllTables of a switch, showing the window keeps DataChanged as it is.
    outcome.result = openTables(outcome);
    if (!outcome.result)
        return outcome;
    // The configuration files are read in this order, and the first failure ends the sequence with
    // its Result.
    const std::function<Result()> steps[] = {
        [&] { return m_settings.readMemberCaptions(); },
        [&] { return readColourScheme(namesInMemory, outcome); },
        [&] { return m_settings.readMailAndLogo(); },
        [&] { return m_settings.readLogoName(); },
        [&] { return m_settings.readOptions(true); },
    };
    for (const auto& step : steps) {
        outcome.result = step();
        if (!outcome.result)
            return outcome;
    }
    describeData(outcome);
    // Only the copy that holds the lock clears backup leftovers and settles what an interrupted
    // archive left behind; a copy without the lock leaves both alone.
    if (m_data.holdsLock()) {
        AdministrationBackup::removeLeftovers(m_data.Database1.fileName(),
                                              m_settings.options().LastBackupDirectory);
        ArchiveLeftovers::settle(m_data.Database1);
    }
    // The open items are checked only after the ledger totals could be computed.
    outcome.result = checkLedger(outcome);
    if (outcome.result)
        outcome.result = checkOpenItems(outcome);
    // A file from a newer version is only looked at.
    if (outcome.result && recomputeTotals && !m_data.isNewerVersion())
        outcome.result = this->recomputeTotals();
    return outcome;
}

ShowSequenceOutcome AdministrationSession::switchAdministration(int administration,
                                                                const QStringList& namesInMemory)
{
    ShowSequenceOutcome outcome;
    // The tables close before the administration number and location change, so the later open
    // starts from the administration now selected.
    m_data.CloseAllTables();
    m_settings.setAdministration(administration);
    m_data.SelectAdministration(m_settings.location().DriveText, administration);
    outcome.administration = administration;
    outcome.dataDirectory = m_settings.DataDirectory();
    // Reloading the configuration writes missing settings files into the data directory;
    // on a drive that is not there, or in a directory that lost its books, it must not.
    if (QString error = m_data.checkLocation(); !error.isEmpty()) {
        outcome.result = Result::failure(error);
        return outcome;
    }
    // Both values are taken before the reload. The reload replaces the options with those of the
    // new administration and may write a missing options file, so the separator choice in force
    // and whether the file existed must be known first.
    const bool dutchAmounts = m_settings.options().DutchAmounts;
    const bool newOptions = !QFileInfo::exists(
        QDir(m_settings.DataDirectory()).filePath(QLatin1String(OptionsRecord::FileName)));
    outcome.result = ReloadConfiguration(namesInMemory, outcome);
    if (outcome.result)
        outcome.result = OpenAllTables(outcome);
    // The administration switched to may hold what a killed close left, as at a start.
    if (outcome.result && m_data.holdsLock())
        ArchiveLeftovers::settle(m_data.Database1);
    if (outcome.result)
        outcome.result = startNewAdministration(newOptions, dutchAmounts, outcome);
    // The new number is written to the location settings and read back, so the settings in memory
    // match the file.
    if (outcome.result)
        outcome.result = m_settings.writeLocation();
    if (outcome.result)
        outcome.result = m_settings.readLocation();
    return outcome;
}

void AdministrationSession::allowCreation()
{
    m_data.allowCreation();
}

Result AdministrationSession::startNewAdministration(bool newOptions, bool dutchAmounts,
                                                     ShowSequenceOutcome& outcome)
{
    // This applies only to an options file that did not exist before the switch. It carries the
    // separator choice in force into the new administration, and the process-wide format changes
    // only after the file is written.
    if (newOptions && m_settings.options().DutchAmounts != dutchAmounts) {
        m_settings.options().DutchAmounts = dutchAmounts;
        if (const Result written = m_settings.writeOptions(); !written)
            return written;
        AmountFormat::setDutchAmounts(dutchAmounts);
    }
    const int administration = outcome.administration;
    ColourSchemeRecord& scheme = m_settings.colourScheme();
    // A colour of its own is given only to a newly created administration other than 0 whose
    // colour still equals administration 0's, so a chosen colour is kept. Example: newly created
    // administration 2 gets windowsColour(251, 222, 187).
    if (!outcome.administrationCreated || administration == 0 ||
        !ColourSchemeRecord::isAdministration(administration) ||
        scheme.Colours[administration] != scheme.Colours[0])
        return Result::success();
    scheme.Colours[administration] = ownColour(administration);
    if (const Result written = m_settings.writeColourScheme(); !written)
        return written;
    outcome.administrationColour = scheme.Colours[administration];
    return Result::success();
}

Result AdministrationSession::ReloadConfiguration(const QStringList& namesInMemory,
                                                  ShowSequenceOutcome& outcome)
{
    if (const Result read = m_settings.readMemberCaptions(); !read)
        return read;
    if (const Result read = readColourScheme(namesInMemory, outcome); !read)
        return read;
    // The names the user sees stay the names of record, whatever the file held.
    if (!namesInMemory.isEmpty()) {
        m_settings.colourScheme().Names = toNameArray(namesInMemory);
        if (const Result written = m_settings.writeColourScheme(); !written)
            return written;
        outcome.administrationNames = namesInMemory;
    }
    // All three reads run before any result is looked at, and the first failure among them is
    // returned.
    for (const Result& read :
         {m_settings.readMailAndLogo(), m_settings.readLogoName(), m_settings.readOptions(false)}) {
        if (!read)
            return read;
    }
    describeData(outcome);
    return Result::success();
}

Result AdministrationSession::OpenAllTables(ShowSequenceOutcome& outcome)
{
    const Result opened = openTables(outcome);
    // The change marks are cleared only after a successful open, so a switch starts with nothing
    // recorded as changed.
    if (opened)
        m_data.changes.clear();
    return opened;
}

Result AdministrationSession::openTables(ShowSequenceOutcome& outcome)
{
    const Result opened = m_data.open();
    outcome.tablesOpen = opened.ok;
    outcome.administrationCreated = opened.created;
    // The consent and other-copy flags are set only when the open failed, so the caller can tell
    // why.
    outcome.creationNeedsConsent = !opened.ok && m_data.needsConsentToCreate();
    outcome.otherCopy = !opened.ok && m_data.heldByOtherCopy();
    // The warning is text only: the open still counts as a success.
    if (opened.ok && m_data.isNewerVersion())
        outcome.warning =
            QStringLiteral("De administratie %1 is gemaakt met een nieuwere versie van het "
                           "programma. Ze wordt alleen getoond: er wordt niets in opgeslagen. "
                           "Werk het programma bij om in deze administratie te boeken.")
                .arg(QDir::toNativeSeparators(m_data.Database1.fileName()));
    if (outcome.tablesOpen)
        readJournalPosition(outcome);
    return opened;
}

Result AdministrationSession::readColourScheme(const QStringList& namesInMemory,
                                               ShowSequenceOutcome& outcome)
{
    // These names matter only when the colour scheme file has to be created.
    const auto namesWhenCreated =
        namesInMemory.isEmpty() ? ColourSchemeRecord::defaultNames() : toNameArray(namesInMemory);
    if (const Result read = m_settings.readColourScheme(namesWhenCreated); !read)
        return read;
    const ColourSchemeRecord& scheme = m_settings.colourScheme();
    outcome.administrationNames.clear();
    for (const QString& name : scheme.Names)
        outcome.administrationNames.append(name);
    // A number outside the scheme gets the default colour.
    outcome.administrationColour = ColourSchemeRecord::isAdministration(outcome.administration)
                                       ? scheme.Colours[outcome.administration]
                                       : ColourSchemeRecord::DefaultColour;
    return Result::success();
}

void AdministrationSession::readJournalPosition(ShowSequenceOutcome& outcome)
{
    Table& journal = m_data.journaaltabel;
    // Moves the journal's current record to the last one. That record's JrNr, rounded, is taken as
    // the last journal number, or 0 for an empty journal.
    journal.last();
    outcome.journalLineCount = journal.recordCount();
    outcome.lastJournalNumber =
        journal.recordCount() > 0 ? qRound(journal.asFloat(QStringLiteral("JrNr"))) : 0;
}

Result AdministrationSession::checkLedger(ShowSequenceOutcome& outcome)
{
    if (const Result computed = m_ledger.ComputeLedgerTotals(); !computed)
        return computed;
    outcome.ledger = LedgerStatus::fromTotal(m_ledger.LedgerTotal);
    return Result::success();
}

Result AdministrationSession::checkOpenItems(ShowSequenceOutcome& outcome)
{
    OpenItemsCheck check(m_data);
    if (const Result checked = check.run(); !checked)
        return checked;
    outcome.openItemsWarning = check.warningText();
    // A collection run killed half way is named here too; its window offers the repair.
    QList<CollectionFile::Finding> findings;
    // When the inspection itself fails, no collection warning is added.
    if (CollectionFile::inspect(m_data.Database1, &findings) && !findings.isEmpty())
        outcome.openItemsWarning =
            QStringList{outcome.openItemsWarning,
                        QStringLiteral("Een incasso is niet afgemaakt: open Contributie-incasso "
                                       "om het te herstellen.")}
                .join(QLatin1Char(' '))
                .trimmed();
    return Result::success();
}

Result AdministrationSession::recomputeTotals()
{
    // One transaction for all eighteen totals: one sync to disk instead of eighteen.
    Transaction transaction(m_data.Database1);
    if (const Result recomputed =
            m_ledger.RecomputeAllTotals(m_settings.options().CombinedGroup440);
        !recomputed)
        return recomputed;
    // Any failure before this point returns without committing.
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}

void AdministrationSession::describeData(ShowSequenceOutcome& outcome) const
{
    // Called again after each reload of the configuration, so the outcome shows the directory,
    // association and logo as the settings now hold them.
    outcome.dataDirectory = m_settings.DataDirectory();
    outcome.associationName = m_settings.AssociationName();
    outcome.logoFile = m_settings.LogoFile();
}
