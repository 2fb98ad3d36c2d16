#pragma once

#include "core/result.h"

#include <QStringList>

class DataModule;
class QTextDocument;
class Settings;
class StatementBalanceSource;
class Table;

// The papers the audit committee asks for, written into one folder: the year's accounts,
// the journal as PDF and as CSV, the open items as CSV and the bank reconciliation.
class AuditCommitteeFolder
{
public:
    AuditCommitteeFolder(DataModule& data, const Settings& settings,
                         const StatementBalanceSource& statements);

    // Writes every paper into `folder` (made when missing); the names of the files written
    // are in written(). Stops at the first file that cannot be written.
    Result write(const QString& folder, const QString& year, const QTextDocument& notes);
    const QStringList& written() const { return m_written; }

    static QStringList fileNames(const QString& year);

private:
    Result writeJaarstukken(const QString& folder, const QString& year, const QTextDocument& notes);
    Result writeJournal(const QString& folder, const QString& year);
    Result writeCsv(const QString& path, const QByteArray& bytes);
    Result writeReconciliation(const QString& folder, const QString& year);
    Result saved(const Result& written, const QString& path);

    DataModule& m_data;
    const Settings& m_settings;
    const StatementBalanceSource& m_statements;
    QStringList m_written;
};
