#pragma once

#include <QString>

#include "core/result.h"

class Database;

// Invoice numbers: "<year>-<sequence>", four digits at least ("2026-0001"), per year of the
// invoice date, never given twice. The highest number given per year is kept in
// instellingen ("Factuurnummer.<jaar>"), so nothing that removes rows can free one.
namespace InvoiceNumbering {
// The next number of `year`, taken and recorded: call only inside the booking's transaction.
Result take(Database& db, int year, QString* number);
QString format(int year, int sequence);
// Year and sequence of a number; false when it is none.
bool parse(const QString& number, int* year, int* sequence);
// The digits of the number ("20260001"), the reference part of its RF reference.
QString digits(const QString& number);
} // namespace InvoiceNumbering
