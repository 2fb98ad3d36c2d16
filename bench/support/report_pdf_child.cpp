/*
 * Entry point of a print benchmark's child: opens the administration, builds the report through
 * the caller's factory, and times only the PDF save.
 */
#include "report_pdf_child.h"

#include "child_process.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "report/banded_report.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

int runReportPdfChild(const QStringList& arguments, const MakeReport& make)
{
    // Exit code 2 means a wrong argument count and 1 an open or save failure, whose text on
    // standard error becomes the parent's message.
    if (arguments.size() != 2)
        return 2;
    DataModule data;
    data.SelectAdministration(arguments.at(0), 0);
    if (const QString error = data.OpenAllTables().error; !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Settings settings(QDir::tempPath());
    settings.setAssociationName(QStringLiteral("Benchmarkvereniging"));
    const std::unique_ptr<BandedReport> report = make(data, settings);
    QElapsedTimer timer;
    timer.start();
    if (const Result saved = report->saveAsPdf(arguments.at(1)); !saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.error));
        return 1;
    }
    ChildProcess::report(double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
