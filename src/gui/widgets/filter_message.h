#pragma once

#include <QLabel>

struct Result;

// The red line beside a window's filter boxes that says why the text typed there is not
// used. The filter is rebuilt on every keystroke, so a modal box would take the keyboard
// away in the middle of a word; this line says it without taking the focus, and empties once
// the text works again.
class FilterMessage : public QLabel
{
    Q_OBJECT
public:
    explicit FilterMessage(QWidget* parent = nullptr);

    // Shows the failure's message, or clears the line when the filter was set.
    void showResult(const Result& result);
    void clearMessage();
};
