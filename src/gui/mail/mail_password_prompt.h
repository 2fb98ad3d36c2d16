#pragma once

class Dialogs;
struct SmtpAccount;
class QWidget;

// Fills in the account's password when it logs in: the one kept for this run or in the
// desktop's secret store, otherwise asked once. False when the user cancelled.
namespace MailPasswordPrompt {
bool complete(Dialogs& dialogs, QWidget* parent, SmtpAccount& account);
} // namespace MailPasswordPrompt
