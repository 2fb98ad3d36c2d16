#pragma once

#include <QLatin1StringView>

#include <string_view>

// The one typed id of a window, report or notice: its form name, written once, as a constant
// of its class (FormName; ReportName for a print). A window asks the navigator for another by
// this id. How it is made, its main-window button, its manual chapter and whether it takes
// the administration's colour are its row in the shell's descriptor table
// (src/gui/shell/window_descriptors.cpp).
class WindowId
{
public:
    constexpr WindowId() = default;
    constexpr explicit WindowId(const char* formName) : m_formName(formName) {}
    // The id of a window class that is made once: WindowId::of<MailingWindow>().
    template <typename Window> static constexpr WindowId of() { return WindowId(Window::FormName); }

    constexpr const char* formName() const { return m_formName; }
    QLatin1StringView name() const { return QLatin1StringView(m_formName); }

    friend constexpr bool operator==(WindowId a, WindowId b)
    {
        return std::string_view(a.m_formName) == std::string_view(b.m_formName);
    }

private:
    const char* m_formName = "";
};
