// Benchmarks of the member register on 10,000 members, in an administration of their own
// written once per run into a temporary folder.
//
// member_filter: one keystroke in the member entry window's name filter box until the count
// of members shown is on screen.
// contribution_tick: one tick in the contributions window until the twelve flags are stored.
// member_list_pdf: " Alles", the full member sheet of every member, saved as PDF in a child
// process of this program so its peak memory is the print's own (counter peak_mb).
#include "child_process.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "core/store/statement.h"
#include "generate_administration.h"
#include "gui/app/application_frame.h"
#include "gui/members/contributions_window.h"
#include "gui/members/member_entry_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/colour_button.h"
#include "program_fixture.h"
#include "report/definitions/member_sheet_report.h"
#include "report_pdf_child.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
const char* kChildOption = "--member-list-pdf-child";
constexpr int kJournalLines = 1000;

// Every field of the sheet filled, as in a register kept for years.
QString fillMembers(const QString& drive)
{
    DataModule data;
    data.SelectAdministration(drive, 0);
    if (QString error = data.OpenAllTables().error; !error.isEmpty())
        return error;
    Statement fill(data.Database1.handle(),
                   "UPDATE leden SET Straat = 'Dorpsstraat ' || rowid, Pcode = '1234 AB', "
                   "GebDatum = '12-03-1965', Telefoon1 = '0612345678', Telefoon2 = '038-4567890', "
                   "SoortLid = 'gewoon', Contributie = '45,00', BankGiro = 'NL91ABNA0417', "
                   "KM1 = 'lid sinds 2010', KM4 = 'sopraan', KM7 = 'bladmuziek', Jan = 1");
    if (!fill.run())
        return fill.error();
    data.Database1.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return QString();
}

// The administration of 10,000 members, made once for all benchmarks of the run.
QString membersDrive()
{
    static QTemporaryDir folder;
    static QString made;
    if (made.isEmpty()) {
        const QString drive = folder.filePath(QStringLiteral("members"));
        QString error = generateAdministration(drive, kJournalLines, 10000);
        if (error.isEmpty())
            error = fillMembers(drive);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        made = drive;
    }
    return made;
}

// The full member sheet of the administration, saved in a child process.
const ChildProcess::Registration kSheetChild(kChildOption, [](const QStringList& arguments) {
    return runReportPdfChild(arguments, [](DataModule& data, Settings& settings) {
        return std::unique_ptr<BandedReport>(new MemberSheetReport(data.ledentabel, settings));
    });
});

void member_list_pdf(benchmark::State& state)
{
    QTemporaryDir out;
    ChildProcess::measure(state, kChildOption,
                          {membersDrive(), out.filePath(QStringLiteral("leden.pdf"))});
}
BENCHMARK(member_list_pdf)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void member_filter(benchmark::State& state)
{
    ProgramFixture program(membersDrive(), ProgramFixture::Books::Shared);
    auto* window = program.open<MemberEntryWindow>("memberEntryButton");
    auto* box = window ? window->findChild<QLineEdit*>(QStringLiteral("Edit1")) : nullptr;
    auto* count = window ? window->findChild<QLabel*>(QStringLiteral("recordCount")) : nullptr;
    if (!box || !count) {
        state.SkipWithError("ledeninvoer niet beschikbaar");
        return;
    }
    // Typing and taking back the last letter of a name, one keystroke per iteration.
    const QString texts[] = {QStringLiteral("lid12"), QStringLiteral("lid1")};
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        box->setText(texts[i++ % 2]);
        const QString shown = count->text();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(member_filter)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void contribution_tick(benchmark::State& state)
{
    ProgramFixture program(membersDrive(), ProgramFixture::Books::Shared);
    auto* window = program.open<ContributionsWindow>("contributionsButton");
    QListWidget* list = window ? window->yearList(ContributionMarks::CurrentYear) : nullptr;
    if (!list) {
        state.SkipWithError("contributies niet beschikbaar");
        return;
    }
    for (auto _ : state) {
        QListWidgetItem* maart = list->item(2);
        QElapsedTimer timer;
        timer.start();
        maart->setCheckState(maart->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(contribution_tick)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
