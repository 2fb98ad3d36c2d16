/*
 * Checks the byte layout of six fixed-size settings records, their Windows-1252 counted-text
 * fields, and how Settings reads, creates and writes them in a program directory and a
 * per-administration data directory. Expected bytes are built by hand from length-prefixed fields
 * and little-endian integers, then compared with each record's toBytes and fromBytes and with the
 * files on disk. Every test runs under a fake HOME set once in initTestCase and in a fresh
 * temporary folder made in init. That folder's config path is also exported as
 * FONDIREX_CONFIG_DIR, so a Settings built without a directory lands there. cleanup restores the
 * global amount format that reading options changes.
 */
#include "core/amount_format.h"
#include "core/settings/logo_size_rule.h"
#include "core/settings/settings.h"
#include "core/settings/win1252_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Expected bytes are spelled out with these three on purpose dumb helpers, so a fault in the
// record code cannot hide in the expectation.
QByteArray zeros(int count)
{
    // Used both for padding and for all-zero fields; zeros(6) is also how an empty text with
    // capacity 5 looks.
    return QByteArray(count, '\0');
}

QByteArray counted(const QByteArray& characters, int capacity)
{
    // A counted field is one length byte, the characters, then zeros up to capacity, so it is
    // capacity + 1 bytes long when the text fits: counted("25", 5) gives 02 32 35 00 00 00. The
    // caller passes already encoded bytes, so accented letters must be written as Windows-1252
    // escapes.
    return QByteArray(1, char(characters.size())) + characters +
           zeros(capacity - int(characters.size()));
}

QByteArray int32(const char (&littleEndian)[5])
{
    // The array parameter accepts only a four-character literal (five with its terminator). The
    // first four bytes are taken as written, least significant first, so int32("\x0B\x00\x00\x00")
    // is 11. Embedded zero bytes are kept because the length is fixed rather than read up to the
    // first zero.
    return QByteArray(littleEndian, 4);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file compares equal to an
    // expected empty content rather than failing on its own.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    // Parent directories are made first, so a data file can be planted before Settings has created
    // its data directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY and QCOMPARE here return only from putFile; the test is marked failed but its caller
    // keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const char* const kEen = "Vereniging \xC9\xE9n"; // "Vereniging Één" in Windows-1252

LocationRecord filledLocation()
{
    // Drive text and directory text, in that order, matching the two 150-character fields of
    // basedrive.dat; Één puts non-ASCII text in the path.
    return {QStringLiteral("/home/Één"), QStringLiteral("/fondirex03")};
}

ColourSchemeRecord filledColourScheme()
{
    ColourSchemeRecord record;
    // Values chosen to hit distinct byte patterns: 255 gives FF 00 00 00, -1 gives four FF bytes,
    // 65535 gives FF FF 00 00, and 16505531 equals the default colour BB DA FB 00.
    record.Colours = {255, 16505531, -1, 0, 65535};
    // The empty name checks an empty counted field, and the euro sign checks a Windows-1252 byte
    // that Latin-1 does not have.
    record.Names = {QStringLiteral("Vereniging Één"), QStringLiteral("Jeugd"), QString(),
                    QStringLiteral("Veteranen"), QStringLiteral("Kas €")};
    return record;
}

MemberFieldCaptions filledCaptions()
{
    // Starting from the defaults and changing only the first and last of the twelve captions lets
    // the expected bytes reuse the ten default fields in between.
    MemberFieldCaptions record = MemberFieldCaptions::defaults();
    record.Captions[0] = QStringLiteral("Mobiel");
    record.Captions[11] = QStringLiteral("Één");
    return record;
}

MailAndLogoRecord filledMailAndLogo()
{
    MailAndLogoRecord record;
    // The three flags are the reverse of the defaults 01 01 00, so each flag byte is seen to move.
    record.PrintLogo = false;
    record.PrintLogoLeft = false;
    record.PrintLogoRight = true;
    record.SenderAddress = QStringLiteral("penning@vereniging.nl");
    record.SenderName = QStringLiteral("Vereniging Één");
    record.SmtpServer = QStringLiteral("smtp.vereniging.nl");
    record.SmtpUserId = QStringLiteral("pm");
    // The port is text, stored as a counted field of capacity 5 like the other strings.
    record.SmtpPort = QStringLiteral("587");
    return record;
}

LogoNameRecord filledLogoName()
{
    // A different folder and extension from the default, which LogoFile must reduce to its last
    // nineteen characters.
    return {QStringLiteral("/srv/oud/contribuutlogo.bmp")};
}

OptionsRecord filledOptions()
{
    OptionsRecord record;
    // Every non-text member differs from the all-zero defaults, so each integer field is visible
    // in the expected bytes.
    record.DutchAmounts = true;
    record.BookYearStartMonth = 11;
    record.CombinedGroup440 = true;
    record.LastBackupDirectory = QStringLiteral("/media/stick/backup");
    record.AssociationName = QStringLiteral("Vereniging Één");
    return record;
}

template <typename Record> bool roundTrips(const Record& record)
{
    // Only values that encode without loss can round trip; every filled record keeps to
    // Windows-1252 characters and to its field capacities.
    return Record::fromBytes(record.toBytes()) == record;
}

// Reading each file by its name, and the bytes of the record in memory that the read fills.
struct FileAccess
{
    // True for the two files kept in the program directory, false for the four in the data
    // directory; wrongSizeIsReportedAndLeftAlone uses it to place the damaged file.
    bool inProgramDirectory;
    // Reads only this one file and returns its Result.
    std::function<Result(Settings&)> read;
    // Serialises the record in memory, so a test can see whether a failed read changed it.
    std::function<QByteArray(const Settings&)> memory;
};

const QHash<QString, FileAccess>& fileAccess()
{
    // Built once on first use and keyed by each record's FileName, which the wrong-size rows give
    // as plain strings. Options are read with true, the same argument the start-up tests pass.
    static const QHash<QString, FileAccess> access = {
        {LocationRecord::FileName,
         {true, [](Settings& s) { return s.readLocation(); },
          [](const Settings& s) { return s.location().toBytes(); }}},
        {ColourSchemeRecord::FileName,
         {true, [](Settings& s) { return s.readColourScheme(); },
          [](const Settings& s) { return s.colourScheme().toBytes(); }}},
        {MemberFieldCaptions::FileName,
         {false, [](Settings& s) { return s.readMemberCaptions(); },
          [](const Settings& s) { return s.memberCaptions().toBytes(); }}},
        {MailAndLogoRecord::FileName,
         {false, [](Settings& s) { return s.readMailAndLogo(); },
          [](const Settings& s) { return s.mailAndLogo().toBytes(); }}},
        {LogoNameRecord::FileName,
         {false, [](Settings& s) { return s.readLogoName(); },
          [](const Settings& s) { return s.logoName().toBytes(); }}},
        {OptionsRecord::FileName,
         {false, [](Settings& s) { return s.readOptions(true); },
          [](const Settings& s) { return s.options().toBytes(); }}},
    };
    return access;
}

} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private:
    // Holds the fake home for the whole test case, so it outlives every m_dir.
    QTemporaryDir m_root;
    QString m_home;
    // Replaced in each init. The previous test's folder is removed when its QTemporaryDir is
    // destroyed, so no file carries over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Both paths lie under the per-test folder and are not created here; Settings must create them
    // itself.
    QString configDir() const { return m_dir->path() + QStringLiteral("/config"); }
    QString dataDrive() const { return m_dir->path() + QStringLiteral("/data"); }

    // Settings whose program and data directories both lie in this test's temporary folder.
    Settings settingsInTestFolder() const
    {
        // Location is set to the data drive with the standard directory text, which is
        // administration 0, so DataDirectory is dataDrive() + "/fondirex".
        Settings settings(configDir());
        settings.location() = {dataDrive(), QStringLiteral("/fondirex")};
        return settings;
    }

private slots:
    void initTestCase()
    {
        // Defaults point into the home directory: keep every file of this test out of the
        // real one.
        QVERIFY(m_root.isValid());
        m_home = m_root.path() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(m_home));
        // Exported once and changed by no test, so m_home also serves as the expected default
        // drive text.
        qputenv("HOME", m_home.toLocal8Bit());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The config directory is given through the program's own variable, which
        // locatesProgramDirectory shows takes precedence. XDG_CONFIG_HOME is cleared so that a
        // value left by that test cannot leak into the next.
        qputenv("FONDIREX_CONFIG_DIR", configDir().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }

    // readOptions sets the global amount format from the file, so it is put back to the standard
    // format after each test.
    void cleanup() { AmountFormat::setDutchAmounts(false); }

    void countedTextCodec_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("readBack");

        // Empty text with capacity 5 gives a zero length byte followed by five zero bytes.
        QTest::newRow("empty") << QString() << 5 << zeros(6) << QString();
        QTest::newRow("padded with zeros")
            << QStringLiteral("25") << 5 << QByteArray::fromHex("02 3235 000000")
            << QStringLiteral("25");
        QTest::newRow("exactly the capacity")
            << QStringLiteral("Telefoon 1") << 10 << counted("Telefoon 1", 10)
            << QStringLiteral("Telefoon 1");
        // Fifteen characters are cut to the first ten, and the length byte becomes 10, not 15.
        QTest::newRow("cut at the capacity")
            << QStringLiteral("Kenmerk 10 lang") << 10 << counted("Kenmerk 10", 10)
            << QStringLiteral("Kenmerk 10");
        QTest::newRow("accented letters") << QStringLiteral("Vereniging Één") << 20
                                          << counted(kEen, 20) << QStringLiteral("Vereniging Één");
        // The euro sign and curly quotes are in Windows-1252 at 0x80, 0x93 and 0x94 but not in
        // Latin-1, so a plain Latin-1 conversion would lose them.
        QTest::newRow("euro and quotes outside Latin-1")
            << QStringLiteral("€ “x”") << 10 << counted("\x80 \x93x\x94", 10)
            << QStringLiteral("€ “x”");
        // Ł and ź have no Windows-1252 byte and become '?', while ó maps to 0xF3. The literal is
        // split because "\xF3d" would be read as one longer hex escape.
        QTest::newRow("letters outside Windows-1252") << QStringLiteral("Łódź") << 10
                                                      << counted("?\xF3"
                                                                 "d?",
                                                                 10)
                                                      << QStringLiteral("?ód?");
        // The emoji is one character held in two UTF-16 units; it becomes a single '?', so the
        // length byte is 3.
        QTest::newRow("surrogate pair is one character")
            << QStringLiteral("a😀b") << 5 << counted("a?b", 5) << QStringLiteral("a?b");
    }

    void countedTextCodec()
    {
        QFETCH(QString, text);
        QFETCH(int, capacity);
        QFETCH(QByteArray, expected);
        QFETCH(QString, readBack);

        // Encoding must give exactly the expected field, and decoding that field must give
        // readBack, which differs from text whenever characters were cut or replaced.
        const QByteArray field = Win1252Codec::toCounted(text, capacity);
        QCOMPARE(field, expected);
        QCOMPARE(Win1252Codec::fromCounted(field, capacity), readBack);
    }

    void damagedLengthByteStaysInsideItsField()
    {
        // The length byte claims 255 characters. The literal is split so that the hex escape stops
        // at \xFF instead of swallowing the 'a'.
        const QByteArray field = QByteArray("\xFF"
                                            "abc") +
                                 QByteArray("next field");
        // With capacity 3 the read stops after three characters and never reaches "next field".
        QCOMPARE(Win1252Codec::fromCounted(field, 3), QStringLiteral("abc"));
    }

    void everyWindows1252ByteSurvivesReadAndWrite()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        // All 256 byte values, including those Windows-1252 leaves undefined, must decode to text
        // that encodes back to the same bytes.
        QCOMPARE(Win1252Codec::encode(Win1252Codec::decode(all)), all);
    }

    void recordBytes_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");

        // Little-endian 0x00FBDABB, which is 16505531 and the colour QColor(187, 218, 251) checked
        // on first start.
        const QByteArray defaultColour = int32("\xBB\xDA\xFB\x00");
        // Sizes follow from the layouts: basedrive.dat is 2 × 151 = 302, kschema.dat 5 × 4 + 5 ×
        // 21 + 3 = 128 and leden.cfg 12 × 11 = 132, matching the wrong-size messages below.
        QTest::newRow("basedrive.dat defaults")
            << LocationRecord::defaults().toBytes()
            << counted(m_home.toLatin1(), 150) + counted("/fondirex", 150);
        QTest::newRow("kschema.dat defaults")
            << ColourSchemeRecord::defaults().toBytes()
            << defaultColour.repeated(5) + counted("Fondirex (standaard)", 20) +
                   counted("Fondirex01", 20) + counted("Fondirex02", 20) +
                   counted("Fondirex03", 20) + counted("Fondirex04", 20) + zeros(3);
        QTest::newRow("leden.cfg defaults")
            << MemberFieldCaptions::defaults().toBytes()
            << counted("Telefoon 1", 10) + counted("Telefoon 2", 10) + counted("Opmerk 1", 10) +
                   counted("Opmerk 2", 10) + counted("Opmerk 3", 10) + counted("Kenmerk 1", 10) +
                   counted("Kenmerk 2", 10) + counted("Kenmerk 3", 10) + counted("Kenmerk 4", 10) +
                   counted("Kenmerk 5", 10) + counted("Kenmerk 6", 10) + counted("Kenmerk 7", 10);
        // instellst.dat holds three flag bytes, counted fields of 60, 40, 40 and 40, a 41-byte
        // block that is zero here and in the filled row, then the port: 3 + 61 + 123 + 41 + 6 =
        // 234 bytes.
        QTest::newRow("instellst.dat defaults")
            << MailAndLogoRecord::defaults().toBytes()
            << QByteArray("\x01\x01\x00", 3) + counted("", 60) + counted("", 40) + counted("", 40) +
                   counted("", 40) + zeros(41) + counted("25", 5);
        // A single counted field of capacity 200, so 201 bytes.
        QTest::newRow("logonaam.dat defaults")
            << LogoNameRecord::defaults().toBytes() << counted("/contribuutlogo.jpg", 200);
        // konfigur.dat holds three 4-byte integers, two 200-character counted fields and two
        // trailing bytes: 4 + 4 + 4 + 201 + 201 + 2 = 416. The start-up defaults are all zero too,
        // so both default rows give the same bytes.
        QTest::newRow("konfigur.dat defaults at start-up")
            << OptionsRecord::defaults(true).toBytes()
            << zeros(4) + int32("\x00\x00\x00\x00") + zeros(4) + counted("", 200) +
                   counted("", 200) + zeros(2);
        QTest::newRow("konfigur.dat defaults after a switch")
            << OptionsRecord::defaults(false).toBytes() << zeros(416);

        QTest::newRow("basedrive.dat filled")
            << filledLocation().toBytes()
            << counted("/home/\xC9\xE9n", 150) + counted("/fondirex03", 150);
        QTest::newRow("kschema.dat filled")
            << filledColourScheme().toBytes()
            << int32("\xFF\x00\x00\x00") + defaultColour + int32("\xFF\xFF\xFF\xFF") +
                   int32("\x00\x00\x00\x00") + int32("\xFF\xFF\x00\x00") + counted(kEen, 20) +
                   counted("Jeugd", 20) + counted("", 20) + counted("Veteranen", 20) +
                   counted("Kas \x80", 20) + zeros(3);
        // sliced(11, 110) skips the first 11-byte field and takes the next ten from the defaults,
        // captions two to eleven.
        QTest::newRow("leden.cfg filled")
            << filledCaptions().toBytes()
            << counted("Mobiel", 10) + MemberFieldCaptions::defaults().toBytes().sliced(11, 110) +
                   counted("\xC9\xE9n", 10);
        QTest::newRow("instellst.dat filled")
            << filledMailAndLogo().toBytes()
            << QByteArray("\x00\x00\x01", 3) + counted("penning@vereniging.nl", 60) +
                   counted(kEen, 40) + counted("smtp.vereniging.nl", 40) + counted("pm", 40) +
                   zeros(41) + counted("587", 5);
        QTest::newRow("logonaam.dat filled")
            << filledLogoName().toBytes() << counted("/srv/oud/contribuutlogo.bmp", 200);
        // DutchAmounts 1, BookYearStartMonth 11 (0x0B) and CombinedGroup440 1, followed by the two
        // texts.
        QTest::newRow("konfigur.dat filled")
            << filledOptions().toBytes()
            << QByteArray("\x01\x00\x00\x00", 4) + int32("\x0B\x00\x00\x00") +
                   int32("\x01\x00\x00\x00") + counted("/media/stick/backup", 200) +
                   counted(kEen, 200) + zeros(2);
    }

    void recordBytes()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        // Sizes are compared first; the spaced hex then makes a mismatch show which bytes differ.
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual.toHex(' '), expected.toHex(' '));
    }

    void recordsRoundTrip()
    {
        QVERIFY(roundTrips(filledLocation()));
        QVERIFY(roundTrips(filledColourScheme()));
        QVERIFY(roundTrips(filledCaptions()));
        QVERIFY(roundTrips(filledMailAndLogo()));
        QVERIFY(roundTrips(filledLogoName()));
        QVERIFY(roundTrips(filledOptions()));
        // defaults(false) is included because its all-zero bytes must also read back as an equal
        // record.
        QVERIFY(roundTrips(OptionsRecord::defaults(false)));
    }

    void settingsRoundTripThroughTheFiles()
    {
        Settings written = settingsInTestFolder();
        written.colourScheme() = filledColourScheme();
        written.memberCaptions() = filledCaptions();
        written.mailAndLogo() = filledMailAndLogo();
        written.logoName() = filledLogoName();
        written.options() = filledOptions();
        QVERIFY(written.writeLocation());
        QVERIFY(written.writeColourScheme());
        QVERIFY(written.writeMemberCaptions());
        QVERIFY(written.writeMailAndLogo());
        QVERIFY(written.writeLogoName());
        QVERIFY(written.writeOptions());

        // The second Settings starts from the config directory alone. readLocation must restore
        // the test folder's data drive before the data directory files can be found.
        Settings read(configDir());
        QVERIFY(read.readLocation());
        QVERIFY(read.readColourScheme());
        const Result dataFiles = read.readDataDirectoryFiles(true);
        QVERIFY2(dataFiles.ok, qPrintable(dataFiles.error));
        // created being false proves the files written above were read, not replaced by defaults.
        QVERIFY(!dataFiles.created);
        QVERIFY(read.location() == written.location());
        QVERIFY(read.colourScheme() == written.colourScheme());
        QVERIFY(read.memberCaptions() == written.memberCaptions());
        QVERIFY(read.mailAndLogo() == written.mailAndLogo());
        QVERIFY(read.logoName() == written.logoName());
        QVERIFY(read.options() == written.options());
    }

    void firstStartCreatesProgramFilesWithDefaults()
    {
        // Nothing exists yet, and the default constructor finds the program directory through
        // FONDIREX_CONFIG_DIR set in init.
        QVERIFY(!QDir(configDir()).exists());
        Settings settings;
        QCOMPARE(settings.ProgramDirectory(), configDir());

        const Result location = settings.readLocation();
        QVERIFY2(location.ok, qPrintable(location.error));
        QVERIFY(location.created);
        const std::array<QString, 5> shownNames = {QStringLiteral("Hoofd"), QStringLiteral("Een"),
                                                   QStringLiteral("Twee"), QStringLiteral("Drie"),
                                                   QStringLiteral("Vier")};
        // The given names become the stored names of a newly created scheme.
        const Result scheme = settings.readColourScheme(shownNames);
        QVERIFY2(scheme.ok, qPrintable(scheme.error));
        QVERIFY(scheme.created);

        // The created location file holds the fake home as drive and the standard directory text.
        QCOMPARE(fileBytes(configDir() + "/basedrive.dat"),
                 counted(m_home.toLatin1(), 150) + counted("/fondirex", 150));
        // Bytes 20 to 40 are the first name field, right after the five 4-byte colours.
        QCOMPARE(fileBytes(configDir() + "/kschema.dat").sliced(20, 21), counted("Hoofd", 20));
        QCOMPARE(settings.colourScheme().Names, shownNames);
        QCOMPARE(settings.colourScheme().colour(0), QColor(187, 218, 251));
        QCOMPARE(settings.DataDirectory(), m_home + "/fondirex");
        QCOMPARE(settings.administration(), 0);
        QCOMPARE(settings.ManualFile(), configDir() + "/uitleg.rtf");

        // A second read finds the files it created and keeps the names that were stored in them.
        QVERIFY(!settings.readLocation().created);
        QVERIFY(!settings.readColourScheme().created);
        QCOMPARE(settings.colourScheme().Names, shownNames);
    }

    void dataDirectoryFilesCreatedWithDefaults_data()
    {
        QTest::addColumn<bool>("createdAtStartup");
        QTest::addColumn<int>("bookYearStartMonth");
        // Both cases expect month 0; only the flag passed to readDataDirectoryFiles differs.
        QTest::newRow("at start-up") << true << 0;
        QTest::newRow("after an administration switch") << false << 0;
    }

    void dataDirectoryFilesCreatedWithDefaults()
    {
        QFETCH(bool, createdAtStartup);
        QFETCH(int, bookYearStartMonth);

        Settings settings = settingsInTestFolder();
        // Administration 2 selects the directory fondirex02, which must not exist before the read.
        settings.setAdministration(2);
        const QString dataDirectory = dataDrive() + "/fondirex02";
        QVERIFY(!QDir(dataDirectory).exists());

        const Result result = settings.readDataDirectoryFiles(createdAtStartup);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(fileBytes(dataDirectory + "/leden.cfg"),
                 MemberFieldCaptions::defaults().toBytes());
        QCOMPARE(fileBytes(dataDirectory + "/instellst.dat"),
                 MailAndLogoRecord::defaults().toBytes());
        QCOMPARE(fileBytes(dataDirectory + "/logonaam.dat"), LogoNameRecord::defaults().toBytes());
        // Bytes 4 to 7 hold the book year start month as a little-endian integer.
        QCOMPARE(fileBytes(dataDirectory + "/konfigur.dat").sliced(4, 4),
                 QByteArray(1, char(bookYearStartMonth)) + zeros(3));
        QCOMPARE(settings.options().BookYearStartMonth, bookYearStartMonth);
        QCOMPARE(settings.LogoFile(), dataDirectory + "/contribuutlogo.jpg");
    }

    void wrongSizeIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("sizes");

        // Each row misses the size Settings expects for that file, by far or by a single byte, in
        // both directions.
        QTest::newRow("basedrive.dat too short")
            << QStringLiteral("basedrive.dat") << QByteArray("kapot") << "(5 bytes, verwacht 302)";
        QTest::newRow("kschema.dat empty")
            << QStringLiteral("kschema.dat") << QByteArray() << "(0 bytes, verwacht 128)";
        QTest::newRow("leden.cfg one byte short")
            << QStringLiteral("leden.cfg") << QByteArray(131, 'x') << "(131 bytes, verwacht 132)";
        QTest::newRow("instellst.dat one byte long")
            << QStringLiteral("instellst.dat") << QByteArray(235, '\x01')
            << "(235 bytes, verwacht 234)";
        QTest::newRow("logonaam.dat text file")
            << QStringLiteral("logonaam.dat") << QByteArray("/contribuutlogo.jpg\n")
            << "(20 bytes, verwacht 201)";
        QTest::newRow("konfigur.dat twice the size")
            << QStringLiteral("konfigur.dat") << QByteArray(832, '\x07')
            << "(832 bytes, verwacht 416)";
    }

    void wrongSizeIsReportedAndLeftAlone()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, sizes);

        Settings settings = settingsInTestFolder();
        const FileAccess& access = fileAccess()[fileName];
        // The damaged file goes in the directory its record belongs to; for the data files that is
        // fondirex under the data drive.
        const QString path =
            (access.inProgramDirectory ? configDir() : settings.DataDirectory()) + "/" + fileName;
        putFile(path, content);
        // Taken before the read, so the last check shows the failed read left the record in memory
        // unchanged.
        const QByteArray memoryBefore = access.memory(settings);

        const Result result = access.read(settings);

        QVERIFY(!result.ok);
        QVERIFY(!result.created);
        // The Dutch message names the path and both the actual and the expected size.
        QCOMPARE(result.error, QStringLiteral("Het instellingenbestand %1 heeft een onjuiste "
                                              "grootte %2 en is niet gewijzigd.")
                                   .arg(path, sizes));
        // The damaged file must remain byte for byte as it was.
        QCOMPARE(fileBytes(path), content);
        QCOMPARE(access.memory(settings), memoryBefore);
    }

    void oneDamagedDataFileDoesNotStopTheOthers()
    {
        Settings settings = settingsInTestFolder();
        const QString captions = settings.DataDirectory() + "/leden.cfg";
        // Only the captions file is damaged, yet the read must still go on to the three other data
        // files.
        putFile(captions, "kapot");

        const Result result = settings.readDataDirectoryFiles(false);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(captions), qPrintable(result.error));
        QVERIFY(QFile::exists(settings.DataDirectory() + "/instellst.dat"));
        QVERIFY(QFile::exists(settings.DataDirectory() + "/logonaam.dat"));
        // Read with false, the options file is created from defaults(false), all 416 bytes zero.
        QCOMPARE(fileBytes(settings.DataDirectory() + "/konfigur.dat"), zeros(416));
        QCOMPARE(fileBytes(captions), QByteArray("kapot"));
    }

    void otherFileErrorsGiveDutchMessages()
    {
        Settings settings = settingsInTestFolder();
        const QString options = settings.DataDirectory() + "/konfigur.dat";
        // A directory at the options file's path makes the path exist but not readable as a file.
        QVERIFY(QDir().mkpath(options));
        const Result unreadable = settings.readOptions(true);
        QVERIFY(!unreadable.ok);
        QVERIFY2(unreadable.error.startsWith("Het instellingenbestand " + options +
                                             " kan niet worden gelezen"),
                 qPrintable(unreadable.error));

        // A file where the data directory should be: nothing can be created below it.
        putFile(dataDrive() + "/fondirex01", "geen map");
        // Administration 1 points the data directory at the plain file just planted.
        settings.setAdministration(1);
        const Result blocked = settings.readMemberCaptions();
        QVERIFY(!blocked.ok);
        QCOMPARE(
            blocked.error,
            QStringLiteral("De map %1 voor het instellingenbestand kan niet worden aangemaakt.")
                .arg(dataDrive() + "/fondirex01"));
        // The file is missing, so its defaults are the right values even if unsaved.
        QVERIFY(settings.memberCaptions() == MemberFieldCaptions::defaults());
    }

    void writeReplacesTheFileAndKeepsWhatItStored()
    {
        Settings settings = settingsInTestFolder();
        // created being true shows the file did not exist before.
        QVERIFY(settings.readOptions(true).created);
        // 300 characters, which writing cuts to 200.
        settings.options().LastBackupDirectory = QStringLiteral("/m").repeated(150);
        settings.options().AssociationName = QStringLiteral("Club “Ł”");
        QVERIFY(settings.writeOptions());

        const QDir directory(settings.DataDirectory());
        // Only konfigur.dat is present, so writing leaves no other file beside it.
        QCOMPARE(directory.entryList(QDir::Files), QStringList{"konfigur.dat"});
        QCOMPARE(fileBytes(directory.filePath("konfigur.dat")), settings.options().toBytes());
        // The record in memory is updated to what was stored: the cut text, and '?' for Ł, which
        // has no Windows-1252 byte, while the curly quotes survive.
        QCOMPARE(settings.options().LastBackupDirectory.size(), 200);
        QCOMPARE(settings.options().AssociationName, QStringLiteral("Club “?”"));
    }

    void administrationFromDirectoryText_data()
    {
        QTest::addColumn<QString>("directoryText");
        QTest::addColumn<int>("administration");
        // The rows show that only the last character counts: a digit 1 to 4 gives that
        // administration and anything else gives 0, whatever precedes it and whichever slash is
        // used.
        QTest::newRow("standard") << "/fondirex" << 0;
        QTest::newRow("first") << "/fondirex01" << 1;
        QTest::newRow("third") << "/fondirex03" << 3;
        QTest::newRow("fourth") << "/fondirex04" << 4;
        QTest::newRow("five is no administration") << "/fondirex05" << 0;
        QTest::newRow("zero") << "/fondirex00" << 0;
        QTest::newRow("old backslash text") << "\\fondirex02" << 2;
        QTest::newRow("any other name ending in 3") << "/boekhouding2023" << 3;
        QTest::newRow("empty") << "" << 0;
    }

    void administrationFromDirectoryText()
    {
        QFETCH(QString, directoryText);
        QFETCH(int, administration);
        QCOMPARE(LocationRecord::administrationFromDirectoryText(directoryText), administration);
    }

    void administrationSwitchPaths_data()
    {
        QTest::addColumn<int>("administration");
        QTest::addColumn<QString>("directoryText");
        QTest::newRow("0") << 0 << "/fondirex";
        QTest::newRow("1") << 1 << "/fondirex01";
        QTest::newRow("4") << 4 << "/fondirex04";
    }

    void administrationSwitchPaths()
    {
        QFETCH(int, administration);
        QFETCH(QString, directoryText);

        Settings settings(configDir());
        settings.location().DriveText = QStringLiteral("/srv/boek");
        // Setting the administration rewrites DirectoryText: 0 gives /fondirex, and 1 to 4 give
        // /fondirex01 to /fondirex04.
        settings.setAdministration(administration);
        QCOMPARE(settings.location().DirectoryText, directoryText);
        QCOMPARE(settings.administration(), administration);
        QCOMPARE(settings.DataDirectory(), "/srv/boek" + directoryText);
        QCOMPARE(settings.DatabaseFile(), "/srv/boek" + directoryText + "/fondirex.abs");
        // databaseFileFor with the current administration must name the same file as DatabaseFile.
        QCOMPARE(settings.databaseFileFor(administration), settings.DatabaseFile());
    }

    void startsInTheAdministrationOfTheLocationFile()
    {
        // Written before Settings is built, so the administration checked below can only come from
        // reading this file.
        putFile(configDir() + "/basedrive.dat", counted("/srv", 150) + counted("/fondirex03", 150));
        Settings settings;
        const Result result = settings.readLocation();
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(!result.created);
        QCOMPARE(settings.administration(), 3);
        QCOMPARE(settings.DataDirectory(), QStringLiteral("/srv/fondirex03"));
        QCOMPARE(settings.DatabaseFile(), QStringLiteral("/srv/fondirex03/fondirex.abs"));
    }

    void optionsFileSwitchesAmountFormat_data()
    {
        QTest::addColumn<char>("dutchAmounts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Dutch") << '\x01' << "1.234,50";
        QTest::newRow("standard") << '\x00' << "1,234.50";
    }

    void optionsFileSwitchesAmountFormat()
    {
        QFETCH(char, dutchAmounts);
        QFETCH(QString, shown);

        // The format is first set to the opposite of the file's flag, so the check passes only if
        // reading the file switched it; 1234.5 then shows as 1.234,50 or 1,234.50.
        AmountFormat::setDutchAmounts(dutchAmounts == 0);
        Settings settings = settingsInTestFolder();
        putFile(settings.DataDirectory() + "/konfigur.dat",
                QByteArray(1, dutchAmounts) + zeros(OptionsRecord::Size - 1));
        QVERIFY(settings.readOptions(true));
        QCOMPARE(AmountFormat::format(1234.5), shown);
    }

    void associationNameIsLimitedTo40Characters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        // Twenty characters repeated twice make exactly forty, with accented letters that each
        // count as one.
        const QString forty = QStringLiteral("Vereniging Één voor ").repeated(2);
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("40 characters") << forty << forty;
        QTest::newRow("41 characters") << forty + "x" << forty;
        QTest::newRow("60 characters") << forty + QString(20, 'y') << forty;
    }

    void associationNameIsLimitedTo40Characters()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);

        Settings settings = settingsInTestFolder();
        settings.setAssociationName(name);
        QCOMPARE(settings.AssociationName(), kept);
        QVERIFY(settings.writeOptions());

        const QByteArray stored = fileBytes(settings.DataDirectory() + "/konfigur.dat");
        // The association name field starts at byte 213, after three 4-byte integers and the
        // 201-byte backup directory field. On disk it keeps its full capacity of 200 even though
        // only 40 characters are kept.
        QCOMPARE(stored.sliced(213, 201), counted(Win1252Codec::encode(kept), 200));
        Settings reread = settingsInTestFolder();
        QVERIFY(reread.readOptions(true));
        QCOMPARE(reread.AssociationName(), kept);
    }

    void longAssociationNameInFileIsCutOnReading()
    {
        Settings settings = settingsInTestFolder();
        putFile(settings.DataDirectory() + "/konfigur.dat",
                zeros(213) + counted(QByteArray(60, 'a'), 200) + zeros(2));
        QVERIFY(settings.readOptions(true));
        QCOMPARE(settings.AssociationName(), QString(40, 'a'));
    }

    void logoFileUsesTheLastNineteenCharacters_data()
    {
        QTest::addColumn<QString>("logoName");
        QTest::addColumn<QString>("tail");
        // /contribuutlogo.bmp is exactly nineteen characters, so only the folder part is dropped;
        // a name of nineteen characters or fewer is kept whole.
        QTest::newRow("default") << "/contribuutlogo.jpg"
                                 << "/contribuutlogo.jpg";
        QTest::newRow("bitmap in another directory") << "/home/ander/oude map/contribuutlogo.bmp"
                                                     << "/contribuutlogo.bmp";
        QTest::newRow("shorter name") << "/logo.png"
                                      << "/logo.png";
    }

    void logoFileUsesTheLastNineteenCharacters()
    {
        QFETCH(QString, logoName);
        QFETCH(QString, tail);

        Settings settings = settingsInTestFolder();
        putFile(settings.DataDirectory() + "/logonaam.dat",
                counted(logoName.toLatin1(), LogoNameRecord::NameCapacity));
        QVERIFY(settings.readLogoName());
        QCOMPARE(settings.LogoFile(), settings.DataDirectory() + tail);
    }

    void logoSizeRule_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // The box is 355 by 150, and the smaller of the two scales applies: 300 × 150/400 = 112.5.
        // Halves round to even, while 355 × 150/151 ≈ 352.6 gives 353.
        QTest::newRow("wide, twice the box") << QSize(710, 300) << QSize(355, 150);
        QTest::newRow("tall, 37.5 rounds to even 38") << QSize(100, 400) << QSize(38, 150);
        QTest::newRow("tall, 112.5 rounds to even 112") << QSize(300, 400) << QSize(112, 150);
        QTest::newRow("wide, 2.5 rounds to even 2") << QSize(710, 5) << QSize(355, 2);
        // A picture already inside the box is not enlarged.
        QTest::newRow("small keeps its size") << QSize(300, 100) << QSize(300, 100);
        QTest::newRow("exactly the box") << QSize(355, 150) << QSize(355, 150);
        QTest::newRow("one wider than the box") << QSize(356, 150) << QSize(355, 150);
        QTest::newRow("one higher than the box") << QSize(355, 151) << QSize(353, 150);
        // Fitting the width alone, 400 to 355, would leave 266 rows, so the height scale 150/300
        // applies and gives 200 by 150.
        QTest::newRow("wide but still too high") << QSize(400, 300) << QSize(200, 150);
        QTest::newRow("square") << QSize(600, 600) << QSize(150, 150);
        QTest::newRow("no picture") << QSize(0, 0) << QSize(0, 0);
    }

    void logoSizeRule()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QCOMPARE(LogoSizeRule::fit(picture), shown);

        Settings settings(configDir());
        settings.fitLogo(picture);
        // Settings::fitLogo must give the same size as the rule on its own.
        QCOMPARE(QSize(settings.LogoWidth(), settings.LogoHeight()), shown);
    }

    void locatesProgramDirectory_data()
    {
        QTest::addColumn<QString>("ownVariable");
        QTest::addColumn<QString>("xdgVariable");
        QTest::addColumn<QString>("expected");
        // A trailing slash is dropped from the own variable, which wins over XDG_CONFIG_HOME.
        QTest::newRow("own variable wins") << "/etc/fx/"
                                           << "/xdg"
                                           << "/etc/fx";
        // An empty own variable counts as unset, and XDG_CONFIG_HOME then gets /fondirex appended.
        QTest::newRow("XDG config home") << ""
                                         << "/xdg"
                                         << "/xdg/fondirex";
        // A relative XDG value falls back to the .config folder in the home directory, just as
        // when neither variable is set.
        QTest::newRow("relative XDG config home is ignored")
            << ""
            << "xdg" << m_home + "/.config/fondirex";
        QTest::newRow("neither") << ""
                                 << "" << m_home + "/.config/fondirex";
    }

    void locatesProgramDirectory()
    {
        QFETCH(QString, ownVariable);
        QFETCH(QString, xdgVariable);
        QFETCH(QString, expected);

        // These overrides last only until the next init resets both variables.
        qputenv("FONDIREX_CONFIG_DIR", ownVariable.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", xdgVariable.toLocal8Bit());
        QCOMPARE(Settings::locateProgramDirectory(), expected);
    }
};

// No GUI application is created; the .moc include supplies the meta-object code for the Q_OBJECT
// class defined in this file.
QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "test_settings_files.moc"
