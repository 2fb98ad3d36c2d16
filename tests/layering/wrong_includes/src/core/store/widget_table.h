// Test input of the layering check: a core file with includes it may not have.
// clang-format off
#pragma once

#include "core/amount_format.h"
#include "core/store/table.h"
#include "gui/app/page.h"
#include "report/page_item.h"
#include "../../gui/widgets/amount_edit.h"
#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <QtPrintSupport>
#include <QtWidgets/QLabel>
#include <qfilesystemmodel.h>
#include <qpushbutton.h>
