#pragma once

#include <QString>

#include "core/result.h"

class DataModule;

// Points a DataModule at an archive and opens its eight tables read-only, so every overview,
// report and check that works on a DataModule reads the archived year as it reads the current
// one. The module must not be the running program's own (it would lose its lock and its
// books); use one made for the purpose. A missing archive is refused, never created.
class ArchiveOpening
{
public:
    static Result open(DataModule& data, const QString& archiveFile);
};
