import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Reels

// A reel's actions: like with its count, the comments with theirs, the reel's song when it has
// one, and share; a column over the narrow page, a row in the wide side panel.
Grid {
    id: actions
    objectName: "reelActions"

    // The Release.
    property var reel
    property ReelsScreenState page
    property bool vertical: true

    readonly property var _postId: actions.reel ? actions.reel.postId : undefined
    readonly property bool _hasPost: actions._postId !== undefined && actions._postId !== null

    function openComments() {
        const sheet = commentsSheet.createObject(actions, { reelId: actions.reel.id, feed: actions.page.filter }) as ReelCommentsSheet
        sheet.open()
    }

    columns: actions.vertical ? 1 : 4
    spacing: actions.vertical ? 14 : 8

    Component {
        id: commentsSheet
        ReelCommentsSheet {}
    }

    ReelActionButton {
        objectName: "reelLike"
        icon: actions.reel && actions.reel.isLiked ? "favorite" : "favorite_border"
        filledIcon: actions.reel ? actions.reel.isLiked : false
        iconColor: actions.reel && actions.reel.isLiked ? CvThemeContext.palette.accent : "white"
        // Written with ASCII digits, 0 included.
        label: actions.reel ? String(actions.reel.likes) : ""
        onTapped: actions.page.like(actions.reel.id)
    }
    ReelActionButton {
        objectName: "reelComments"
        icon: "chat_bubble_outline"
        label: actions.reel ? ReelRules.commentLabel(actions.reel.commentCount) : ""
        onTapped: actions.openComments()
    }
    ReelActionButton {
        objectName: "reelPlaySong"
        visible: actions._hasPost
        icon: "play_circle"
        label: actions.page ? actions.page.playSongText : ""
        onTapped: Router.push(Locations.build(["post", String(actions._postId)]))
    }
    ReelActionButton {
        objectName: "reelShare"
        icon: "share"
        label: actions.page ? actions.page.shareText : ""
        onTapped: TrackMenuActions.shareTrack(actions, actions.reel.title, actions.reel.shareUrl,
                                              actions._hasPost ? actions._postId : 0, actions.reel.caption)
    }
}
