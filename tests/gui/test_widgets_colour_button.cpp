#include "shell_fixture.h"

#include "gui/shell/window_descriptors.h"
#include "gui/widgets/colour_button.h"

#include <QEnterEvent>
#include <QPushButton>

#include <cmath>

namespace {
// The contrast ratio of the web's accessibility guidelines: 1 (none) to 21 (black on white).
double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& one, const QColor& other)
{
    const double light = std::max(luminance(one), luminance(other));
    const double dark = std::min(luminance(one), luminance(other));
    return (light + 0.05) / (dark + 0.05);
}

void hover(ColourButton* button, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
}

// Under the mouse the face changes and the caption reads at least as well as without it,
// or, where a face cannot move further from its caption (white under black), still better
// than the guidelines' strictest level (7).
void verifyHoverKeepsContrast(ColourButton* button)
{
    const QColor face = button->shownFace();
    hover(button, true);
    const QColor hovered = button->shownFace();
    hover(button, false);
    const QString name = button->objectName() + QLatin1Char(' ') + button->text();
    QVERIFY2(hovered != face, qPrintable(name));
    QVERIFY2(contrast(hovered, button->textColour()) >=
                 std::min(contrast(face, button->textColour()), 7.0),
             qPrintable(name + QStringLiteral(": %1 under the mouse, %2 without")
                                   .arg(contrast(hovered, button->textColour()))
                                   .arg(contrast(face, button->textColour()))));
    QCOMPARE(button->shownFace(), face);
}
} // namespace

class TestWidgetsColourButton : public QObject
{
    Q_OBJECT
private slots:
    void hoverMovesAwayFromTheText_data();
    void hoverMovesAwayFromTheText();
    void memberPickStaysReadableUnderTheMouse();
    void everyButtonOfEveryWindowStaysReadable();
};

void TestWidgetsColourButton::hoverMovesAwayFromTheText_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("text");
    QTest::newRow("plain button") << QColor(225, 225, 225) << QColor(Qt::black);
    QTest::newRow("main window button") << QColor(232, 236, 248) << QColor(Qt::black);
    QTest::newRow("post button") << QColor(190, 230, 190) << QColor(Qt::black);
    QTest::newRow("year-end close") << QColor(250, 200, 170) << QColor(Qt::black);
    QTest::newRow("member pick on") << QColor(0, 113, 0) << QColor(Qt::white);
    QTest::newRow("member pick off") << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("white face") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black face") << QColor(Qt::black) << QColor(Qt::white);
}

void TestWidgetsColourButton::hoverMovesAwayFromTheText()
{
    QFETCH(QColor, face);
    QFETCH(QColor, text);
    ColourButton button(QStringLiteral("Knop"));
    button.setFaceColour(face);
    button.setTextColour(text);
    verifyHoverKeepsContrast(&button);
}

void TestWidgetsColourButton::memberPickStaysReadableUnderTheMouse()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    fixture.shell->open(QStringLiteral("TForm8"), fixture.mainWindow());
    Page* income = fixture.shell->frame().currentPage();
    QVERIFY(income && income->objectName() == QLatin1String("TForm8"));
    auto* toggle = income->findChild<ColourButton*>(QStringLiteral("SRColorButton6"));
    QVERIFY(toggle);
    for (int state = 0; state < 2; ++state) {
        hover(toggle, true);
        // White on the hovered face reads as well as the guidelines ask of normal text.
        QVERIFY2(contrast(toggle->shownFace(), toggle->textColour()) >= 4.5,
                 qPrintable(toggle->text()));
        QTest::mouseClick(toggle, Qt::LeftButton); // "Leden keuze AAN" and back
        hover(toggle, false);
    }
}

void TestWidgetsColourButton::everyButtonOfEveryWindowStaysReadable()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    // Windows are made when first opened: make every one of them first.
    for (const WindowDescriptor& window : WindowDescriptors::all())
        fixture.shell->object(window.id);
    const QList<ColourButton*> buttons = fixture.shell->frame().findChildren<ColourButton*>();
    QVERIFY(buttons.size() > 40);
    for (ColourButton* button : buttons) {
        // A disabled button has no hover; enabled for the check, it shows what it would.
        const bool enabled = button->isEnabled();
        button->setEnabled(true);
        verifyHoverKeepsContrast(button);
        button->setEnabled(enabled);
    }
}

QTEST_MAIN(TestWidgetsColourButton)
#include "test_widgets_colour_button.moc"
