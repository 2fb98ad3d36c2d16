#include "core/store/transaction.h"

#include <QtGlobal>

#include "core/store/database.h"

namespace {

QString innerStillOpen()
{
    return QStringLiteral("Een binnenliggende transactie was nog open; alle wijzigingen van "
                          "deze transactie zijn teruggedraaid.");
}

} // namespace

Transaction::Transaction(Database& db) : m_db(db)
{
    const Result begun = m_db.begin();
    if (begun)
        m_level = m_db.innermostLevel();
    else
        m_error = begun.error;
}

Transaction::~Transaction()
{
    m_db.dropLevelsEndedBySqlite();
    if (!isOpen())
        return;
    // Nobody can read error() any more, so an out-of-order end is told here.
    if (!isInnermost())
        qWarning("%s", qPrintable(innerStillOpen()));
    undoDownToOwnLevel();
}

bool Transaction::isOpen() const
{
    return m_db.isLevelOpen(m_level);
}

bool Transaction::isInnermost() const
{
    return m_db.innermostLevel() == m_level;
}

bool Transaction::commit()
{
    const bool endedBySqlite = m_db.dropLevelsEndedBySqlite();
    if (!isOpen()) {
        // A guard that never began keeps the reason it could not.
        if (m_level != 0)
            m_error = endedBySqlite ? Database::endedBySqliteMessage()
                                    : QStringLiteral("De transactie is al beëindigd.");
        return false;
    }
    if (!isInnermost()) {
        m_error = innerStillOpen();
        undoDownToOwnLevel();
        return false;
    }
    const Result committed = m_db.commit();
    if (!committed)
        m_error = committed.error;
    return bool(committed);
}

void Transaction::rollback()
{
    if (m_db.dropLevelsEndedBySqlite())
        m_error = Database::endedBySqliteMessage();
    if (!isOpen())
        return;
    if (!isInnermost())
        m_error = innerStillOpen();
    undoDownToOwnLevel();
}

// Undoes the levels inside this one, if any are still open, and then this one.
void Transaction::undoDownToOwnLevel()
{
    while (isOpen()) {
        const Result undone = m_db.rollback();
        if (!undone) {
            if (m_error.isEmpty())
                m_error = undone.error;
            // A failed rollback leaves no level open; stop in any case.
            break;
        }
    }
}
