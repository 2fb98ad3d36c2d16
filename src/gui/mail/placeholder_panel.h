#pragma once

#include <QWidget>

// "Invoegen gegevens uit de ledendatabase": the 22 merge codes the letter and e-mail
// editors understand, as a reminder beside the text.
class PlaceholderPanel : public QWidget
{
    Q_OBJECT
public:
    // `columns` codes side by side.
    PlaceholderPanel(int columns, QWidget* parent = nullptr);
};
