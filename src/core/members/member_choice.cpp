/*
 * Lists every member that has a number, sorted by surname and then first name without regard to
 * case, as number and display text.
 */
#include "core/members/member_choice.h"

#include "core/store/database.h"
#include "core/store/statement.h"

namespace MemberChoice {

QList<Entry> list(const Database& db)
{
    QList<Entry> entries;
    Statement st(db.handle(),
                 QStringLiteral("SELECT LidNr, Naam, Voornaam FROM leden WHERE LidNr IS NOT NULL "
                                "ORDER BY Naam COLLATE NOCASE, Voornaam COLLATE NOCASE"));
    // A failing step ends the loop, so a read error gives a shorter or empty list without a
    // message.
    while (st.step()) {
        const QString first = st.column(2).toString().trimmed();
        const QString name = st.column(1).toString().trimmed();
        const int number = int(st.columnInt64(0));
        // The display text is "Jansen, Piet (3)", or "Jansen (3)" when the first name is empty.
        entries.append(
            {number, QStringLiteral("%1 (%2)")
                         .arg(first.isEmpty() ? name : name + QStringLiteral(", ") + first)
                         .arg(number)});
    }
    return entries;
}

} // namespace MemberChoice
