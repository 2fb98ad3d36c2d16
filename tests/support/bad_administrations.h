#pragma once

#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "core/store/statement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The administrations the program must refuse without changing a byte, each laid out below
// one temporary root: the program directory in root/config, the drive in root/drive. Shared
// by the test of the open routine and the test of `fondirex --check`.
namespace BadAdministrations {

// The bad files and locations, each with the words its refusal must contain: the columns
// "kind" (what prepare() makes) and "message".
inline void addCases()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("not sqlite") << "not sqlite"
                                << "is geen database van dit programma";
    QTest::newRow("truncated") << "truncated"
                               << "is beschadigd en wordt niet geopend";
    QTest::newRow("damaged pages") << "damaged pages"
                                   << "is beschadigd en wordt niet geopend";
    QTest::newRow("missing table") << "missing table"
                                   << "de tabel(len) hulp ontbreken";
    QTest::newRow("missing account") << "missing account"
                                     << "ontbreekt rekening 211 van het";
    QTest::newRow("dangling link") << "dangling link"
                                   << "/stick/fondirex.abs, dat niet bestaat";
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "/drive/fondirex is alleen-lezen";
    QTest::newRow("missing drive") << "missing drive"
                                   << "/stick bestaat niet. Is de schijf "
                                      "aangesloten?";
    QTest::newRow("relative drive") << "relative drive"
                                    << "\"drive\" is geen volledig pad";
    QTest::newRow("dotdot in drive") << "dotdot in drive"
                                     << "bevat \"..\"";
    QTest::newRow("dotdot in directory") << "dotdot in directory"
                                         << "bevat \"..\"";
}

inline QString programDirectory(const QString& root)
{
    return root + QStringLiteral("/config");
}
inline QString drive(const QString& root)
{
    return root + QStringLiteral("/drive");
}
inline QString databaseFile(const QString& root)
{
    return DataModule::administrationFile(drive(root), 0);
}

inline bool writeLocation(const QString& root, const QString& driveText,
                          const QString& directoryText = QStringLiteral("/fondirex"))
{
    Settings settings(programDirectory(root));
    settings.location().DriveText = driveText;
    settings.location().DirectoryText = directoryText;
    return bool(settings.writeLocation());
}

// An administration as the program leaves it, with enough journal lines to fill many pages.
inline bool writeGoodAdministration(const QString& root, int lines = 3000)
{
    if (!QDir().mkpath(drive(root)))
        return false;
    DataModule data;
    data.SelectAdministration(drive(root), 0);
    if (!data.OpenAllTables().error.isEmpty())
        return false;
    data.CloseAllTables();
    if (!data.Database1.connect() || !data.Database1.begin())
        return false;
    Statement insert(
        data.Database1.handle(),
        QStringLiteral("INSERT INTO journaal (JrNr, Datum, Omschrijving, Vanrekening, "
                       "Naarrekening, Bedrag) VALUES (?, '2024-03-01', ?, 701, 101, ?)"));
    for (int n = 1; n <= lines; ++n) {
        insert.reset();
        if (!insert.bindAll({double(n), QStringLiteral("Contributie lid %1").arg(n), 12.5}) ||
            !insert.run())
            return false;
    }
    return bool(data.Database1.commit());
}

inline bool execOn(const QString& file, const QString& sql)
{
    Database db(QStringLiteral("bewerk"));
    db.setFileName(file);
    return db.connect() && db.exec(sql);
}

inline bool overwrite(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

// Lays out the case `kind` below `root`. Returns false when that failed.
inline bool prepare(const QString& root, const QString& kind)
{
    const QString file = databaseFile(root);
    if (kind == QLatin1String("missing drive"))
        return writeLocation(root, root + QStringLiteral("/stick"));
    if (kind == QLatin1String("relative drive"))
        return QDir().mkpath(drive(root)) && writeLocation(root, QStringLiteral("drive"));
    if (kind == QLatin1String("dotdot in drive"))
        return QDir().mkpath(drive(root)) &&
               writeLocation(root, drive(root) + QStringLiteral("/../drive"));
    if (kind == QLatin1String("dotdot in directory"))
        return writeGoodAdministration(root, 10) &&
               writeLocation(root, drive(root), QStringLiteral("/../drive/fondirex"));
    if (!writeLocation(root, drive(root)))
        return false;
    if (kind == QLatin1String("not sqlite")) {
        if (!QDir().mkpath(QFileInfo(file).path()))
            return false;
        QFile f(file);
        return f.open(QIODevice::WriteOnly) &&
               f.write(QByteArray("Ledenlijst van de vereniging\n").repeated(200)) > 0;
    }
    if (kind == QLatin1String("dangling link"))
        return QDir().mkpath(QFileInfo(file).path()) &&
               QFile::link(root + QStringLiteral("/stick/fondirex.abs"), file);
    if (!writeGoodAdministration(root))
        return false;
    if (kind == QLatin1String("truncated"))
        return QFile::resize(file, QFileInfo(file).size() / 2);
    if (kind == QLatin1String("damaged pages")) {
        // Garbage over a run of pages in the middle: the journal's rows live there.
        const qint64 middle = QFileInfo(file).size() / 2 / 4096 * 4096;
        return overwrite(file, middle, QByteArray(3 * 4096, char(0xa5)));
    }
    if (kind == QLatin1String("missing table"))
        return execOn(file, QStringLiteral("DROP TABLE hulp"));
    if (kind == QLatin1String("missing account"))
        return execOn(file, QStringLiteral("DELETE FROM rekeningen WHERE Nummer = 211"));
    if (kind == QLatin1String("read-only folder"))
        return ::chmod(QFile::encodeName(QFileInfo(file).path()).constData(), 0500) == 0;
    return false;
}

// Every entry below `root`: its kind, rights, and its content's digest or the link's target.
inline QMap<QString, QString> snapshot(const QString& root)
{
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        QString description = QString::number(info.st_mode, 8);
        if (S_ISLNK(info.st_mode)) {
            description += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                description += QLatin1Char(' ') +
                               QString::fromLatin1(QCryptographicHash::hash(
                                                       file.readAll(), QCryptographicHash::Sha256)
                                                       .toHex());
        }
        entries.insert(path.mid(root.size()), description);
    }
    return entries;
}

// Folders and files that the owner may not write stop nobody who runs as root: a test that
// needs them read-only runs its program as an ordinary user, to whom the tree is handed.
constexpr uid_t OrdinaryUser = 65534;
constexpr gid_t OrdinaryGroup = 65534;

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

inline void handOver(const QString& root, uid_t user, gid_t group)
{
    ::chown(QFile::encodeName(root).constData(), user, group);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), user, group);
}

// Gives every folder below `root` its owner's full rights back, so the temporary directory
// can be removed.
inline void restoreRights(const QString& root)
{
    ::chmod(QFile::encodeName(root).constData(), 0700);
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    if (runningAsRoot())
        handOver(root, 0, 0);
}

} // namespace BadAdministrations
