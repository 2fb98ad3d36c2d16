#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/mail/merge_extras.h"

class QTextDocument;
class Table;

// Fills a letter or e-mail template with one member's data: each placeholder of the tables
// below is replaced wherever it occurs in the template, without regard to letter case, and
// the value keeps the character format of the placeholder it replaces. Many members merged
// into one template are better served by MergeTemplate, which finds the placeholders once.
namespace MemberMerge {
struct Placeholder
{
    QString code;  // "<naam>"
    QString field; // "Naam"
};

// The 22 placeholders in the order they are merged.
const QList<Placeholder>& placeholders();
// The six of direct debit and arrears, merged after the 22: <lidnr>, <incassobedrag>,
// <incassodatum>, <machtigingskenmerk>, <incassant>, <achterstand>. Their fields are no
// member fields but the names extraText() answers to.
const QList<Placeholder>& collectionPlaceholders();
// The value of one of the six for a member; empty when the extras do not give it. The
// member number itself comes from the register.
QString extraText(const MergeExtras& extras, int memberNumber, const QString& field);

// The member field as text, as it is merged (every member field is a text).
QString fieldText(const Table& members, const QString& field);

// The one source of every code's value, for letters and e-mail alike: the member's own
// fields from `memberField`, the member number and the six from the extras.
std::function<QString(const QString&)>
valueSource(const MergeExtras& extras, int memberNumber,
            const std::function<QString(const QString&)>& memberField);

// The values of the member the table stands on, with the extras; both must outlive the
// function returned.
std::function<QString(const QString&)> valuesOf(const Table& members, const MergeExtras& extras);

// Merges the member the table stands on into `document`, with the extras a window supplied
// for this mailing.
void mergeInto(QTextDocument& document, const Table& members, const MergeExtras& extras = {});
// The same with the values from `valueOf(field)`, asked for each of the 22 and the six that
// occurs; a value is inserted as it stands and never searched for placeholders again.
void mergeInto(QTextDocument& document, const std::function<QString(const QString&)>& valueOf);
} // namespace MemberMerge
