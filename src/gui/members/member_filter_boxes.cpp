/*
 * Builds the four labelled filter boxes in the first four rows of a caller's grid. Each box is in
 * column 1 with its caption in column 0, and any edit of any box calls the one callback the caller
 * passed.
 */
#include "gui/members/member_filter_boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace MemberFilterBoxes {

QList<QLineEdit*> add(QWidget* panel, QGridLayout* grid, const std::function<void()>& changed)
{
    const QStringList captions{QStringLiteral("Voornaam"), QStringLiteral("Naam"),
                               QStringLiteral("Straat"), QStringLiteral("Soortlid")};
    QList<QLineEdit*> boxes;
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        box->setMinimumWidth(160);
        // The lambda holds its own copy of `changed`, so the caller's function object may go out
        // of scope. Using `panel` as the context ends the connection when the panel is destroyed.
        QObject::connect(box, &QLineEdit::textChanged, panel, [changed] { changed(); });
        boxes << box;
        grid->addWidget(new QLabel(captions[i], panel), i, 0);
        grid->addWidget(box, i, 1);
    }
    return boxes;
}

} // namespace MemberFilterBoxes
