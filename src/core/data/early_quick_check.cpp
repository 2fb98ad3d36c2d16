#include "core/data/early_quick_check.h"

#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/settings/data_location.h"
#include "core/settings/location_record.h"
#include "core/settings/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <ctime>
#include <system_error>

namespace {
QMutex runningMutex;
EarlyQuickCheck* running = nullptr;

// The books basedrive.dat points at, read without making the record when it is missing.
QString administrationFile(const QString& programDirectory)
{
    QByteArray bytes;
    if (!SettingsFile::readExisting(programDirectory + QLatin1Char('/') +
                                        QLatin1String(LocationRecord::FileName),
                                    LocationRecord::Size, bytes))
        return {};
    const LocationRecord location = LocationRecord::fromBytes(bytes);
    if (!DataLocation::checkDirectoryText(location.DriveText, location.DirectoryText))
        return {};
    const QString file = DataModule::administrationFile(
        location.DriveText,
        LocationRecord::administrationFromDirectoryText(location.DirectoryText));
    return QFileInfo(file).isFile() ? file : QString();
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file system keeps times in ticks (a few milliseconds; two seconds on a FAT stick), so a
// write in the tick the file was last written leaves its time as it was. Books last written
// longer ago than a tick get a later time from any write after the check began.
bool writtenLongAgo(const struct stat& info)
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return info.st_mtim.tv_sec < now.tv_sec - 3;
}
} // namespace

bool EarlyQuickCheck::Stamp::operator==(const Stamp& other) const
{
    if (exists != other.exists || sideFiles != other.sideFiles)
        return false;
    return !exists ||
           (info.st_dev == other.info.st_dev && info.st_ino == other.info.st_ino &&
            info.st_size == other.info.st_size && sameTime(info.st_mtim, other.info.st_mtim) &&
            sameTime(info.st_ctim, other.info.st_ctim));
}

EarlyQuickCheck::Stamp EarlyQuickCheck::Stamp::of(const QString& fileName)
{
    Stamp stamp;
    stamp.exists = ::stat(QFile::encodeName(fileName).constData(), &stamp.info) == 0;
    // With a -wal or -journal the check reads the changes kept there too, which another
    // copy of the program may still be writing.
    stamp.sideFiles = QFileInfo::exists(fileName + QStringLiteral("-wal")) ||
                      QFileInfo::exists(fileName + QStringLiteral("-journal"));
    return stamp;
}

EarlyQuickCheck::EarlyQuickCheck(const QString& programDirectory)
{
    const QMutexLocker lock(&runningMutex);
    if (running)
        return;
    m_fileName = administrationFile(programDirectory);
    if (m_fileName.isEmpty())
        return;
    m_canonicalName = QFileInfo(m_fileName).canonicalFilePath();
    m_before = Stamp::of(m_fileName);
    if (!m_before.exists || m_before.sideFiles || !writtenLongAgo(m_before.info)) {
        m_fileName.clear();
        return;
    }
    try {
        m_outcome = std::async(std::launch::async, [file = m_fileName] {
            Outcome outcome;
            outcome.result = AdministrationFile::check(file, true);
            outcome.after = Stamp::of(file);
            return outcome;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the open checks the file itself.
        m_fileName.clear();
        return;
    }
    running = this;
}

EarlyQuickCheck::~EarlyQuickCheck()
{
    {
        const QMutexLocker lock(&runningMutex);
        if (running == this)
            running = nullptr;
    }
    if (m_outcome.valid())
        m_outcome.wait();
}

std::optional<Result> EarlyQuickCheck::take(const QString& fileName)
{
    const QMutexLocker lock(&runningMutex);
    if (!running || running->m_canonicalName != QFileInfo(fileName).canonicalFilePath())
        return std::nullopt;
    return running->verdictIfUnchanged();
}

std::optional<Result> EarlyQuickCheck::verdictIfUnchanged()
{
    if (!m_outcome.valid())
        return std::nullopt;
    const Outcome outcome = m_outcome.get();
    if (!(outcome.after == m_before) || !(Stamp::of(m_fileName) == m_before))
        return std::nullopt;
    return outcome.result;
}
