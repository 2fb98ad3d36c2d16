/*
 * Builds the same two-choice form as SetupPage::buildTwoChoiceForm for any parent widget. It uses
 * Page's choiceRow, instructions and postButton to build the choice row, the steps and the post
 * button.
 */
#include "gui/setup/two_choice_form.h"

#include <QVBoxLayout>

#include "gui/app/page.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"

TwoChoiceForm TwoChoiceForm::build(QWidget* parent, const ChoiceGroup& first,
                                   const ChoiceGroup& second, const QStringList& steps,
                                   const QString& postCaption)
{
    TwoChoiceForm form{};
    // Every widget below hangs from form.content, which the caller places in its own layout.
    form.content = new QWidget(parent);
    auto* column = new QVBoxLayout(form.content);
    column->setContentsMargins(0, 0, 0, 0);
    form.entry = new EntryRow(QStringLiteral("DateTimePicker1"), QStringLiteral("Edit1"),
                              QStringLiteral("RxCalcEdit1"), form.content);
    column->addWidget(form.entry);
    column->addSpacing(12);

    const auto group = [&form](const ChoiceGroup& choice, const QString& objectName) {
        auto* radio = new BalanceRadioGroup(choice.title, choice.captions, form.content);
        radio->setObjectName(objectName);
        radio->setBalanceHeading(QStringLiteral(" SALDO "));
        return radio;
    };
    // The fixed names RadioGroup1 and RadioGroup2 let the two groups be looked up by name.
    form.first = group(first, QStringLiteral("RadioGroup1"));
    form.second = group(second, QStringLiteral("RadioGroup2"));
    column->addLayout(Page::choiceRow({form.first, form.second}));
    column->addSpacing(12);
    column->addWidget(Page::instructions(steps, form.content));
    column->addSpacing(12);
    form.post = Page::postButton(postCaption, form.content);
    column->addWidget(form.post, 0, Qt::AlignLeft);
    column->addStretch(1);
    return form;
}
