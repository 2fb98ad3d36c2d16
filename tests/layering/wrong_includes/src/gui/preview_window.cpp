// Test input of the layering check: the GUI may include everything.
// clang-format off
#include "core/amount_format.h"
#include "gui/overviews/report_printing.h"
#include "report/page_item.h"
#include <QPrintPreviewDialog>
#include <QWidget>
