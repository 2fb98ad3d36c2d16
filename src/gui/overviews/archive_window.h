#pragma once

#include "core/archive/archive_retention.h"
#include "core/archive/archived_year.h"
#include "gui/app/page.h"

#include <QList>
#include <QSet>
#include <functional>

class ArchivedYearView;
class ColourButton;
class QLabel;
class QStandardItemModel;
class QTableView;

// "Archief": the closed years kept beside the books. Opening one shows it, read-only, in the
// program's own overviews until the treasurer goes back to the current year. Archives older
// than the retention term are listed to delete or keep; nothing goes without a question.
class ArchiveWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormArchief";
    static constexpr const char* HelpHeading = "2.10 ARCHIEF";

    // `changed` runs after the year shown changed, so the rest of the program follows.
    ArchiveWindow(PageContext& context, ArchivedYearView& view, std::function<void()> changed,
                  QWidget* parent = nullptr);

    // The years listed, latest first.
    const QList<ArchivedYear>& years() const { return m_years; }
    // Shows the archived year on the list's row `row` and opens the journal overview on it.
    void openYear(int row);
    void showCurrentYear();
    // Deletes the expired archive on its list's row `row`, after the treasurer agreed.
    void deleteExpired(int row);
    void keepExpired(int row);

protected:
    void onShow() override;

private:
    QWidget* buildContent();
    QWidget* buildExpired(QWidget* parent);
    void readYears();
    // Makes `year` (or the latest) the chosen line.
    void selectYear(int year);
    void showState();
    void fillExpired();
    int selectedRow(QTableView* grid) const;

    ArchivedYearView& m_view;
    std::function<void()> m_changed;
    QList<ArchivedYear> m_years;
    QList<ArchivedYear> m_expired;
    // Kept this session: not asked about again until the program starts anew.
    QSet<int> m_kept;
    int m_term = ArchiveRetention::DefaultYears;
    QStandardItemModel* m_model = nullptr;
    QStandardItemModel* m_expiredModel = nullptr;
    QTableView* m_grid = nullptr;
    QTableView* m_expiredGrid = nullptr;
    QLabel* m_shown = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_expiredCaption = nullptr;
    QWidget* m_expiredPanel = nullptr;
    ColourButton* m_open = nullptr;
    ColourButton* m_back = nullptr;
    ColourButton* m_delete = nullptr;
    ColourButton* m_keep = nullptr;
};
