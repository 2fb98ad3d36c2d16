#pragma once

#include <QFlags>
#include <QString>

// What every core routine that can fail reports back: done, or refused or failed with a
// Dutch message ready to show (the books are then as they were before), and what the caller
// needs to refresh afterwards.
struct Result
{
    // The tables an action changed, so a window knows which of its views to redraw.
    enum Change
    {
        NoChange = 0x0,
        Accounts = 0x1,
        Journal = 0x2,
        Receivables = 0x4,
        Payables = 0x8,
        Members = 0x10,
        Budgets = 0x20,
        SentMail = 0x40,
        Scratch = 0x80,
    };
    Q_DECLARE_FLAGS(Changes, Change)

    bool ok = true;
    QString error;
    // After a posting: the number of the journal's last line ("LAATSTE BOEKSTUKNR.").
    int lastJournalNumber = 0;
    // Something new was made that the user should be told about: a settings file written
    // with its defaults, a new administration.
    bool created = false;
    Changes changes;

    static Result success(int lastJournalNumber = 0)
    {
        Result result;
        result.lastJournalNumber = lastJournalNumber;
        return result;
    }
    static Result failure(const QString& error)
    {
        Result result;
        result.ok = false;
        result.error = error;
        return result;
    }
    static Result createdNew()
    {
        Result result;
        result.created = true;
        return result;
    }
    Result& changed(Changes what)
    {
        changes |= what;
        return *this;
    }

    explicit operator bool() const { return ok; }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Result::Changes)
