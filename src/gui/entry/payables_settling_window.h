#pragma once

#include "gui/entry/open_item_settling_window.h"

// "Verwerken van nog te betalen rekeningen": bills booked as still to be paid are paid.
class PayablesSettlingWindow : public OpenItemSettlingWindow
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm10";
    explicit PayablesSettlingWindow(PageContext& context, QWidget* parent = nullptr);
};
