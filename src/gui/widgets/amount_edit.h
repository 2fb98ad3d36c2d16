#pragma once

#include <QColor>
#include <QLineEdit>

// An amount box: shows its value as ",0.00" under the separators in force while the user is
// elsewhere, and takes what is typed under those same separators. It takes exactly the
// amounts that are valid under them (AmountInput): anything else is kept as typed, marked
// red and counts as no amount, so it never enables a posting and is never read as another
// amount. An empty or cleared box counts as 0 without being marked.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    // 0 while the text is no amount.
    double value() const { return m_value; }
    void setValue(double value);
    // Also true while the text is no amount.
    bool isZero() const { return m_value == 0.0; }
    // False while the box holds a text that is no amount under the separators in force.
    bool isValid() const { return m_valid; }
    // The hint to show beside the box while it is not valid, else empty.
    QString hint() const;
    // Shows the value again in the display format, e.g. after the separators changed. A text
    // that is no amount is read again under the separators now in force.
    void reformat();

    // The background of a box whose text is no amount.
    static QColor invalidColour() { return QColor(255, 190, 190); }

signals:
    void valueChanged(double value);
    // The box became valid (empty hint) or not, or its hint changed with the separators.
    void hintChanged(const QString& hint);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A box made before the settings were read, or shown again after they changed, shows
    // its amount under the separators in force.
    void showEvent(QShowEvent* event) override;

private:
    void takeTypedText(const QString& text);
    void setValid(bool valid);

    double m_value = 0.0;
    bool m_valid = true;
};
