#pragma once

class QObject;
class Shell;

// The creators of the member lists and the contribution overview, in the shape of the
// descriptor table's rows: each report runs over the shared members table.
class MembersCatalogue
{
public:
    static QObject* createMemberList1(Shell& shell);
    static QObject* createMemberList2(Shell& shell);
    static QObject* createMemberList3(Shell& shell);
    static QObject* createMemberSheet(Shell& shell);
    static QObject* createContributionReport(Shell& shell);
};
