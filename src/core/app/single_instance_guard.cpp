#include "core/app/single_instance_guard.h"

#include "core/settings/private_files.h"

#include <QDir>
#include <QFileInfo>

SingleInstanceGuard::SingleInstanceGuard(const QString& programDirectory)
    : m_path(programDirectory + QLatin1Char('/') + QLatin1String(LockFileName))
{
}

bool SingleInstanceGuard::acquire()
{
    if (m_held)
        return true;
    m_unwritable.clear();
    // The very first start finds no program directory yet; only a free lock creates it.
    const QString directory = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(m_path) && !PrivateFiles::makeDirectory(directory)) {
        m_unwritable = unwritableMessage(directory);
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_path);
    // A running copy may hold the lock for weeks: only a dead owner makes it stale.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
    if (!m_held) {
        // A lock that cannot even be made says nothing about another copy.
        if (m_lock->error() != QLockFile::LockFailedError)
            m_unwritable = unwritableMessage(directory);
        m_lock.reset();
        return false;
    }
    PrivateFiles::restrict(m_path);
    return true;
}

QString SingleInstanceGuard::unwritableMessage(const QString& directory)
{
    return QStringLiteral("In de configuratiemap %1 kan niet worden geschreven. Het programma "
                          "kan zo niet starten: geef uzelf schrijfrechten op die map.")
        .arg(QDir::toNativeSeparators(directory));
}
