#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;
class Table;

// Fills a letter or e-mail template with one member's data: each placeholder, in the fixed
// order of the table below, is replaced wherever it occurs, without regard to letter case,
// and the value keeps the character format of the placeholder it replaces.
namespace MemberMerge {
struct Placeholder
{
    QString code;  // "<naam>"
    QString field; // "Naam"
};

// The 22 placeholders in the order they are merged.
const QList<Placeholder>& placeholders();

// The member field as text, as it is merged (every member field is a text).
QString fieldText(const Table& members, const QString& field);

// Merges the member the table stands on into `document`.
void mergeInto(QTextDocument& document, const Table& members);
// The same with the values from `valueOf(field)`; a value that holds its own placeholder is
// inserted once and not searched again.
void mergeInto(QTextDocument& document, const std::function<QString(const QString&)>& valueOf);
} // namespace MemberMerge
