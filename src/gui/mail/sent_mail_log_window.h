#pragma once

#include "gui/app/page.h"

#include <QList>

class FilterMessage;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTextEdit;
class Table;
class TableModel;

// "Overzicht verzonden mailtjes": the log of sent e-mail with each message's text, four
// search boxes and delete.
class SentMailLogWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm29";

    explicit SentMailLogWindow(PageContext& context, QWidget* parent = nullptr);

    void Edit1Change();
    // The delete button.
    void SRColorButton7Click();

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildFilterPanel();
    void showCurrent();
    void showCount();

    Table& m_log;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QTextEdit* m_text = nullptr;
    QList<QLineEdit*> m_boxes;
    QLabel* m_count = nullptr;
    QCheckBox* m_confirm = nullptr;
    FilterMessage* m_filterMessage = nullptr;
};
