#pragma once

#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QLabel;
class QRadioButton;

// A radio group with a balance beside each option, under a heading of its own. No option
// need be chosen, and the choice can be cleared again.
class BalanceRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    // With `rowsPerColumn` the options run down in columns of that many, side by side.
    explicit BalanceRadioGroup(const QString& title, const QStringList& captions,
                               QWidget* parent = nullptr, int rowsPerColumn = 0);

    int count() const { return int(m_options.size()); }
    QRadioButton* option(int index) const { return m_options.value(index); }

    void setBalanceHeading(const QString& heading);
    // The option's caption; a long one is shown shortened, with the whole text as tool tip.
    void setOptionCaption(int index, const QString& caption);
    QString optionCaption(int index) const;
    // How many average characters of a caption are shown before it is shortened.
    static constexpr int CaptionCharacters = 30;
    void setBalance(int index, const QString& text, const QColor& colour);
    QString balanceText(int index) const;
    QColor balanceColour(int index) const;

    // The chosen option, or -1.
    int checkedOption() const;
    // Chooses an option; -1 clears the choice.
    void setCheckedOption(int index);
    void clearChoice() { setCheckedOption(-1); }

signals:
    // The choice changed, by the user or by the program; -1 when cleared.
    void choiceChanged(int index);

private:
    QButtonGroup* m_group;
    QList<QLabel*> m_headings;
    QList<QRadioButton*> m_options;
    QList<QLabel*> m_balances;
    QStringList m_captions;
};
