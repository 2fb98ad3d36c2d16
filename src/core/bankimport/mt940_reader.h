#pragma once

#include "core/bankimport/bank_read_result.h"
#include "core/bankimport/mt940_field.h"
#include "core/money/money.h"

#include <QByteArray>
#include <QString>

// Reads MT940 (SWIFT customer statement) files as the Dutch banks deliver them: one or more
// statements, each from :20: to its closing balance :62F: (or :62M: for a statement continued
// in the next message) and ended by "-". Every statement line (:61:) with its :86: becomes one
// entry; the opening and closing balances make the statement checkable as a camt.053 one.
// Anything that is not a known field of a statement stops the reading with the line named:
// an entry is read or the file is refused, never skipped.
//
// Import keys: a line that carries the bank's reference after "//" is keyed on it, like
// camt.053's AcctSvcrRef; otherwise on the content hash with its occurrence number. A booking
// read once from MT940 and once from camt.053 of the same bank therefore gets the same key
// where the bank writes the same reference in both, or no reference in either and the same
// date, amount, end-to-end id, counterparty IBAN and remittance. It cannot where the MT940
// file names the account by an old number ("TRIODOSBANK/0390123456") instead of the IBAN,
// where only one of the two formats carries a reference, or where the bank cuts the
// remittance or leaves out the IBAN in one of them: such a line is offered as new and the
// balance check shows the overlap.
class Mt940Reader
{
public:
    // The first bytes of a file: a line starting ":20:" followed by one starting ":25:",
    // ":28C:", ":60F:" or ":62F:".
    static bool recognises(const QByteArray& head);
    static BankReadResult read(const QString& text);

private:
    struct Reading
    {
        BankStatement statement;
        int startLine = 0;
        bool opened = false;
        bool closed = false;
        bool afterLine = false; // the previous field was a :61:
        QString supplementaryIban;
        Money total;
    };
    struct Balance
    {
        Money amount;
        QDate date;
        QString currency;
    };

    static bool take(const Mt940Field& field, Reading& reading, QString& error);
    static bool takeLine(const Mt940Field& field, Reading& reading, QString& error);
    static void takeDetails(const Mt940Field& field, Reading& reading);
    static bool takeBalance(const Mt940Field& field, Reading& reading, QString& error);
    // `line` is where the next statement starts, or the file's last line at its end.
    static bool finish(const Reading& reading, int line, bool endOfFile, QString& error);
    static std::optional<Balance> balanceOf(const Mt940Field& field, QString& error);
    static QString accountOf(const QString& text);
};
