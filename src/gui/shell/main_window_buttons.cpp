/*
 * Supplies the main window's five button groups: their headings and object names as fixed lists in
 * section order, and their buttons, filtered once from the descriptor table. Each row's group is
 * the integer value of its section, so the same number indexes both heading lists.
 */
#include "gui/shell/main_window_buttons.h"

#include "gui/shell/window_descriptors.h"

const std::vector<const char*>& MainWindowButtons::groupHeadings()
{
    // In the order of WindowSection.
    static const std::vector<const char*> headings{"VERWERKEN ", "  OVERZICHTEN ", "OPTIES",
                                                   "LEDEN administratie",
                                                   "  Opzetten administratie"};
    return headings;
}

const std::vector<const char*>& MainWindowButtons::groupObjectNames()
{
    static const std::vector<const char*> names{"processingGroup", "overviewsGroup", "optionsGroup",
                                                "membersGroup", "setupGroup"};
    return names;
}

const std::vector<MainWindowButtonRow>& MainWindowButtons::list()
{
    // Built on the first call and kept for the rest of the run. A descriptor gets no button when
    // it has no button object name or its section is None.
    static const std::vector<MainWindowButtonRow> buttons = [] {
        std::vector<MainWindowButtonRow> rows;
        for (const WindowDescriptor& window : WindowDescriptors::all()) {
            if (window.button.objectName && window.section != WindowSection::None)
                rows.push_back({int(window.section), window.button.objectName,
                                window.button.caption, window.button.hint, window.id});
        }
        return rows;
    }();
    return buttons;
}
