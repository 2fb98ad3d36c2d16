#pragma once

#include <QString>

#include "core/result.h"

class ReportDocument;

// Saves generated pages as PDF. Long reports are better streamed with
// BandedReport::saveAsPdf, which does not hold the pages.
class PdfSaver
{
public:
    static Result save(const ReportDocument& document, const QString& fileName);
};
