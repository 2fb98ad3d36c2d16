#pragma once

#include "gui/entry/open_item_settling_window.h"

// "Verwerken van nog te ontvangen": money booked as still to come in arrives.
class ReceivablesSettlingWindow : public OpenItemSettlingWindow
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm11";
    explicit ReceivablesSettlingWindow(PageContext& context, QWidget* parent = nullptr);
};
