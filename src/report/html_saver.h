#pragma once

#include <QString>

#include "core/result.h"

class ReportDocument;

// Exports the pages as one HTML file in which every page keeps its printed layout: texts
// placed in millimetres, lines and boxes as inline SVG, images and charts embedded as PNG.
class HtmlSaver
{
public:
    static QString toHtml(const ReportDocument& document);
    static Result save(const ReportDocument& document, const QString& fileName);
};
