// Looks at and closes another program's top-level window on the X server, as a window manager
// would, so that the program under test is driven from outside.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

struct xcb_connection_t;

class X11Window {
public:
    // The viewable top-level window with this title, if there is one now.
    static std::optional<X11Window> findByTitle(const QString& title);

    QRect geometry() const;
    QSize minimumSize() const;
    // Asks the window to close (WM_DELETE_WINDOW), as the close button does.
    void requestClose() const;

private:
    explicit X11Window(unsigned int id) : m_id(id) {}
    unsigned int m_id;
};
