import QtQuick

// Lays its children out left to right in lines that wrap where the width ends, and centres each
// line, which Flow cannot; within a line the items are centred vertically.
Item {
    id: flow
    objectName: "centeredFlow"

    property real spacing: 16
    property real lineSpacing: 8
    // How many lines the items take, once laid out.
    property int lineCount: 0

    function _layout() {
        // The items outlive the flow by a moment when the page goes.
        if (!flow)
            return
        const shown = []
        for (let i = 0; i < flow.children.length; ++i) {
            if (flow.children[i].visible)
                shown.push(flow.children[i])
        }
        const lines = []
        let line = []
        let lineWidth = 0
        for (const item of shown) {
            const grown = line.length === 0 ? item.width : lineWidth + flow.spacing + item.width
            if (line.length > 0 && grown > flow.width) {
                lines.push({ items: line, width: lineWidth })
                line = [item]
                lineWidth = item.width
            } else {
                line.push(item)
                lineWidth = grown
            }
        }
        if (line.length > 0)
            lines.push({ items: line, width: lineWidth })
        let y = 0
        for (const placed of lines) {
            const height = Math.max(...placed.items.map(item => item.height))
            let x = (flow.width - placed.width) / 2
            for (const item of placed.items) {
                item.x = x
                item.y = y + (height - item.height) / 2
                x += item.width + flow.spacing
            }
            y += height + flow.lineSpacing
        }
        flow.implicitHeight = lines.length > 0 ? y - flow.lineSpacing : 0
        flow.lineCount = lines.length
    }

    onWidthChanged: flow._layout()
    // The items are declared once; their sizes and visibility may change.
    Component.onCompleted: {
        for (let i = 0; i < flow.children.length; ++i) {
            const item = flow.children[i]
            item.widthChanged.connect(flow._layout)
            item.heightChanged.connect(flow._layout)
            item.visibleChanged.connect(flow._layout)
        }
        flow._layout()
    }
}
