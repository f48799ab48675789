// The texts of the search page and its views: as constants for the C++ and the tests, and as the
// SearchTexts singleton for the QML.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon::search_texts {

// The bytes are UTF-8 in plain char arrays, so a size taken from one counts bytes and not letters:
// this word has five letters at two bytes each, and with the closing zero its sizeof is 11.
// Readers have to decode with QString::fromUtf8; a Latin-1 conversion would garble the text.
inline constexpr char kTitle[] = "جستجو";
inline constexpr char kFieldHint[] = "نام آهنگ، هنرمند یا آلبوم…";

// The result types' chip labels, in the order of the chips, which also head their results.
inline constexpr char kAll[] = "همه";
// A zero-width non-joiner stands before the plural ending here and in the albums and playlists
// labels. It is invisible and easily lost in editing, yet without it the ending would join the
// letter before it, and a comparison with text that has it would fail.
inline constexpr char kSongs[] = "آهنگ‌ها";
inline constexpr char kArtists[] = "هنرمندان";
inline constexpr char kAlbums[] = "آلبوم‌ها";
inline constexpr char kPlaylists[] = "پلی‌لیست‌ها";

// The idle view.
inline constexpr char kHintTitle[] = "چه چیزی می‌خواهی گوش بدهی؟";
inline constexpr char kHintSubtitle[] = "نام آهنگ، هنرمند، آلبوم یا پلی‌لیست را بنویس.";
inline constexpr char kRecentTitle[] = "جستجوهای اخیر";
inline constexpr char kClearAll[] = "پاک کردن همه";
inline constexpr char kTrendingTitle[] = "پرطرفدارها";

// The results view.
inline constexpr char kTopHeader[] = "بهترین نتیجه";
// The kinds are singular because each names one result. They have no property in SearchTexts;
// TopResult::of copies the fitting one into the card's kind, and takes the song's only when the
// song names no singer.
inline constexpr char kArtistKind[] = "هنرمند";
inline constexpr char kSongKind[] = "آهنگ";
inline constexpr char kAlbumKind[] = "آلبوم";
inline constexpr char kPlaylistKind[] = "پلی‌لیست";
inline constexpr char kMore[] = "گزینه‌های بیشتر";
inline constexpr char kNoResultsTitle[] = "نتیجه‌ای یافت نشد";
inline constexpr char kNoResultsText[] =
    "چیزی مطابق جستجوی شما پیدا نکردیم. املای عبارت را بررسی کنید یا با کلمات دیگری جستجو کنید.";
inline constexpr char kClearSearch[] = "پاک کردن جستجو";

} // namespace lirafon::search_texts

namespace lirafon {

// The properties are CONSTANT, so they have no notify signal and do not make a binding evaluate
// again; a text that changed while the program runs would not reach the screen this way. The QML
// engine creates the singleton through its default constructor.
class SearchTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString fieldHint READ fieldHint CONSTANT)
    Q_PROPERTY(QString songs READ songs CONSTANT)
    Q_PROPERTY(QString artists READ artists CONSTANT)
    Q_PROPERTY(QString albums READ albums CONSTANT)
    Q_PROPERTY(QString playlists READ playlists CONSTANT)
    Q_PROPERTY(QString hintTitle READ hintTitle CONSTANT)
    Q_PROPERTY(QString hintSubtitle READ hintSubtitle CONSTANT)
    Q_PROPERTY(QString recentTitle READ recentTitle CONSTANT)
    Q_PROPERTY(QString clearAll READ clearAll CONSTANT)
    Q_PROPERTY(QString trendingTitle READ trendingTitle CONSTANT)
    Q_PROPERTY(QString topHeader READ topHeader CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString noResultsTitle READ noResultsTitle CONSTANT)
    Q_PROPERTY(QString noResultsText READ noResultsText CONSTANT)
    Q_PROPERTY(QString clearSearch READ clearSearch CONSTANT)

public:
    // The accessors are static, so C++ can call them without an instance, while the properties use
    // them as their READ functions. Each call decodes its constant into a new QString.
    static QString title() { return QString::fromUtf8(search_texts::kTitle); }
    static QString fieldHint() { return QString::fromUtf8(search_texts::kFieldHint); }
    static QString songs() { return QString::fromUtf8(search_texts::kSongs); }
    static QString artists() { return QString::fromUtf8(search_texts::kArtists); }
    static QString albums() { return QString::fromUtf8(search_texts::kAlbums); }
    static QString playlists() { return QString::fromUtf8(search_texts::kPlaylists); }
    static QString hintTitle() { return QString::fromUtf8(search_texts::kHintTitle); }
    static QString hintSubtitle() { return QString::fromUtf8(search_texts::kHintSubtitle); }
    static QString recentTitle() { return QString::fromUtf8(search_texts::kRecentTitle); }
    static QString clearAll() { return QString::fromUtf8(search_texts::kClearAll); }
    static QString trendingTitle() { return QString::fromUtf8(search_texts::kTrendingTitle); }
    static QString topHeader() { return QString::fromUtf8(search_texts::kTopHeader); }
    static QString more() { return QString::fromUtf8(search_texts::kMore); }
    static QString noResultsTitle() { return QString::fromUtf8(search_texts::kNoResultsTitle); }
    static QString noResultsText() { return QString::fromUtf8(search_texts::kNoResultsText); }
    static QString clearSearch() { return QString::fromUtf8(search_texts::kClearSearch); }
};

} // namespace lirafon
