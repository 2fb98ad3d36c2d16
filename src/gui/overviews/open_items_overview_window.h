#pragma once

#include "gui/app/page.h"

#include <QList>

class BandedReport;
class FilterMessage;
class QLineEdit;
class QTableView;
class Table;
class TableModel;

// The overview of the open payables or receivables: the items read-only under three filter
// boxes, and their print with the total of the items shown. The filter lives in the shared
// open-item table while the window is open; closing removes it, so the settling windows see
// every item again.
class OpenItemsOverviewWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* PayablesFormName = "TForm13";
    static constexpr const char* ReceivablesFormName = "TForm14";

    enum class Kind
    {
        Payables,
        Receivables,
    };

    OpenItemsOverviewWindow(PageContext& context, Kind kind, QWidget* parent = nullptr);

    // The print is made after the window; it is handed over once it exists.
    void setPrint(BandedReport* print) { m_print = print; }

    // The change handler of the three filter boxes.
    void Edit1Change();
    // " Afdrukken ": previews the print of the items shown unless it is busy.
    void SRColorButton1Click();

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildFilterPanel();
    QLineEdit* addFilterBox(const QString& objectName, int width);

    Table& m_items;
    BandedReport* m_print = nullptr;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QList<QLineEdit*> m_boxes;
    FilterMessage* m_filterMessage = nullptr;
};
