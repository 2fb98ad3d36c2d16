#pragma once

#include "gui/app/dialogs.h"

#include <QMessageBox>

// The dialogs as the treasurer sees them: Qt's boxes and standard dialogs, in Dutch. A run
// without a screen (the offscreen platform) cannot be answered, so there a box takes its
// preselected button and says so on standard error instead of waiting for ever.
class DesktopDialogs : public Dialogs
{
public:
    void information(QWidget* parent, const QString& text,
                     const QString& title = QString()) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;

    QString getOpenFileName(QWidget* parent, const QString& caption,
                            const QString& directory = QString(),
                            const QString& filter = QString()) override;
    QString getSaveFileName(QWidget* parent, const QString& caption,
                            const QString& directory = QString(),
                            const QString& filter = QString()) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption,
                                 const QString& directory = QString()) override;

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    bool confirmPrint(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   bool secret) override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label,
                                  const QStringList& items, int current = 0) override;

protected:
    // Every box goes through here; the scripted implementation answers in its place.
    virtual QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton preselected);
};
