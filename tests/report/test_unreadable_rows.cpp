/*
 * Builds a small notes database whose middle record cannot be read, then checks how a table, a
 * grid model and a report each deal with that record. damagedFile() writes three records, the
 * middle one long enough that its text spills onto overflow pages, and then overwrites the start
 * of the overflow page that holds the marker. init() rebuilds that file in a fresh temporary
 * directory before every test, opens it through Database and Table, and checks that all three
 * records are still counted. Each test then reaches the damaged record in its own way and expects
 * a refusal that gives the reason.
 */
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "report/banded_report.h"
#include "report/report_data_field.h"
#include "report/table_data_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The page size the byte patch assumes. Rounding the marker's offset down to a multiple of it
// gives the start of its page; for example, an offset of 9500 becomes 8192.
constexpr int kPageSize = 4096;

// Describes the same two columns that damagedFile() creates, Nr as REAL and Tekst as TEXT, so that
// Table can read them.
TableSchema notesSchema()
{
    TableSchema schema;
    schema.name = QStringLiteral("notities");
    FieldDef number;
    number.name = QStringLiteral("Nr");
    number.type = FieldType::Float;
    FieldDef text;
    text.name = QStringLiteral("Tekst");
    text.type = FieldType::Memo;
    schema.fields = {number, text};
    return schema;
}

// Three notes of which the middle one is too long for its page: its text lives on overflow
// pages, which a walk over the row list never reads. One of those pages is then damaged,
// so exactly that record cannot be read while its neighbours can.
QString damagedFile(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("notities.db"));
    const QString marker = QStringLiteral("MIDDEN-VAN-DE-LANGE-NOTITIE");
    {
        // The database lives in its own block, so it is disconnected and destroyed before the file
        // is patched byte by byte below.
        Database db(QStringLiteral("maken"));
        db.setFileName(file);
        if (!db.create() || !db.connect() ||
            !db.exec(QStringLiteral("CREATE TABLE notities (Nr REAL, Tekst TEXT)")))
            return QString();
        Statement insert(db.handle(), QStringLiteral("INSERT INTO notities VALUES (?, ?)"));
        // At over 18000 characters this text cannot fit on one page; the marker in the middle
        // gives a byte pattern to search for later.
        const QString longText =
            QString(9000, QLatin1Char('a')) + marker + QString(9000, QLatin1Char('b'));
        for (const auto& [nr, text] :
             {std::pair{1, QStringLiteral("eerste")}, std::pair{2, longText},
              std::pair{3, QStringLiteral("derde")}}) {
            // Resetting lets the same prepared statement run again with new bindings.
            insert.reset();
            insert.bind(1, nr);
            insert.bind(2, text);
            if (!insert.run())
                return QString();
        }
        db.disconnect();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return QString();
    // The marker is plain ASCII, so its Latin-1 bytes are the same as the stored text. When it is
    // not found, the empty return makes init() fail.
    const qint64 at = f.readAll().indexOf(marker.toLatin1());
    if (at < 0)
        return QString();
    // An overflow page starts with the number of the next one; one far beyond the file's end
    // breaks the chain.
    f.seek(at / kPageSize * kPageSize);
    f.write(QByteArray::fromHex("7fffffff"));
    return file;
}
} // namespace

class TestUnreadableRows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Table> m_notes;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString file = damagedFile(*m_dir);
        QVERIFY(!file.isEmpty());
        m_db = std::make_unique<Database>(QStringLiteral("notities"));
        m_db->setFileName(file);
        QVERIFY(m_db->connect());
        m_notes = std::make_unique<Table>(m_db.get(), notesSchema());
        QVERIFY(m_notes->open());
        // The damaged record still counts, because counting only walks the row list.
        QCOMPARE(m_notes->recordCount(), 3);
    }
    // Resets in this order so that the table closes before its database and the database before
    // the directory is removed.
    void cleanup()
    {
        m_notes.reset();
        m_db.reset();
        m_dir.reset();
    }

    void movingOntoItFailsWithTheReason()
    {
        QVERIFY(m_notes->first());
        QCOMPARE(m_notes->asString(QStringLiteral("Tekst")), QStringLiteral("eerste"));
        // Moving onto the second record fails, and the error names both the unreadable record and
        // the damage.
        QVERIFY(!m_notes->next());
        QVERIFY2(m_notes->lastError().contains(QStringLiteral("kan niet worden gelezen")),
                 qPrintable(m_notes->lastError()));
        QVERIFY2(m_notes->lastError().contains(QStringLiteral("beschadigd")),
                 qPrintable(m_notes->lastError()));
        // Editing it would post empty fields over the record.
        QVERIFY(!m_notes->edit());
        QCOMPARE(m_notes->state(), Table::State::Browse);
        // A further step still reaches the third record.
        QVERIFY(m_notes->next());
        QCOMPARE(m_notes->asString(QStringLiteral("Tekst")), QStringLiteral("derde"));
        // Row 1 is the damaged middle record, as in the model's rows 0 to 2.
        QVERIFY(!m_notes->moveToRow(1));
    }

    void aGridShowsItAsUnreadableNotBlank()
    {
        TableModel model(m_notes.get(), {QStringLiteral("Nr"), QStringLiteral("Tekst")});
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("eerste"));
        for (int column = 0; column < 2; ++column) {
            // Both cells show the placeholder, including the undamaged Nr, because the whole
            // record cannot be read.
            QCOMPARE(model.data(model.index(1, column)).toString(), QStringLiteral("(onleesbaar)"));
            QVERIFY(model.data(model.index(1, column), Qt::ToolTipRole)
                        .toString()
                        .contains(QStringLiteral("beschadigd")));
        }
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("derde"));
    }

    void aReportOverItFailsInsteadOfLeavingALineOut()
    {
        TableDataSource source(*m_notes);
        BandedReport report(QStringLiteral("TQuickReportNotities"));
        report.addBand(BandKind::Detail, 5)
            ->add<ReportDataField>(QStringLiteral("Tekst"))
            ->setGeometry(QRectF(0, 0, 80, 5));
        report.setDataSource(&source);
        // Generating must fail outright, and saving the PDF must fail as well.
        QVERIFY(!report.generate());
        QVERIFY2(report.runError().contains(QStringLiteral("kan niet worden gelezen")),
                 qPrintable(report.runError()));
        QVERIFY(!report.saveAsPdf(m_dir->filePath(QStringLiteral("notities.pdf"))));
    }
};

QTEST_MAIN(TestUnreadableRows)
#include "test_unreadable_rows.moc"
