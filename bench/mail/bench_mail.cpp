// Benchmarks of the correspondence.
//
// merge: a one-page letter with every placeholder merged for each of n members, each into a
// fresh copy of the template read once for the run, as the letter print does.
// mailing_local: a mailing of n messages to aiosmtpd on 127.0.0.1 with no pause between
// them, from start to the end of the run.
#include "core/data/data_module.h"
#include "core/mail/mail_password_store.h"
#include "core/mail/mailing_run.h"
#include "core/mail/member_merge.h"
#include "core/mail/merge_template.h"
#include "core/store/table.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {
// Lists each placeholder with its field and code, then adds 30 lines that use <voornaam>, <naam>
// and <plaats>, filling roughly one page.
QString letterText()
{
    QString text;
    for (const auto& placeholder : MemberMerge::placeholders())
        text += QStringLiteral("Veld %1: %2\n").arg(placeholder.field, placeholder.code);
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("Dit is regel %1 van de brief aan <voornaam> <naam> te <plaats>, "
                               "met een zin die de regel vult.\n")
                    .arg(i);
    return text;
}

// Adds the members through the table one record at a time. The name is padded to five digits, so
// member 42 becomes "Lid 00042".
void fillMembers(DataModule& data, int count)
{
    Table& members = data.ledentabel;
    for (int i = 0; i < count; ++i) {
        members.append();
        members.setValue(QStringLiteral("Naam"),
                         QStringLiteral("Lid %1").arg(i, 5, 10, QLatin1Char('0')));
        members.setValue(QStringLiteral("Voornaam"), QStringLiteral("Zoë"));
        members.setValue(QStringLiteral("Plaats"), QStringLiteral("Utrecht"));
        members.setValue(QStringLiteral("Email"), QStringLiteral("lid%1@example.nl").arg(i));
        members.post();
    }
}

// The time is taken manually around the whole pass over all members, including the template
// preparation.
void merge(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    DataModule data;
    data.SelectAdministration(dir.path(), 0);
    data.OpenAllTables();
    fillMembers(data, count);
    QTextDocument letter;
    letter.setPlainText(letterText());
    letter.setUndoRedoEnabled(false); // as the letter print's page copy
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Table& members = data.ledentabel;
        const MergeExtras noExtras;
        // The template is prepared inside the timed part, once per iteration. Each member then
        // gets a fresh merged copy of it.
        const MergeTemplate prepared(letter);
        for (members.first(); !members.eof(); members.next()) {
            const std::unique_ptr<QTextDocument> copy =
                prepared.merged(MemberMerge::valuesOf(members, noExtras));
            // Using the character count keeps the merge from being optimised away.
            benchmark::DoNotOptimize(copy->characterCount());
            // The loop leaves after merging the row at recordCount() - 1, which is the last one.
            if (members.row() == members.recordCount() - 1)
                break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(merge)->Arg(1000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void mailingLocal(benchmark::State& state)
{
    // The benchmark never touches the desktop's secret store.
    MailPasswordStore::setUseSecretStore(false);
    // Starts the helper SMTP server on the spool folder. The port it listens on is read from its
    // output.
    const int count = int(state.range(0));
    QTemporaryDir spool;
    QProcess server;
    server.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(FONDIREX_SOURCE_DIR "/tests/support/fake_smtp_server.py"), spool.path()});
    int port = 0;
    // Each wait allows up to 20 seconds for output. The loop ends at the first "PORT " line or
    // when no more output comes.
    while (server.waitForReadyRead(20000)) {
        const QByteArray line = server.readLine().trimmed();
        if (line.startsWith("PORT ")) {
            // "PORT 2525" gives mid(5) = "2525", which parses as 2525.
            port = line.mid(5).toInt();
            break;
        }
    }
    // A port of 0 means no PORT line arrived, either because the script could not start or because
    // it went silent.
    if (!port) {
        state.SkipWithError("de SMTP-server start niet");
        return;
    }
    QTemporaryDir dir;
    DataModule data;
    data.SelectAdministration(dir.path(), 0);
    data.OpenAllTables();
    fillMembers(data, count);
    QTextDocument editor;
    editor.setPlainText(letterText());
    MailingRun::Options options;
    options.account.server = QStringLiteral("127.0.0.1");
    options.account.port = port;
    options.account.senderAddress = QStringLiteral("kas@example.nl");
    options.subject = QStringLiteral("verenigingsbericht");
    options.delayMs = 0;
    for (auto _ : state) {
        // A new run is made on every iteration, with the same members, the same mail table and the
        // same letter.
        MailingRun run(data.ledentabel, data.mailtjestabel, editor);
        QEventLoop loop;
        // loop.exec() blocks until finished fires, so the timer covers the whole mailing.
        QObject::connect(&run, &MailingRun::finished, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        run.start(options);
        loop.exec();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    // Killing the server and waiting for it keeps the helper process from outliving the benchmark.
    server.kill();
    server.waitForFinished();
}
BENCHMARK(mailingLocal)
    ->Name("mailing_local")
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
