#pragma once

#include "core/books/reverse_posting.h"
#include "gui/app/page.h"

#include <QList>

class AllYearsModel;
class ArchivedYearView;
class BandedReport;
class QCheckBox;
class QTimer;
class ColourButton;
class DateBox;
class FilterMessage;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class Table;
class TableModel;

// The journal overview: the journal lines under five filter boxes, the date and the
// description of the current line to correct, and the print of the lines shown. The filter
// lives in the shared journal table while the window is open and is removed when it closes.
class JournalOverviewWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm7";
    static constexpr const char* HelpHeading = "2.6 JOURNAALMUTATIES";
    // The width of the journal's description and the accounts' names.
    static constexpr int NameCharacters = 40;

    JournalOverviewWindow(PageContext& context, BandedReport& print, QWidget* parent = nullptr);
    ~JournalOverviewWindow() override;

    // The change handler of all five filter boxes: rebuilds the filter from all of them.
    void Edit4Change();
    // "  Afdrukken     ": previews the journal print unless it is busy.
    void SRColorButton1Click();
    // "Tegenboeking": books the current line back on the chosen date, after a question.
    void reverseCurrentLine();
    int shownCount() const;

    // Where the current books are while an archived year is shown, for "alle jaren".
    void setArchiveView(const ArchivedYearView* view) { m_archiveView = view; }
    // "alle jaren": the same filter over the current journal and every archive.
    void setAllYears(bool allYears);
    bool showsAllYears() const;
    // Runs the filter over every year now (the boxes wait a moment after each key).
    void searchAllYears();
    const AllYearsModel& allYearsLines() const { return *m_allYearsModel; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildFilterPanel();
    QWidget* buildEditors();
    QWidget* buildNavigator();
    QWidget* buildButtons();
    QWidget* buildReversal();
    void sizeColumns();
    QLineEdit* addFilterBox(const QString& objectName, int width);
    void showCount();
    void followTable();
    void selectGridRow(int row);
    void loadEditors();
    void commitEditors();
    void commitDate();
    void commitDescription();
    bool writeField(const QString& field, const QVariant& value);
    QStringList filterValues() const;
    QTableView* buildAllYearsGrid();

    Table& m_journal;
    BandedReport& m_print;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_fromNumber = nullptr;
    QLineEdit* m_toNumber = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_fromAccount = nullptr;
    QLineEdit* m_toAccount = nullptr;
    QList<QLineEdit*> m_filterBoxes;
    FilterMessage* m_filterMessage = nullptr;
    QLabel* m_count = nullptr;
    DateBox* m_dateEditor = nullptr;
    QLineEdit* m_descriptionEditor = nullptr;
    ReversePosting m_reversal{m_data, m_ledger};
    DateBox* m_reverseDate = nullptr;
    ColourButton* m_reverseButton = nullptr;
    bool m_loading = false;
    const ArchivedYearView* m_archiveView = nullptr;
    QCheckBox* m_allYears = nullptr;
    AllYearsModel* m_allYearsModel = nullptr;
    QTableView* m_allYearsGrid = nullptr;
    QTimer* m_allYearsTimer = nullptr;
    QLabel* m_allYearsSummary = nullptr;
    ColourButton* m_printButton = nullptr;
    // What only the journal of the year shown has: its editors, reversal and navigator.
    QList<QWidget*> m_singleYearParts;
};
