#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// The record navigator of the member windows and the record count beside it. The buttons do
// what the window gives them; after every button the count is shown again.
class MemberNavigator : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit MemberNavigator(QWidget* parent = nullptr);

    // Adds a button with this object name, glyph and hint.
    QToolButton* addButton(const QString& objectName, const QString& glyph, const QString& hint,
                           Action action);
    // Ends the row of buttons and adds "Records" with the count label.
    void finish();
    void showCount(int count);
    QLabel* countLabel() const { return m_count; }

signals:
    // After any button.
    void clicked();

private:
    QLabel* m_count = nullptr;
};
