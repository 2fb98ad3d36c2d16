/*
 * Shows a bold warning about emptying the whole administration and a button that carries it out.
 * Pressing the button runs, in order, the open-invoice check, a confirmation, the backup offer and
 * finally the wipe, and any step can stop the rest. After a successful wipe the unplaced notice
 * and a done message naming the administration are shown.
 */
#include "gui/setup/clean_slate_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app/administration_name.h"
#include "core/books/clean_slate.h"
#include "gui/app/dialogs.h"
#include "gui/setup/backup_offer.h"
#include "gui/widgets/colour_button.h"

// This window shows neither the last journal number nor a help button in its bottom row.
CleanSlateWindow::CleanSlateWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Met schone lei beginnen"), QString(),
           parent)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    bottom.help = false;
    buildFrame(buildContent(), bottom);
    connect(m_carryOut, &QPushButton::clicked, this, &CleanSlateWindow::carryOutCleanSlate);
}

QWidget* CleanSlateWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Each sentence becomes its own bold label, in this order.
    for (const QString& text :
         {QStringLiteral("Deze mogelijkheid zou eigenlijk NIET nodig moeten zijn."),
          QStringLiteral("Om de één of andere reden is de administratie niet meer correct te "
                         "krijgen."),
          QStringLiteral("U krijgt bijvoorbeeld Nog te betalen of Nog te ontvangen niet leeg, "
                         "terwijl dit wel zo zou moeten zijn."),
          QStringLiteral("Deze speciale rekeningen en alle andere rekeningen inclusief het "
                         "journaal worden hier NUL gemaakt"),
          QStringLiteral("De gehele administratie wordt dus leeg gemaakt."),
          QStringLiteral("De ingevoerde gegevens van de leden blijven onaangetast!"),
          QStringLiteral("Alle boekingen moeten opnieuw worden gedaan!")})
        column->addWidget(boldLabel(text, content));
    column->addSpacing(20);
    m_carryOut = new ColourButton(QStringLiteral(" Uitvoeren       "), content);
    m_carryOut->setObjectName(QStringLiteral("SRColorButton1"));
    QFont font = m_carryOut->font();
    font.setBold(true);
    m_carryOut->setFont(font);
    // The face colour sets the button apart from the ordinary action buttons.
    m_carryOut->setFaceColour(QColor(250, 200, 170));
    column->addWidget(m_carryOut, 0, Qt::AlignLeft);
    column->addStretch(1);
    return content;
}

void CleanSlateWindow::carryOutCleanSlate()
{
    // The name is computed once and used in the question, the backup offer and the done message
    // alike.
    const QString administration = AdministrationName::inSentence(m_settings);
    // Refused at once, before the question and the backup, when invoices still have money open.
    if (!runAction([this] { return CleanSlate(m_data).check(); }))
        return;
    // Declining the confirmation stops before any backup is offered.
    if (!dialogs().question(this, CleanSlate::confirmationQuestion(administration),
                            CleanSlate::confirmationCaption()))
        return;
    // Choosing a backup opens the backup window and wipes nothing; the button must be pressed
    // again afterwards.
    if (!BackupOffer::goOnWithout(*this, administration))
        return;
    if (!runAction([this] { return CleanSlate(m_data).run(); }))
        return;
    // Reached only when the wipe itself reported success.
    showUnplacedNotice();
    dialogs().information(this, CleanSlate::doneText(administration),
                          QStringLiteral("Met schone lei beginnen"));
}

void CleanSlateWindow::onShow()
{
    refreshTitle();
}
