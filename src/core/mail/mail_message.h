#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// One message as the mailing sends it: plain text in UTF-8 to one recipient, with every
// attachment as a MIME part of its own.
struct MailMessage
{
    QString recipient;
    QString subject;
    QString body;
    QStringList attachments;
    QDateTime date = QDateTime::currentDateTime();
};
