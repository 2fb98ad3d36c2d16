#pragma once

class QObject;
class Shell;

// The creators of the member lists and the contribution overview, in the shape of the
// window catalogue's rows: each report runs over the shared members table.
class MembersCatalogue
{
public:
    static QObject* createMemberList1(Shell& shell);        // TQuickReport01
    static QObject* createMemberList2(Shell& shell);        // TQuickReport10
    static QObject* createMemberList3(Shell& shell);        // TQuickReport13
    static QObject* createMemberSheet(Shell& shell);        // TQuickReport08
    static QObject* createContributionReport(Shell& shell); // TQuickReport03
};
