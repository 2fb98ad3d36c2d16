#pragma once

class QObject;
class Shell;

// The creators of the correspondence windows whose descriptor rows need more than a context.
namespace MailCatalogue {
QObject* createLetterReport(Shell& shell);
QObject* createLetterLoad(Shell& shell);
QObject* createLetterSave(Shell& shell);
QObject* createMailLoad(Shell& shell);
QObject* createMailSave(Shell& shell);
} // namespace MailCatalogue
