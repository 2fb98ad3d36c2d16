// Test input of the layering check: a report file with includes it may not have.
// clang-format off
#include "core/amount_format.h"
#include "report/page_item.h"
#include "gui/overviews/report_printing.h"
#include <QPdfWriter>
#include <QPrintPreviewDialog>
  #  include <QApplication>
