/*
 * Keeps every settings record in memory and derives the program and data paths from them. The data
 * directory is built from the location record in memory, so whatever readLocation() or
 * setAdministration() left there decides where the four data directory files are read and written.
 * Every read and write passes through the readRecord and writeRecord templates, which hand each
 * record's bytes to SettingsFile and rebuild the record from them.
 */
#include "core/settings/settings.h"

#include "core/amount_format.h"
#include "core/settings/logo_size_rule.h"
#include "core/settings/settings_file.h"

#include <QDir>
#include <QStringList>

namespace {
// Empty for an unset, empty or relative variable, so such a value falls through to the next
// choice; otherwise cleaned, e.g. "/home/x//cfg/" gives "/home/x/cfg".
QString absoluteEnvironmentPath(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return {};
    return QDir::cleanPath(value);
}
} // namespace

QString Settings::locateProgramDirectory()
{
    const QString own = absoluteEnvironmentPath("FONDIREX_CONFIG_DIR");
    if (!own.isEmpty())
        return own;
    // Per the XDG rules a relative XDG_CONFIG_HOME is ignored.
    const QString xdg = absoluteEnvironmentPath("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg + QStringLiteral("/fondirex");
    // With neither variable usable and a home of /home/x this gives /home/x/.config/fondirex.
    return QDir::homePath() + QStringLiteral("/.config/fondirex");
}

Settings::Settings(const QString& programDirectory) : m_programDirectory(programDirectory) {}

Settings& Settings::shared()
{
    // Made once, on the first call, with the program directory located at that moment; later
    // changes to the environment do not move it.
    static Settings settings;
    return settings;
}

QString Settings::DataDirectory() const
{
    return m_location.DriveText + m_location.DirectoryText;
}

QString Settings::ManualFile() const
{
    return programFile("uitleg.rtf");
}

QString Settings::LogoFile() const
{
    return DataDirectory() + m_logoName.usedPart();
}

QString Settings::DatabaseFile() const
{
    return DataDirectory() + QStringLiteral("/fondirex.abs");
}

QString Settings::dataDirectoryFor(int administration) const
{
    return m_location.DriveText + LocationRecord::directoryTextFor(administration);
}

QString Settings::databaseFileFor(int administration) const
{
    return dataDirectoryFor(administration) + QStringLiteral("/fondirex.abs");
}

int Settings::administration() const
{
    return LocationRecord::administrationFromDirectoryText(m_location.DirectoryText);
}

void Settings::setAdministration(int administration)
{
    // Changes only the record in memory, yet dataFile() and DatabaseFile() follow it at once,
    // before anything is stored.
    m_location.DirectoryText = LocationRecord::directoryTextFor(administration);
}

void Settings::setAssociationName(const QString& name)
{
    m_options.AssociationName = OptionsRecord::limitedAssociationName(name);
}

QSize Settings::fitLogo(const QSize& picture)
{
    m_logoSize = LogoSizeRule::fit(picture);
    return m_logoSize;
}

QString Settings::programFile(const char* fileName) const
{
    return m_programDirectory + QLatin1Char('/') + QLatin1String(fileName);
}

QString Settings::dataFile(const char* fileName) const
{
    return DataDirectory() + QLatin1Char('/') + QLatin1String(fileName);
}

template <typename Record>
Result Settings::readRecord(const QString& path, const Record& defaults, Record& target)
{
    QByteArray bytes;
    // defaults.toBytes() must give Record::Size bytes, because an existing file's size is checked
    // against it.
    const Result result = SettingsFile::read(path, defaults.toBytes(), bytes);
    // Only a full record replaces target: after a failed read of an existing file the record keeps
    // its previous value, while a missing file that could not be written still yields the
    // defaults.
    if (bytes.size() == Record::Size)
        target = Record::fromBytes(bytes);
    return result;
}

template <typename Record> Result Settings::writeRecord(const QString& path, Record& record)
{
    const QByteArray bytes = record.toBytes();
    const Result result = SettingsFile::write(path, bytes);
    // Rebuilt from its own bytes even when writing failed, so memory holds what the file would
    // hold, with texts cut as toBytes() cuts them.
    record = Record::fromBytes(bytes);
    return result;
}

Result Settings::readLocation()
{
    return readRecord(programFile(LocationRecord::FileName), LocationRecord::defaults(),
                      m_location);
}

Result Settings::readColourScheme(
    const std::array<QString, ColourSchemeRecord::Administrations>& namesWhenCreated)
{
    return readRecord(programFile(ColourSchemeRecord::FileName),
                      ColourSchemeRecord::defaults(namesWhenCreated), m_colourScheme);
}

Result Settings::readMemberCaptions()
{
    return readRecord(dataFile(MemberFieldCaptions::FileName), MemberFieldCaptions::defaults(),
                      m_memberCaptions);
}

Result Settings::readMailAndLogo()
{
    return readRecord(dataFile(MailAndLogoRecord::FileName), MailAndLogoRecord::defaults(),
                      m_mailAndLogo);
}

Result Settings::readLogoName()
{
    return readRecord(dataFile(LogoNameRecord::FileName), LogoNameRecord::defaults(), m_logoName);
}

Result Settings::readOptions(bool createdAtStartup)
{
    const Result result = readRecord(dataFile(OptionsRecord::FileName),
                                     OptionsRecord::defaults(createdAtStartup), m_options);
    // Applied whatever the result, from the record now in memory: the file's values, the defaults,
    // or after a failure the previous values.
    AmountFormat::setDutchAmounts(m_options.DutchAmounts);
    return result;
}

Result Settings::writeLocation()
{
    return writeRecord(programFile(LocationRecord::FileName), m_location);
}

Result Settings::writeColourScheme()
{
    return writeRecord(programFile(ColourSchemeRecord::FileName), m_colourScheme);
}

Result Settings::writeMemberCaptions()
{
    return writeRecord(dataFile(MemberFieldCaptions::FileName), m_memberCaptions);
}

Result Settings::writeMailAndLogo()
{
    return writeRecord(dataFile(MailAndLogoRecord::FileName), m_mailAndLogo);
}

Result Settings::writeLogoName()
{
    return writeRecord(dataFile(LogoNameRecord::FileName), m_logoName);
}

Result Settings::writeOptions()
{
    return writeRecord(dataFile(OptionsRecord::FileName), m_options);
}

Result Settings::readDataDirectoryFiles(bool createdAtStartup)
{
    // The files do not depend on each other: one damaged file should not keep the others,
    // and the amount format, from following the new data directory.
    const Result results[] = {readMemberCaptions(), readMailAndLogo(), readLogoName(),
                              readOptions(createdAtStartup)};
    QStringList errors;
    bool created = false;
    // Errors win over creation: captions created and options unreadable give a failure carrying
    // the options message alone.
    for (const Result& result : results) {
        created = created || result.created;
        if (!result)
            errors.append(result.error);
    }
    if (!errors.isEmpty())
        return Result::failure(errors.join(QLatin1Char('\n')));
    return created ? Result::createdNew() : Result::success();
}
