// Stands in for the system's dwmapi.dll (loaded in its place through WINEDLLOVERRIDES), because
// Wine accepts window attributes without keeping them: notes each attribute the host sets.
#include "../support/observations.h"

#include <windows.h>

#include <string>

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                                                      DWORD size)
{
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    std::string name;
    for (const wchar_t* c = className; *c; ++c)
        name += char(*c);
    const std::string shown = size == sizeof(BOOL) ? std::to_string(*static_cast<const BOOL*>(value)) : "?";
    Observe("dwm-attribute window=" + name + " attribute=" + std::to_string(attribute) + " value=" + shown +
            " size=" + std::to_string(size));
    return S_OK;
}
