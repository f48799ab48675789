// A top-level window with DPI-aware creation, a title bar that follows the user's app theme, one
// child window as its content and an optional quit of the message loop when it is destroyed.
#pragma once

#include <windows.h>

#include <string>

class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden; origin and size are logical pixels, scaled by the DPI of the
    // monitor nearest to the origin. False when the window or its content cannot be made.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    void Destroy();
    // Shows the window normally; true when it was visible before.
    bool Show();
    // Makes the window the parent of content, fits content to the client area and focuses it.
    void SetContent(HWND content);
    void SetQuitOnClose(bool quitOnClose);
    RECT ClientArea();

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Gives the title bar the dark mode when the user's app theme is dark; leaves it as the
    // system draws it when the theme cannot be read.
    static void ApplySystemTheme(HWND window);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Called once the window exists; false makes Create fail.
    virtual bool OnCreated();
    virtual void OnDestroying();

private:
    bool m_quitOnClose = false;
    HWND m_window = nullptr;
    HWND m_content = nullptr;
};
