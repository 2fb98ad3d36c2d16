#pragma once

#include <QStringList>

class BalanceRadioGroup;
class ColourButton;
class EntryRow;
class QWidget;

// The form of the inventory purchase and depreciation windows: date, description and
// amount, two radio groups with balances (RadioGroup1 and RadioGroup2), the numbered steps
// and the post button (SRColorButton1).
struct TwoChoiceForm
{
    struct ChoiceGroup
    {
        QString title;
        QStringList captions;
    };

    QWidget* content;
    EntryRow* entry;
    BalanceRadioGroup* first;
    BalanceRadioGroup* second;
    ColourButton* post;

    static TwoChoiceForm build(QWidget* parent, const ChoiceGroup& first, const ChoiceGroup& second,
                               const QStringList& steps, const QString& postCaption);
};
