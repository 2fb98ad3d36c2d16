#pragma once

#include "report/banded_report.h"

#include <memory>

class QTextDocument;
class ReportLabel;
class ReportPageFrame;
class Settings;
struct PageFrameTexts;

// A report of fixed texts, rules and formatted text placed where the program puts them,
// for pages that list no table: the year's cover, notes, signatures and reconciliation.
// With frame texts it carries the common page frame; without, it prints a bare page.
class FreePageReport : public BandedReport
{
    Q_OBJECT
public:
    FreePageReport(const QString& reportName, const Settings& settings,
                   const PageFrameTexts* frameTexts, QObject* parent = nullptr);
    ~FreePageReport() override;

    ReportLabel* addText(const QString& text, const QRectF& geometry, double pointSize = 10,
                         bool bold = false, Qt::Alignment alignment = Qt::AlignLeft);
    void addRule(double left, double top, double width, double lineWidthMm = 0.2);
    // The text grows downwards from `top` and continues on the next page when it must.
    void addRichText(const QTextDocument& text, double top);
    // The detail band reaches down to the lowest element.
    void fitBand();
    ReportPageFrame* frame() const { return m_frame.get(); }

private:
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_detail = nullptr;
};
