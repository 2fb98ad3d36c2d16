// Importing an MT940 statement of 10,000 lines in the bank import window of a started
// program, on an administration with 1,000 members: from "Bestand kiezen..." to the grid
// painted with every line, its proposal and its reason. The file is read from disk, detected,
// read, keyed, proposed (every member's IBAN looked up, open items and rules tried) and shown.
// Nine lines in ten come from members in ABN AMRO's structured :86: form, cut into lines of
// 65 characters; the rest are bank costs matched by a rule.
#include "core/bankimport/bank_file_reader.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "core/store/statement.h"
#include "generate_administration.h"
#include "gui/app/application_frame.h"
#include "gui/app/desktop_dialogs.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/colour_button.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
constexpr int kMembers = 1000;
const QString kOwnIban = QStringLiteral("NL02RABO0123456789");

QString memberIban(int member)
{
    return QStringLiteral("NL91ABNA04171%1").arg(member, 5, 10, QLatin1Char('0'));
}

// A field cut into lines of 65 characters, the tag included, as the banks write it.
QString field(const QString& tag, const QString& text)
{
    QString rest = QStringLiteral(":%1:%2").arg(tag, text);
    QString out;
    while (rest.size() > 65) {
        out += rest.left(65) + u'\n';
        rest = rest.mid(65);
    }
    return out + rest + u'\n';
}

QString line(int n)
{
    const bool cost = n % 10 == 0;
    const QString date = QStringLiteral("2401%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    const QString statementLine =
        QStringLiteral("%1%2%3%4N%5NONREF//BANK%6")
            .arg(date, date.mid(2), cost ? QStringLiteral("D") : QStringLiteral("C"))
            .arg(cost ? QStringLiteral("1,25") : QStringLiteral("12,50"))
            .arg(cost ? QStringLiteral("MSC") : QStringLiteral("TRF"))
            .arg(n);
    const QString details =
        cost ? QStringLiteral("/TRTP/KOSTEN/NAME/Bank/REMI/kosten betalingsverkeer/")
             : QStringLiteral("/TRTP/SEPA OVERBOEKING/IBAN/%1/BIC/ABNANL2A/NAME/Lid %2 met een "
                              "naam/REMI/contributie januari lid %2/EREF/LID%2-2024-01")
                   .arg(memberIban(n % kMembers))
                   .arg(n % kMembers);
    return field(QStringLiteral("61"), statementLine) + field(QStringLiteral("86"), details);
}

QByteArray mt940(int lines)
{
    qint64 total = 0;
    QString body;
    for (int n = 0; n < lines; ++n) {
        body += line(n);
        total += n % 10 == 0 ? -125 : 1250;
    }
    const QString closing =
        QStringLiteral("%1,%2").arg(total / 100).arg(total % 100, 2, 10, QLatin1Char('0'));
    return (QStringLiteral("ABNANL2A\n940\nABNANL2A\n:20:ABN AMRO BANK NV\n:25:%1\n:28C:00001\n"
                           ":60F:C231231EUR0,00\n")
                .arg(kOwnIban) +
            body + QStringLiteral(":62F:C240131EUR%1\n-\n").arg(closing))
        .toLatin1();
}

// Members with an IBAN, a rule for the bank's costs and our own IBAN tied to bank 101.
QString prepareBooks(const QString& drive)
{
    if (QString error = generateAdministration(drive, 1000, kMembers); !error.isEmpty())
        return error;
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (QString error = data.OpenAllTables().error; !error.isEmpty())
        return error;
    data.Database1.exec(QStringLiteral("BEGIN"));
    Statement iban(data.Database1.handle(),
                   QStringLiteral("UPDATE leden SET BankGiro = ? WHERE Naam = ?"));
    for (int m = 0; m < kMembers; ++m) {
        iban.reset();
        iban.bindAll({memberIban(m), QStringLiteral("Lid%1").arg(m)});
        iban.run();
    }
    data.Database1.exec(QStringLiteral(
        "INSERT INTO bankafspraken (TegenIban, NaamBevat, TekstBevat, Rekening, Prioriteit) "
        "VALUES ('', 'Bank', 'kosten', 405, 1)"));
    data.Database1.exec(
        QStringLiteral("INSERT INTO bankrekeningen (Iban, Rekening) VALUES ('%1', 101)")
            .arg(kOwnIban));
    data.Database1.exec(QStringLiteral("COMMIT"));
    data.Database1.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return QString();
}

// The statement the window's file dialog chooses, without showing it.
class StatementDialogs : public DesktopDialogs
{
public:
    QString statement;

    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return statement;
    }
};

// A started program on those books, in a configuration directory of its own.
struct ImportProgram
{
    QTemporaryDir dir;
    StatementDialogs dialogs;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Shell> shell;
    QString error;

    ImportProgram()
    {
        const QString drive = dir.filePath(QStringLiteral("drive"));
        error = prepareBooks(drive);
        const QString config = dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        qputenv("FONDIREX_CONFIG_DIR", config.toLocal8Bit());
        settings = std::make_unique<Settings>(config);
        settings->location().DriveText = drive;
        settings->location().DirectoryText = QStringLiteral("/fondirex");
        settings->writeLocation();
        shell = std::make_unique<Shell>(*settings, dialogs);
        shell->start();
    }

    BankImportWindow* open()
    {
        auto* button =
            shell->mainWindow().findChild<ColourButton*>(QStringLiteral("bankStatementButton"));
        if (!button || !button->isEnabled())
            return nullptr;
        button->click();
        return qobject_cast<BankImportWindow*>(shell->frame().currentPage());
    }
};

void mt940_import(benchmark::State& state)
{
    ImportProgram program;
    const QByteArray bytes = mt940(int(state.range(0)));
    const QString path = program.dir.filePath(QStringLiteral("afschrift.sta"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("afschrift niet geschreven");
        return;
    }
    file.close();
    // A file the reader refuses would stop the window at a message box.
    const BankReadResult check = BankFileReader::readBytes(bytes);
    BankImportWindow* window = program.error.isEmpty() ? program.open() : nullptr;
    auto* choose =
        window ? window->findChild<QPushButton*>(QStringLiteral("chooseFileButton")) : nullptr;
    auto* grid = window ? window->findChild<QTableWidget*>(QStringLiteral("linesGrid")) : nullptr;
    if (!check.ok() || !check.statements.front().adds() || !choose || !grid) {
        state.SkipWithError(qPrintable(program.error + check.error));
        return;
    }
    for (auto _ : state) {
        program.dialogs.statement = path;
        QElapsedTimer timer;
        timer.start();
        choose->click();
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (grid->rowCount() != state.range(0) ||
            grid->item(1, 6)->text() == QStringLiteral("zelf kiezen")) {
            state.SkipWithError("the statement was not proposed in the grid");
            return;
        }
    }
}
BENCHMARK(mt940_import)->Arg(10000)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
