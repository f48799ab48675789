import QtQuick
import Lirafon.Core
import Lirafon

// Shows the screen of one page with the properties its route gives, creating it once and handing
// it later changes of those properties (a branch location whose query changed).
Item {
    id: host

    property string screen
    property string location
    // The router's id of the page, for a screen that takes itself off the stack.
    property real pageId: 0
    property var pageProperties: ({})
    readonly property Item page: _page

    readonly property Screens _screens: Screens {}
    property Item _page: null
    property var _keys: []

    // The host has no size yet while the router's page is being made: the page starts at the
    // window's size instead, since a list made at 0 x 0 builds every row its cache reaches at zero
    // height, only to lay them out again at the real size and discard most.
    function _initialSize() {
        const sized = host.width > 0 && host.height > 0
        return { width: sized ? host.width : host.Window.width, height: sized ? host.height : host.Window.height }
    }

    function _build() {
        const screenComponent = _screens.component(host.screen)
        const properties = Object.assign({}, host.pageProperties)
        if (screenComponent) {
            _page = screenComponent.createObject(host, Object.assign(host._initialSize(), properties))
            if (_page && "location" in _page)
                _page.location = host.location
            if (_page && "pageId" in _page)
                _page.pageId = host.pageId
        }
        if (!_page) {
            console.warn("PageHost: the screen", host.screen, "cannot be made:", screenComponent ? screenComponent.errorString() : "no screen has this name")
            return
        }
        _page.anchors.fill = host
        _keys = Object.keys(properties)
        for (const key of _keys) {
            if (!(key in _page))
                console.warn("PageHost: the screen", host.screen, "has no property", key)
        }
    }

    // Hands the page a new value of a property, if the page declares it.
    function _give(key, value) {
        if (key in _page && _page[key] !== value)
            _page[key] = value
    }

    function _update() {
        if (!_page)
            return
        _give("location", host.location)
        const properties = host.pageProperties || {}
        for (const key of _keys) {
            if (!(key in properties) && key in _page)
                _page[key] = undefined
        }
        for (const key in properties)
            _give(key, properties[key])
        _keys = Object.keys(properties)
    }

    Component.onCompleted: _build()
    onPagePropertiesChanged: _update()
    onLocationChanged: _update()
}
