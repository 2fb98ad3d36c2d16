/*
 * Builds, once, the flat list of manual chapters for the help viewer's menu, each tagged with its
 * submenu name, in menu order. For each submenu it first adds one chapter for every
 * descriptor-table window in that submenu's section that names a help item, in table order, then
 * the submenu's fixed general chapters. A submenu with no section gets only its general chapters.
 */
#include "gui/shell/help_chapters.h"

#include "gui/shell/window_descriptors.h"

namespace {
// The manual's submenus in menu order, each with the section whose windows' chapters it
// lists first and the chapters of no window after them.
struct Submenu
{
    const char* name;
    WindowSection section;
    std::vector<HelpChapter> general;
};

const std::vector<Submenu>& submenus()
{
    // A function-local static, so the table is built on the first call and shared by every later
    // one.
    static const std::vector<Submenu> list{
        {"Algemeen",
         WindowSection::None,
         {{"Algemeen", "Doel van het programma", "a.1 Doel van het programma"},
          {"Algemeen", "Voor wie is dit programma", "a.2 Voor wie is dit programma"},
          {"Algemeen", "Hoe werkt boekhouden", "a.8 Hoe werkt het"},
          {"Algemeen", "Aanpassen van deze handleiding", "a.5 Aanpassen - uitbreiden"},
          {"Algemeen", "Overzichten met eigen logo", "a.6 Geprinte overzichten"},
          {"Algemeen", "Waaraan moet PC voldoen", "a.7 Waaraan moet het computersysteem"}}},
        {"Opzetten administratie", WindowSection::Setup, {}},
        {"Verwerken", WindowSection::Processing, {}},
        {"Overzichten", WindowSection::Overviews, {}},
        {"Opties", WindowSection::Options, {}},
        {"Leden administratie",
         WindowSection::Members,
         {{"Leden administratie", "Privacy van leden", "4.7 PRIVACY VAN LEDEN"}}},
    };
    return list;
}
} // namespace

const std::vector<HelpChapter>& HelpChapters::list()
{
    // Filled by an immediately called lambda, so the merge runs once and every call returns the
    // same vector.
    static const std::vector<HelpChapter> chapters = [] {
        std::vector<HelpChapter> all;
        for (const Submenu& submenu : submenus()) {
            for (const WindowDescriptor& window : WindowDescriptors::all()) {
                // The None test keeps windows whose own section is None out of the first submenu,
                // which would otherwise match them.
                if (window.help.item && submenu.section != WindowSection::None &&
                    window.section == submenu.section)
                    all.push_back({submenu.name, window.help.item, window.help.heading});
            }
            // Appended after that submenu's window chapters, so fixed chapters always close their
            // submenu.
            all.insert(all.end(), submenu.general.begin(), submenu.general.end());
        }
        return all;
    }();
    return chapters;
}
