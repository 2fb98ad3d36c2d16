/*
 * Builds a panel of merge codes laid out in a grid, each selectable, for placing beside an
 * editor's text.
 */
#include "gui/mail/placeholder_panel.h"

#include "core/mail/member_merge.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

PlaceholderPanel::PlaceholderPanel(int columns, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholderPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Invoegen gegevens uit de ledendatabase"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    column->addWidget(new QLabel(QStringLiteral("mogelijke codes:"), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(1);
    // The codes of direct debit and arrears come last, as they are merged.
    const auto list = MemberMerge::placeholders() + MemberMerge::collectionPlaceholders();
    // The codes are filled in row by row. With 3 columns, code 7 goes to row 7 / 3 = 2 and column
    // 7 % 3 = 1.
    for (int i = 0; i < list.size(); ++i) {
        auto* code = new QLabel(list[i].code, this);
        // Selectable so a code can be copied into the text.
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        code->setStyleSheet(QStringLiteral("color:#000080;"));
        grid->addWidget(code, i / columns, i % columns);
    }
    column->addLayout(grid);
}
