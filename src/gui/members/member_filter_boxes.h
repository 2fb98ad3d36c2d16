#pragma once

#include <QList>
#include <functional>

class QGridLayout;
class QLineEdit;
class QWidget;

// The four boxes Voornaam, Naam, Straat and Soortlid (Edit1..Edit4) that the contribution and
// arrears windows filter their members by, in the first four rows of the grid. `changed` runs
// on every keystroke.
namespace MemberFilterBoxes {
QList<QLineEdit*> add(QWidget* panel, QGridLayout* grid, const std::function<void()>& changed);
constexpr int Rows = 4;
} // namespace MemberFilterBoxes
