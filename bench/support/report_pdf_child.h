#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class BandedReport;
class DataModule;
class Settings;

// The child of a print benchmark (see ChildProcess): opens the administration below
// arguments[0] as the program does and saves the report `make` builds on it as the PDF
// arguments[1]; reports the seconds the save took.
using MakeReport = std::function<std::unique_ptr<BandedReport>(DataModule&, Settings&)>;
int runReportPdfChild(const QStringList& arguments, const MakeReport& make);
