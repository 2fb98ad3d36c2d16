/*
 * Makes the member reports for the descriptor table's rows. Each creator returns a new report over
 * the data module's members table and the shell's settings; the three member lists differ only in
 * their kind.
 */
#include "gui/shell/members_catalogue.h"

#include "core/data/data_module.h"
#include "gui/shell/shell.h"
#include "report/definitions/contribution_report.h"
#include "report/definitions/member_list_report.h"
#include "report/definitions/member_sheet_report.h"

namespace {
// The caller owns the result: Shell::make hands it to adopt, which makes a non-widget object a
// child of the shell.
QObject* memberList(Shell& shell, MemberListReport::Kind kind)
{
    return new MemberListReport(kind, shell.data().ledentabel, shell.settings());
}
} // namespace

QObject* MembersCatalogue::createMemberList1(Shell& shell)
{
    return memberList(shell, MemberListReport::Kind::List1);
}

QObject* MembersCatalogue::createMemberList2(Shell& shell)
{
    return memberList(shell, MemberListReport::Kind::List2);
}

QObject* MembersCatalogue::createMemberList3(Shell& shell)
{
    return memberList(shell, MemberListReport::Kind::List3);
}

QObject* MembersCatalogue::createMemberSheet(Shell& shell)
{
    return new MemberSheetReport(shell.data().ledentabel, shell.settings());
}

QObject* MembersCatalogue::createContributionReport(Shell& shell)
{
    return new ContributionReport(shell.data().ledentabel, shell.settings());
}
