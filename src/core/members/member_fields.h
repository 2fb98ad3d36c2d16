#pragma once

#include <QString>
#include <QStringList>

class MemberFieldCaptions;

// The member table's fields as the member windows, lists and filters use them.
namespace MemberFields {
// The grid of the member entry window, left to right.
const QStringList& gridColumns();
// The seventeen filter boxes of the member entry window, in the order of their conditions.
const QStringList& entryFilterFields();
// The four filter boxes of the contributions window.
const QStringList& contributionFilterFields();
// The heading a field carries in a grid or a filter panel: the treasurer's own caption for
// the telephone and free fields, the field's name for the others.
QString heading(const QString& field, const MemberFieldCaptions& captions);
} // namespace MemberFields
