#pragma once

#include <QString>

#include "core/result.h"

class Database;

// Who collects and where the money goes: the creditor's side of every direct-debit file.
// Kept in the administration (table instellingen), so a backup carries them with the
// mandates they belong to.
struct CreditorSettings
{
    static constexpr int MaxNameLength = 70; // Cdtr/Nm
    static constexpr int MaxLeadDays = 60;

    QString name;
    QString iban;
    int bankAccount = 101; // the bank account 101-109 the IBAN belongs to
    QString creditorId;    // "Incassant ID"
    int incomeAccount = 701;
    int leadDays = 5;
    bool firstUsesFrst = false; // optional since the 2016 rulebooks

    bool operator==(const CreditorSettings&) const = default;

    // The stored settings; what was never stored takes its default, the name the
    // association's.
    static CreditorSettings load(const Database& db, const QString& associationName);
    // Refuses settings with a problem() and writes nothing then.
    Result save(Database& db) const;
    // Whether the settings may be stored; if not, the Dutch reason. An empty IBAN or
    // Incassant ID may be stored (not set up yet); a wrong one not.
    Result check() const;
    Result checkCreditorId() const;
    Result checkIban() const;
};
