#pragma once

#include "core/app/show_sequence_outcome.h"

#include <QStringList>

class DataModule;
class Ledger;
class Settings;

// The data side of the main window: opening the current administration with its settings
// files, checking the ledger, recomputing the group totals, and switching to another
// administration. Widget-free, so `fondirex --check` runs the very same steps.
class AdministrationSession
{
public:
    AdministrationSession(Settings& settings, DataModule& data, Ledger& ledger);

    // Rereads the settings, opens the tables (creating a missing administration), reads the
    // data directory's files, checks the ledger and, when `recomputeTotals`, recomputes
    // every total account. `namesInMemory` are written when the colour scheme file is
    // missing.
    ShowSequenceOutcome runShowSequence(const QStringList& namesInMemory, bool recomputeTotals);
    // After the treasurer agreed: the next show sequence may create the missing administration.
    void allowCreation();

    // Closes the tables, points location and database at administration n, rereads the
    // data directory's files, opens the tables again and stores the location. An
    // administration made by the switch starts as a book of its own: no association name (the
    // main window invites one), its own window colour, default settings files; only the amount
    // format is taken over, as it is the treasurer's habit and not the association's.
    ShowSequenceOutcome switchAdministration(int administration, const QStringList& namesInMemory);

    // The settings files of the data directory after a switch or a drive change.
    Result ReloadConfiguration(const QStringList& namesInMemory, ShowSequenceOutcome& outcome);
    // Opens the tables of the selected administration and clears DataChanged.
    Result OpenAllTables(ShowSequenceOutcome& outcome);

private:
    Result openTables(ShowSequenceOutcome& outcome);
    Result startNewAdministration(bool newOptions, bool dutchAmounts, ShowSequenceOutcome& outcome);
    Result readColourScheme(const QStringList& namesInMemory, ShowSequenceOutcome& outcome);
    void readJournalPosition(ShowSequenceOutcome& outcome);
    Result checkLedger(ShowSequenceOutcome& outcome);
    Result checkOpenItems(ShowSequenceOutcome& outcome);
    Result recomputeTotals();
    void describeData(ShowSequenceOutcome& outcome) const;

    Settings& m_settings;
    DataModule& m_data;
    Ledger& m_ledger;
};
