/*
 * Hosts the engine's view in a native window and ties the view controller's life to it. OnCreated
 * builds the engine, puts the view in as content and asks for a first frame, whose callback shows
 * the window. While the controller exists, messages go through it before the base class.
 */
#include "engine_window.h"

#include "../common/native_plugins.h"

#include <utility>

namespace {

void showOnFirstFrame(void* window)
{
    static_cast<EngineWindow*>(window)->Show();
}

} // namespace

EngineWindow::EngineWindow(const EngineProject& project)
    : m_project(project)
{
}

EngineWindow::~EngineWindow()
{
    releaseViewController();
}

bool EngineWindow::OnCreated()
{
    if (!Win32Window::OnCreated())
        return false;

    const RECT frame = ClientArea();
    releaseViewController();
    LirafonEngineRef engine = LirafonEngineCreate(&m_project.describe());
    if (engine)
        m_viewController = LirafonViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, engine);
    if (!m_viewController)
        return false;
    engine = LirafonViewControllerGetEngine(m_viewController);
    LirafonViewRef view = LirafonViewControllerGetView(m_viewController);
    // Failing here leaves the controller in place; OnDestroying or the destructor releases it.
    if (!engine || !view)
        return false;

    RegisterNativePlugins(engine);
    SetContent(static_cast<HWND>(LirafonViewGetNativeWindow(view)));
    LirafonEngineSetNextFrameCallback(engine, showOnFirstFrame, this);
    // A frame must be pending for the callback to come.
    LirafonViewControllerForceRedraw(m_viewController);
    return true;
}

void EngineWindow::OnDestroying()
{
    releaseViewController();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        intptr_t result = 0;
        // True means the message has been dealt with, so its result is returned and the base class
        // never sees it.
        if (LirafonViewControllerHandleTopLevelWindowProc(m_viewController, window, message, wparam, lparam, &result))
            return result;
    }
    if (message == WM_FONTCHANGE && m_viewController)
        LirafonEngineReloadSystemFonts(LirafonViewControllerGetEngine(m_viewController));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::releaseViewController()
{
    // The member is cleared before the destruction starts, so a message arriving meanwhile goes to
    // the base class, and a second release does nothing.
    if (m_viewController)
        LirafonViewControllerDestroy(std::exchange(m_viewController, nullptr));
}
