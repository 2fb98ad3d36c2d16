/*
 * Filters the members table through seventeen text boxes and opens the sent-mail log, the letter
 * editor and the e-mail editor from buttons. Each change to a box reapplies the whole filter to
 * the shared members table, then updates the count and lets the grid follow the table. The
 * selection received from the opening window is passed on to each window opened here. Closing the
 * window drops both the filter and that selection.
 */
#include "gui/mail/mailing_window.h"

#include "core/data/data_module.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/letter_editor_window.h"
#include "gui/mail/sent_mail_log_window.h"
#include "gui/members/member_grid.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Member field captions 3 to 11 name the boxes of KM1 ... KM9.
constexpr int kFirstFreeCaption = 2;
// Nine free boxes, KM1 to KM9, follow the eight fixed fields in the filter.
constexpr int kFreeBoxes = 9;

// Columns of the member grid: twelve fixed fields, then KM1 to KM10.
QStringList gridFields()
{
    QStringList fields{
        QStringLiteral("Naam"),      QStringLiteral("Voornaam"), QStringLiteral("Email"),
        QStringLiteral("Pcode"),     QStringLiteral("Plaats"),   QStringLiteral("Straat"),
        QStringLiteral("GebDatum"),  QStringLiteral("BankGiro"), QStringLiteral("Telefoon1"),
        QStringLiteral("Telefoon2"), QStringLiteral("SoortLid"), QStringLiteral("Contributie")};
    for (int i = 1; i <= 10; ++i)
        fields << QStringLiteral("KM%1").arg(i);
    return fields;
}
} // namespace

const QStringList& MailingWindow::filterFields()
{
    // Built once, on the first call. Its order is the order of m_boxes, so Edit1Change pairs box i
    // with field i.
    static const QStringList fields = [] {
        QStringList list{QStringLiteral("Naam"),        QStringLiteral("Voornaam"),
                         QStringLiteral("Pcode"),       QStringLiteral("Plaats"),
                         QStringLiteral("Email"),       QStringLiteral("BankGiro"),
                         QStringLiteral("Contributie"), QStringLiteral("SoortLid")};
        for (int i = 1; i <= kFreeBoxes; ++i)
            list << QStringLiteral("KM%1").arg(i);
        return list;
    }();
    return fields;
}

MailingWindow::MailingWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Mailing"),
           QString::fromLatin1(HelpHeading), parent),
      m_members(context.data.ledentabel)
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // The grid and the filter share m_members, so filtering the table narrows what the grid shows.
    m_grid = new MemberGrid(m_members, gridFields(), content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setMinimumSize(560, 300);
    row->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildFilterPanel());
    side->addWidget(buildButtons());
    side->addStretch(1);
    row->addLayout(side);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);
}

QWidget* MailingWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER    "), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    const QStringList fixed{QStringLiteral("Naam"),        QStringLiteral("Voornaam"),
                            QStringLiteral("Postcode"),    QStringLiteral("Plaats"),
                            QStringLiteral("Email"),       QStringLiteral("Bank-Giro"),
                            QStringLiteral("Contributie"), QStringLiteral("Soortlid")};
    for (int i = 0; i < filterFields().size(); ++i) {
        // Boxes past the eight fixed captions get an empty label, which is kept in m_freeCaptions
        // and filled from the settings in onShow.
        auto* caption = new QLabel(i < fixed.size() ? fixed[i] : QString(), panel);
        if (i >= fixed.size())
            m_freeCaptions << caption;
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        box->setMinimumWidth(150);
        // Every box calls the same handler, which rereads all the boxes rather than only the one
        // that changed.
        connect(box, &QLineEdit::textChanged, this, &MailingWindow::Edit1Change);
        m_boxes << box;
        grid->addWidget(caption, i, 0);
        grid->addWidget(box, i, 1);
    }
    m_filterMessage = new FilterMessage(panel);
    m_filterMessage->setWordWrap(true);
    // With 17 boxes in rows 0 to 16, the message spans both columns at row 17 and the count row
    // sits at row 18.
    grid->addWidget(m_filterMessage, int(filterFields().size()), 0, 1, 2);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(boldLabel(QStringLiteral("Totaal getoonde namen:"), panel));
    m_count = boldLabel(QStringLiteral("0000"), panel);
    m_count->setObjectName(QStringLiteral("Label2"));
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    grid->addLayout(countRow, int(filterFields().size()) + 1, 0, 1, 2);
    return panel;
}

QWidget* MailingWindow::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // Each button opens the window that works on the members this window's filter shows.
    const struct
    {
        const char* name;
        const char* caption;
        WindowId target;
    } buttons[] = {{"SRColorButton3", " Verzonden e-mail ", WindowId::of<SentMailLogWindow>()},
                   {"SRColorButton2", " Bewerken brief    ", WindowId::of<LetterEditorWindow>()},
                   {"SRColorButton1", " Bewerken e-mail  ", WindowId::of<EmailEditorWindow>()}};
    for (const auto& opener : buttons) {
        auto* button = new ColourButton(QString::fromLatin1(opener.caption), panel);
        button->setObjectName(QString::fromLatin1(opener.name));
        // Copied out of the array so that the lambda holds its own value.
        const WindowId target = opener.target;
        connect(button, &QPushButton::clicked, this, [this, target] {
            // Hands on the selection as this window holds it at the moment of the click.
            openWindow(target, WindowPayload{m_selection, {}});
        });
        column->addWidget(button);
    }
    return panel;
}

void MailingWindow::onShow()
{
    refreshTitle();
    const MemberFieldCaptions& captions = m_settings.memberCaptions();
    // Captions are read again on every show, so renamed free fields appear. Free box i takes
    // caption index 2 + i, for example box 0 takes index 2.
    for (int i = 0; i < m_freeCaptions.size(); ++i)
        m_freeCaptions[i]->setText(captions.Captions[size_t(kFirstFreeCaption + i)]);
    m_grid->setCaptions(captions);
    showCount();
    m_grid->followTable();
}

void MailingWindow::receive(const WindowPayload& payload)
{
    // Replaces any earlier selection, which is kept until onClose.
    m_selection = payload.mailingSelection;
}

void MailingWindow::onClose()
{
    for (QLineEdit* box : std::as_const(m_boxes)) {
        // Signals are blocked so that clearing does not refilter once per box; the filter is then
        // removed in one step below.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    MemberFilter::clear(m_members);
    m_selection = {};
}

void MailingWindow::Edit1Change()
{
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_boxes))
        values << box->text();
    // values holds one entry per box in filterFields order, empty text included.
    m_filterMessage->showResult(MemberFilter::apply(m_members, filterFields(), values));
    showCount();
    m_grid->followTable();
}

void MailingWindow::showCount()
{
    const int count = m_members.isActive() ? m_members.recordCount() : 0;
    // Padded with zeros to four digits, so 7 shows as 0007 and 12345 keeps all five digits. An
    // inactive table counts as 0.
    m_count->setText(QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0')));
}
