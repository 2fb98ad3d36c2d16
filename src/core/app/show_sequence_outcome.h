#pragma once

#include "core/app/ledger_status.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

// What the main window shows after opening an administration. When `result` failed the
// steps stopped there: `tablesOpen` tells whether the tables had been opened before.
struct ShowSequenceOutcome
{
    Result result;
    bool tablesOpen = false;
    // The administration's file did not exist and was made, with the whole chart and no
    // postings: the user must hear of it (an unplugged stick must never look like empty
    // books).
    bool administrationCreated = false;
    int administration = 0;
    QString dataDirectory;
    // JrNr of the journal's last line, and the number of lines.
    int lastJournalNumber = 0;
    int journalLineCount = 0;
    QString associationName;
    QStringList administrationNames;
    int administrationColour = 0; // Windows colour value
    QString logoFile;
    LedgerStatus ledger;
    // The second warning line: 211 or 201 differs from its open items; empty when they agree.
    QString openItemsWarning;
};
