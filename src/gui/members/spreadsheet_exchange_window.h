#pragma once

#include "core/members/spreadsheet/member_sheet_import.h"
#include "gui/app/page.h"

#include <QList>

class ColourButton;
class MemberGrid;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class Table;

// "Import en Export Excel": exchanges the member register with a workbook (.xlsx, .ods or
// .csv). "Koppelen Excel" connects to a file the treasurer chooses; import adds its rows as
// new members, update changes the members whose name and chosen match field equal a row's,
// export writes the members to a new workbook. The member window's filter stays in force, so
// export and update see the members it leaves.
class SpreadsheetExchangeWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm38";
    static constexpr const char* NotConnected = "NIET VERBONDEN";

    explicit SpreadsheetExchangeWindow(PageContext& context, QWidget* parent = nullptr);

    // "Koppelen Excel", "Ontkoppel Excel", "Import Exceldata", "Update Exceldata" and
    // "Export Ledendata".
    void SRColorButton5Click();
    void SRColorButton8Click();
    void SRColorButton7Click();
    void LbSpeedButton2Click();
    void LbSpeedButton1Click();

    bool isConnected() const { return !m_fileName.isEmpty(); }
    QString connectedFile() const { return m_fileName; }
    // The instruction panel's text.
    static QStringList instructionLines();

protected:
    void onShow() override;
    void onClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildOptionsPanel();
    QWidget* buildMatchFieldPanel();
    QWidget* buildInstructionPanel();
    ColourButton* addButton(const char* objectName, const QString& caption, QWidget* parent);
    void disconnectWorkbook();
    void showConnection();
    // The sheet as the file holds it now, and the rows to read; false after a message.
    bool prepareRun(MemberSheet& sheet, SheetRowRange& rows);
    Result runWithProgress(const MemberSheet& sheet, const SheetRowRange& rows,
                           const std::function<Result(MemberSheetImport&)>& run);
    void showCounts(const MemberSheetImport::Counts& counts);
    int sheetNumber() const;
    QString matchField() const;

    Table& m_members;
    QString m_fileName;
    MemberGrid* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QButtonGroup* m_sheets = nullptr;
    QButtonGroup* m_matchFields = nullptr;
    QLineEdit* m_startRow = nullptr;
    QLineEdit* m_endRow = nullptr;
    QLabel* m_updated = nullptr;
    QLabel* m_added = nullptr;
    ColourButton* m_update = nullptr;
    QList<QWidget*> m_connectedOnly;
};
