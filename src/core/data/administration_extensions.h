#pragma once

#include "core/result.h"

class Database;

// The tables and fields the program added to an administration after the eight of the
// original design. Each opening brings a file up to date in one transaction and writes the
// schema version (AdministrationFile::SchemaVersion) as its user_version; a file that has
// them all and that version is not written to. What is added:
//
// - leden.LidNr: the member number, given once and never again. A file without it gets the
//   field, and its members are numbered in name order; a trigger numbers every member added
//   later, whoever adds it, and keeps the number when anything else of the member changes.
// - instellingen: settings that belong to the books rather than to the computer (sleutel,
//   waarde), among them the highest member number ever given, so deleting the last member
//   does not free its number.
// - machtigingen, incassoruns, incassoregels: the direct-debit mandates and collection runs
//   (columns in docs/architecture.md).
// - facturen, facturregels: invoices and their lines (version 3); triggers keep a booked
//   invoice as it was booked.
// - factuurverzendingen: when, to which address and as what (the invoice or a reminder) an
//   invoice was mailed (version 4); one row per message the server took.
//
// A backup from before these existed is completed by the restore with empty tables and an
// empty LidNr; the next opening numbers those members and puts the triggers back.
class AdministrationExtensions
{
public:
    static constexpr const char* HighestMemberNumberKey = "LidNrHoogste";

    static Result ensure(Database& db);
    // Whether the file already has everything; read-only openings use the eight tables only.
    static bool isComplete(Database& db);
};
