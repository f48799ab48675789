/*
 * Turns the catalogue fixture into the JSON that the client receives. The constructor sorts the
 * fixture into lists and id lookups; the selection methods pick and order raw objects from them,
 * and the builders turn those objects into cards, light tracks and full pages. A Viewer goes along
 * with each builder and supplies the site for addresses, the user id (0 for a guest) and the
 * user's likes, follows and favourites. The larger answers, such as the home page, search and term
 * pages, are put together from the same small builders, so a changed field there shows up in many
 * places. Nothing here alters the catalogue after construction.
 */
#include "catalog_data.h"

#include <QJsonValue>

#include <algorithm>

namespace fake {

namespace {

// Reels in the home page's row.
constexpr qsizetype kHomeReels = 10;

// The order matters: a track without qualities of its own lists them in this order, and each name
// becomes part of the audio file's address.
const QStringList kQualities{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high"), QStringLiteral("max")};

// A missing or non-numeric id reads as 0.
qint64 idOf(const QJsonObject& object)
{
    return object.value(QStringLiteral("id")).toInteger();
}

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// A value that is missing or is not an array gives an empty list, so callers need not check for
// the field first.
QList<qint64> idsOf(const QJsonValue& value)
{
    QList<qint64> ids;
    for (const QJsonValue& id : value.toArray())
        ids.append(id.toInteger());
    return ids;
}

// An empty needle is contained in every text, so an empty search matches everything.
bool holds(const QString& haystack, const QString& needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}

// A stable stand-in for a random order.
quint32 shuffled(qint64 id)
{
    // Multiplies the id and keeps the low 32 bits, so the same ids come out in the same mixed
    // order on every run. Ids 1, 2 and 3 become 2654435761, 1013904226 and 3668339987, and
    // therefore sort as 2, 1, 3.
    return quint32(id * 2654435761u);
}

} // namespace

Catalog::Catalog(const QJsonObject& fixture)
    : m_fixture(fixture)
{
    for (const QJsonValue& post : fixture.value(QStringLiteral("posts")).toArray()) {
        // The index is taken before the append, when the list's size is exactly the position the
        // post is about to get. Swapping the two lines would make each lookup point one place too
        // far.
        m_postIndex.insert(idOf(post.toObject()), int(m_posts.size()));
        m_posts.append(post.toObject());
    }
    for (const QJsonValue& artist : fixture.value(QStringLiteral("artists")).toArray()) {
        m_artistIndex.insert(idOf(artist.toObject()), int(m_artists.size()));
        m_artists.append(artist.toObject());
    }
    for (const QJsonValue& playlist : fixture.value(QStringLiteral("official_playlists")).toArray())
        m_playlists.append(playlist.toObject());
    // Unlisted posts stay out of m_posts, so lists, searches, counts and related posts never show
    // them, while post() still finds them by id. Unlisted playlists are kept apart in the same
    // way.
    for (const QJsonValue& post : fixture.value(QStringLiteral("unlisted_posts")).toArray())
        m_unlistedPosts.insert(idOf(post.toObject()), post.toObject());
    for (const QJsonValue& playlist : fixture.value(QStringLiteral("unlisted_playlists")).toArray())
        m_unlistedPlaylists.insert(idOf(playlist.toObject()), playlist.toObject());
    for (const QJsonValue& reel : fixture.value(QStringLiteral("reels")).toArray())
        m_reels.append(reel.toObject());
    const QJsonObject taxonomies = fixture.value(QStringLiteral("terms")).toObject();
    for (auto it = taxonomies.begin(); it != taxonomies.end(); ++it) {
        // Taking the entry by reference creates it even when the taxonomy has no terms, so terms()
        // can tell an empty taxonomy from an unknown one.
        QList<QJsonObject>& terms = m_terms[it.key()];
        for (const QJsonValue& value : it.value().toArray()) {
            QJsonObject term = value.toObject();
            // The fixture nests children inside their term, while the list is flat. The children
            // are taken out, counted, and appended right after their parent with its id in
            // "parent". A term with two children thus becomes three entries: itself with parent 0
            // and child_count 2, then two with child_count 0. Only this one level is flattened.
            const QJsonArray children = term.take(QStringLiteral("children")).toArray();
            term.insert(QStringLiteral("parent"), 0);
            term.insert(QStringLiteral("child_count"), children.size());
            terms.append(term);
            for (const QJsonValue& child : children) {
                QJsonObject childTerm = child.toObject();
                childTerm.insert(QStringLiteral("parent"), idOf(term));
                childTerm.insert(QStringLiteral("child_count"), 0);
                terms.append(childTerm);
            }
        }
    }
}

// Looks among the listed posts first and then among the unlisted ones. The pointer leads into the
// catalogue's own containers, so it is valid only as long as the catalogue is and must not be kept
// beyond it. An unknown id gives null.
const QJsonObject* Catalog::post(qint64 id) const
{
    const auto found = m_postIndex.constFind(id);
    if (found != m_postIndex.cend())
        return &m_posts.at(*found);
    const auto unlisted = m_unlistedPosts.constFind(id);
    return unlisted == m_unlistedPosts.cend() ? nullptr : &*unlisted;
}

const QJsonObject* Catalog::artist(qint64 id) const
{
    const auto found = m_artistIndex.constFind(id);
    return found == m_artistIndex.cend() ? nullptr : &m_artists.at(*found);
}

// Searches the listed playlists one by one and then the unlisted ones. As with post(), the result
// points into the catalogue and is null for an unknown id.
const QJsonObject* Catalog::officialPlaylist(qint64 id) const
{
    for (const QJsonObject& playlist : m_playlists) {
        if (idOf(playlist) == id)
            return &playlist;
    }
    const auto unlisted = m_unlistedPlaylists.constFind(id);
    return unlisted == m_unlistedPlaylists.cend() ? nullptr : &*unlisted;
}

const QJsonObject* Catalog::reel(qint64 id) const
{
    for (const QJsonObject& reel : m_reels) {
        if (idOf(reel) == id)
            return &reel;
    }
    return nullptr;
}

QStringList Catalog::taxonomyNames() const
{
    // Singers are kept as artists and not in m_terms, so their taxonomy is added by hand. Sorting
    // comes last so that it takes its place among the others.
    QStringList names = m_terms.keys();
    names.append(QStringLiteral("singer"));
    names.sort();
    return names;
}

std::optional<QJsonObject> Catalog::term(const QString& taxonomy, qint64 id) const
{
    // The "singer" taxonomy is served from the artists, so callers can treat a singer like any
    // other term. The object returned is a copy of the artist, without "parent" or "child_count".
    if (taxonomy == u"singer") {
        const QJsonObject* found = artist(id);
        return found ? std::optional(*found) : std::nullopt;
    }
    for (const QJsonObject& term : m_terms.value(taxonomy)) {
        if (idOf(term) == id)
            return term;
    }
    return std::nullopt;
}

// No value means that the taxonomy is unknown, while an empty list means that it exists but has
// nothing at this level. Without a parent the top-level terms are returned, because those carry
// parent 0.
std::optional<QList<QJsonObject>> Catalog::terms(const QString& taxonomy, std::optional<qint64> parent) const
{
    // Artists have no hierarchy, so asking for the children of any singer gives an empty list.
    // That includes an explicit parent of 0, since the test is whether a parent was given and not
    // what it is.
    if (taxonomy == u"singer")
        return parent ? QList<QJsonObject>() : artistsBy(QString(), QString());
    if (!m_terms.contains(taxonomy))
        return std::nullopt;
    QList<QJsonObject> result;
    for (const QJsonObject& term : m_terms.value(taxonomy)) {
        if (term.value(QStringLiteral("parent")).toInteger() == parent.value_or(0))
            result.append(term);
    }
    return result;
}

// Sorts a copy, so m_posts keeps the fixture's order and the positions in m_postIndex stay right.
// An order that is not known here leaves the posts in fixture order.
QList<QJsonObject> Catalog::postsBy(const QString& orderby) const
{
    QList<QJsonObject> posts = m_posts;
    // The sort is stable, so posts with equal dates or views keep their fixture order and answers
    // do not change between requests. Dates are compared as text, which gives the right order only
    // if they are written with the year first and in fixed width.
    const auto by = [&posts](auto less) { std::stable_sort(posts.begin(), posts.end(), less); };
    if (orderby == u"date")
        by([](const QJsonObject& a, const QJsonObject& b) { return text(a, "date") > text(b, "date"); });
    else if (orderby == u"oldest")
        by([](const QJsonObject& a, const QJsonObject& b) { return text(a, "date") < text(b, "date"); });
    else if (orderby == u"views")
        by([](const QJsonObject& a, const QJsonObject& b) { return a.value(QStringLiteral("views")).toInteger() > b.value(QStringLiteral("views")).toInteger(); });
    else if (orderby == u"rand")
        by([](const QJsonObject& a, const QJsonObject& b) { return shuffled(idOf(a)) < shuffled(idOf(b)); });
    return posts;
}

// Keeps the posts that carry all the given terms, each written as "taxonomy:id". With "genre:3"
// and "singer:7", a post must list 3 among its genres and 7 among its singers. An empty list of
// keys keeps every post, and the order of the input is preserved, so callers sort first and filter
// afterwards.
QList<QJsonObject> Catalog::postsWithTerms(const QList<QJsonObject>& posts, const QStringList& termKeys) const
{
    QList<QJsonObject> result;
    for (const QJsonObject& post : posts) {
        const bool matches = std::all_of(termKeys.begin(), termKeys.end(), [&post](const QString& key) {
            const QString taxonomy = key.section(u':', 0, 0);
            const qint64 id = key.section(u':', 1).toLongLong();
            // A post holds its singers in a field of its own and its other terms under "terms", so
            // the two need separate lookups. The ids are compared as they stand: a post tagged
            // only with a child term does not match the parent.
            const QJsonValue ids = taxonomy == u"singer" ? post.value(QStringLiteral("singers"))
                                                          : post.value(QStringLiteral("terms")).toObject().value(taxonomy);
            return idsOf(ids).contains(id);
        });
        if (matches)
            result.append(post);
    }
    return result;
}

// Runs the same filter as the lists do, over listed posts only, so the count agrees with what a
// term's page can show. It scans all posts on every call.
int Catalog::postCountOf(const QString& taxonomy, qint64 termId) const
{
    return int(postsWithTerms(m_posts, {taxonomy + u':' + QString::number(termId)}).size());
}

// The search matches part of the name or the slug, whatever the case, and an empty search keeps
// all artists. Any order other than "views", including an empty one, sorts by slug.
QList<QJsonObject> Catalog::artistsBy(const QString& orderby, const QString& search) const
{
    QList<QJsonObject> artists;
    for (const QJsonObject& artist : m_artists) {
        if (search.isEmpty() || holds(text(artist, "name"), search) || holds(text(artist, "slug"), search))
            artists.append(artist);
    }
    if (orderby == u"views") {
        std::stable_sort(artists.begin(), artists.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value(QStringLiteral("views")).toInteger() > b.value(QStringLiteral("views")).toInteger();
        });
    } else {
        std::stable_sort(artists.begin(), artists.end(),
                         [](const QJsonObject& a, const QJsonObject& b) { return text(a, "slug") < text(b, "slug"); });
    }
    return artists;
}

// Resolves a playlist's "post:track" reference, with tracks counted from 0. "12:1" is the second
// track of post 12, and a bare "12" gives its first, because the missing part reads as 0. Unlisted
// posts are found too, as the lookup goes through post().
std::optional<std::pair<QJsonObject, int>> Catalog::trackRef(const QString& reference) const
{
    const QJsonObject* found = post(reference.section(u':', 0, 0).toLongLong());
    const int index = reference.section(u':', 1).toInt();
    // The null test has to come first, since the track count is read through the pointer. An index
    // equal to the number of tracks is already outside.
    if (!found || index < 0 || index >= found->value(QStringLiteral("tracks")).toArray().size())
        return std::nullopt;
    return std::pair(*found, index);
}

// Only builds the address; whether a picture of that name exists is not checked.
QString Catalog::picture(const Viewer& viewer, const QString& name) const
{
    return viewer.site + QStringLiteral("/media/art/") + name;
}

QJsonArray Catalog::singerRefs(const QJsonObject& post, const Viewer& viewer) const
{
    QJsonArray refs;
    for (const qint64 id : idsOf(post.value(QStringLiteral("singers")))) {
        // A singer id without an artist is skipped, so the list can be shorter than the post's
        // own. singerLine() skips the same ids, which keeps the names and the references in step.
        if (const QJsonObject* singer = artist(id)) {
            refs.append(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("name"), text(*singer, "name")},
                                    {QStringLiteral("image"), picture(viewer, QStringLiteral("artist-%1.jpg").arg(id))},
                                    {QStringLiteral("deeplink"), QStringLiteral("lirafon://artist/%1").arg(id)},
                                    {QStringLiteral("share_url"), viewer.site + QStringLiteral("/artist/") + text(*singer, "slug")}});
        }
    }
    return refs;
}

QString Catalog::singerLine(const QJsonObject& post) const
{
    QStringList names;
    for (const qint64 id : idsOf(post.value(QStringLiteral("singers")))) {
        if (const QJsonObject* singer = artist(id))
            names.append(text(*singer, "name"));
    }
    return names.join(QStringLiteral(" & "));
}

// The short form of a post for rows and lists. Fields copied as raw values disappear from the card
// when the fixture lacks them, because QJsonObject does not store an undefined value; those read
// through text() become empty strings instead.
QJsonObject Catalog::postCard(const QJsonObject& post, const Viewer& viewer) const
{
    const qint64 id = idOf(post);
    return {{QStringLiteral("post_id"), id},
            {QStringLiteral("title"), text(post, "title")},
            {QStringLiteral("subtitle"), singerLine(post)},
            {QStringLiteral("cover"), picture(viewer, QStringLiteral("post-%1.jpg").arg(id))},
            {QStringLiteral("is_playlist"), false},
            {QStringLiteral("track_count"), post.value(QStringLiteral("tracks")).toArray().size()},
            {QStringLiteral("views"), post.value(QStringLiteral("views"))},
            {QStringLiteral("date"), post.value(QStringLiteral("date"))},
            {QStringLiteral("date_jalali"), post.value(QStringLiteral("date_jalali"))},
            {QStringLiteral("deeplink"), QStringLiteral("lirafon://post/%1").arg(id)},
            {QStringLiteral("share_url"), viewer.site + QStringLiteral("/post/%1").arg(id)}};
}

QJsonObject Catalog::playlistCard(const QJsonObject& playlist, const Viewer& viewer) const
{
    const qint64 id = idOf(playlist);
    // A playlist about no artist reads as id 0, and when no artist is found the fixed subtitle
    // stands in for the name.
    const QJsonObject* about = artist(playlist.value(QStringLiteral("artist")).toInteger());
    return {{QStringLiteral("post_id"), id},
            {QStringLiteral("title"), text(playlist, "title")},
            {QStringLiteral("subtitle"), about ? text(*about, "name") : QStringLiteral("پلی‌لیست رسمی")},
            {QStringLiteral("cover"), picture(viewer, QStringLiteral("playlist-%1.jpg").arg(id))},
            {QStringLiteral("is_playlist"), true},
            {QStringLiteral("track_count"), playlist.value(QStringLiteral("tracks")).toArray().size()},
            {QStringLiteral("views"), playlist.value(QStringLiteral("views"))},
            {QStringLiteral("date"), playlist.value(QStringLiteral("date"))},
            {QStringLiteral("date_jalali"), playlist.value(QStringLiteral("date_jalali"))},
            {QStringLiteral("deeplink"), QStringLiteral("lirafon://playlist/%1").arg(id)},
            {QStringLiteral("share_url"), viewer.site + QStringLiteral("/playlist/%1").arg(id)}};
}

// The form of a track used in lists, without any audio address. The index should lie within the
// post's tracks; outside it QJsonArray::at gives an undefined value, and the result would be a
// track with an empty title.
QJsonObject Catalog::trackLight(const QJsonObject& post, int index, const Viewer& viewer) const
{
    const qint64 id = idOf(post);
    const QJsonObject track = post.value(QStringLiteral("tracks")).toArray().at(index).toObject();
    return {{QStringLiteral("post_id"), id},
            {QStringLiteral("track_index"), index},
            {QStringLiteral("title"), text(track, "title")},
            {QStringLiteral("singer"), singerLine(post)},
            {QStringLiteral("artists"), singerRefs(post, viewer)},
            {QStringLiteral("cover"), picture(viewer, QStringLiteral("post-%1.jpg").arg(id))},
            {QStringLiteral("is_album"), text(post, "kind") == u"album"},
            {QStringLiteral("has_source"), !track.value(QStringLiteral("locked")).toBool()},
            {QStringLiteral("deeplink"), QStringLiteral("lirafon://track/%1").arg(id)},
            {QStringLiteral("share_url"), viewer.site + QStringLiteral("/post/%1?track=%2").arg(id).arg(index)}};
}

// Extends the light form with everything playback needs. "has_source" looks only at "locked",
// whereas the full track also weighs whether the viewer is signed in, so it is dropped here in
// favour of "playable" and "gate".
QJsonObject Catalog::track(const QJsonObject& post, int index, const Viewer& viewer) const
{
    const qint64 id = idOf(post);
    const QJsonObject source = post.value(QStringLiteral("tracks")).toArray().at(index).toObject();
    QJsonObject track = trackLight(post, index, viewer);
    track.remove(QStringLiteral("has_source"));
    // The beginning shared by the track's audio addresses, to which quality and extension are
    // added. Track 0 of post 12 in low quality ends up as /media/audio/12-0-low.mp3 on the
    // viewer's site.
    const QString audio = viewer.site + QStringLiteral("/media/audio/%1-%2-").arg(id).arg(index);
    // A locked track is refused to everybody, a gated one only to guests. The same gated track is
    // therefore refused for user id 0 and playable for user id 7.
    const bool refused = source.value(QStringLiteral("locked")).toBool()
                         || (source.value(QStringLiteral("gated")).toBool() && viewer.userId == 0);
    QJsonObject playback;
    QJsonArray qualities;
    // A track may name its own quality keys (one, or one that no quality has); the others offer all.
    const QJsonValue ownQualities = source.value(QStringLiteral("qualities"));
    // Only an array counts as the track's own choice. An empty array is such a choice too and
    // leaves the track without any playback address, though it still counts as playable.
    const QStringList offered = ownQualities.isArray() ? ownQualities.toVariant().toStringList() : kQualities;
    // "playback" is an object, which Qt keeps sorted by key, so the order in which qualities are
    // offered survives only in the "available_qualities" array.
    if (!refused) {
        for (const QString& quality : offered) {
            playback.insert(quality, audio + quality + QStringLiteral(".mp3"));
            qualities.append(quality);
        }
    }
    const QJsonArray genres = post.value(QStringLiteral("terms")).toObject().value(QStringLiteral("genre")).toArray();
    // The first genre gives the track its genre name. Without genres the lookup uses id 0, and if
    // it finds nothing the name is empty.
    const std::optional<QJsonObject> genre = term(QStringLiteral("genre"), genres.isEmpty() ? 0 : genres.first().toInteger());
    track.insert(QStringLiteral("genre"), genre ? text(*genre, "name") : QString());
    track.insert(QStringLiteral("duration"), source.value(QStringLiteral("duration")));
    track.insert(QStringLiteral("playback"), playback);
    track.insert(QStringLiteral("available_qualities"), qualities);
    track.insert(QStringLiteral("downloads"),
                 refused ? QJsonArray()
                         : QJsonArray{QJsonObject{{QStringLiteral("quality"), QStringLiteral("low")},
                                                  {QStringLiteral("label"), QStringLiteral("۹۶ kbps")},
                                                  {QStringLiteral("url"), audio + QStringLiteral("low.mp3")}},
                                      QJsonObject{{QStringLiteral("quality"), QStringLiteral("high")},
                                                  {QStringLiteral("label"), QStringLiteral("۳۲۰ kbps")},
                                                  {QStringLiteral("url"), audio + QStringLiteral("high.mp3")}}});
    track.insert(QStringLiteral("is_fav"), false);
    track.insert(QStringLiteral("playable"), !refused);
    // An explicit null keeps the "gate" key in the answer for a playable track; an undefined value
    // would remove it. Both branches are wrapped in QJsonValue so that the conditional has a
    // single type.
    track.insert(QStringLiteral("gate"),
                 refused ? QJsonValue(QJsonObject{{QStringLiteral("reason"), QStringLiteral("login_required")},
                                                  {QStringLiteral("action"), QStringLiteral("login")},
                                                  {QStringLiteral("message"), QStringLiteral("برای شنیدن این آهنگ وارد حساب کاربری خود شوید.")}})
                         : QJsonValue(QJsonValue::Null));
    track.insert(QStringLiteral("lyric"), source.value(QStringLiteral("lyric")));
    return track;
}

// Builds the full page of a post: every track in its complete form, videos, bundles, resolved
// terms and related posts. Playability of the tracks depends on the viewer, as decided in track().
QJsonObject Catalog::postDetail(const QJsonObject& post, const Viewer& viewer) const
{
    const qint64 id = idOf(post);
    QJsonArray tracks;
    for (int index = 0; index < post.value(QStringLiteral("tracks")).toArray().size(); ++index)
        tracks.append(track(post, index, viewer));
    QJsonArray video;
    // A quality alone names the post's file of that quality; an object gives its own address, on
    // this service when it starts with "/".
    for (const QJsonValue& entry : post.value(QStringLiteral("video")).toArray()) {
        // An object is handled completely here, and the continue keeps it from being read as a
        // quality name below. For post 12, the plain entry "720" would give
        // /media/video/12-720.mp4.
        if (entry.isObject()) {
            const QString url = entry[QStringLiteral("url")].toString();
            video.append(QJsonObject{{QStringLiteral("quality"), entry[QStringLiteral("quality")]},
                                     {QStringLiteral("url"), url.startsWith(u'/') ? viewer.site + url : url}});
            continue;
        }
        video.append(QJsonObject{{QStringLiteral("quality"), entry},
                                 {QStringLiteral("url"), viewer.site + QStringLiteral("/media/video/%1-%2.mp4").arg(id).arg(entry.toString())}});
    }
    QJsonArray bundles;
    if (post.value(QStringLiteral("bundle")).toBool())
        bundles.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("دانلود کامل آلبوم")},
                                   {QStringLiteral("url"), viewer.site + QStringLiteral("/media/bundles/%1.zip").arg(id)}});
    QJsonObject taxonomies;
    QJsonArray singers;
    // Singers are put under "taxonomies" in the same shape as other terms, although the post
    // stores them separately. Ids that lead to no artist are left out.
    for (const qint64 singer : idsOf(post.value(QStringLiteral("singers")))) {
        if (const std::optional<QJsonObject> found = term(QStringLiteral("singer"), singer))
            singers.append(termJson(QStringLiteral("singer"), *found, viewer));
    }
    taxonomies.insert(QStringLiteral("singer"), singers);
    const QJsonObject postTerms = post.value(QStringLiteral("terms")).toObject();
    // Each taxonomy named by the post gets its key even if none of its ids can be resolved, in
    // which case the list is empty.
    for (auto it = postTerms.begin(); it != postTerms.end(); ++it) {
        QJsonArray list;
        for (const qint64 termId : idsOf(it.value())) {
            if (const std::optional<QJsonObject> found = term(it.key(), termId))
                list.append(termJson(it.key(), *found, viewer));
        }
        taxonomies.insert(it.key(), list);
    }
    QJsonArray related;
    const QJsonArray genres = postTerms.value(QStringLiteral("genre")).toArray();
    // Related posts share the first genre only and come in fixture order, six at most. The post
    // itself carries that genre too, so it has to be skipped by id.
    if (!genres.isEmpty()) {
        for (const QJsonObject& other : postsWithTerms(m_posts, {QStringLiteral("genre:%1").arg(genres.first().toInteger())})) {
            if (idOf(other) != id && related.size() < 6)
                related.append(postCard(other, viewer));
        }
    }
    // The post's lyric is that of its first track. For a post without tracks this is an empty
    // object, and the "lyric" key is then left out of the answer.
    const QJsonObject first = post.value(QStringLiteral("tracks")).toArray().at(0).toObject();
    return {{QStringLiteral("post_id"), id},
            {QStringLiteral("title"), text(post, "title")},
            {QStringLiteral("content"), post.value(QStringLiteral("content"))},
            {QStringLiteral("excerpt"), post.value(QStringLiteral("excerpt"))},
            {QStringLiteral("cover"), picture(viewer, QStringLiteral("post-%1.jpg").arg(id))},
            {QStringLiteral("date"), post.value(QStringLiteral("date"))},
            {QStringLiteral("date_jalali"), post.value(QStringLiteral("date_jalali"))},
            {QStringLiteral("views"), post.value(QStringLiteral("views"))},
            {QStringLiteral("fav_count"), post.value(QStringLiteral("views")).toInteger() / 40},
            {QStringLiteral("is_fav"), viewer.favouritePosts.contains(id)},
            {QStringLiteral("is_playlist"), false},
            {QStringLiteral("comment_count"), 0},
            {QStringLiteral("lyric"), first.value(QStringLiteral("lyric"))},
            {QStringLiteral("tracks"), tracks},
            {QStringLiteral("video"), video},
            {QStringLiteral("bundles"), bundles},
            {QStringLiteral("taxonomies"), taxonomies},
            {QStringLiteral("related"), related},
            {QStringLiteral("deeplink"), QStringLiteral("lirafon://post/%1").arg(id)},
            {QStringLiteral("share_url"), viewer.site + QStringLiteral("/post/%1").arg(id)}};
}

// Starts from the card and removes the two fields that the page does not carry. Tracks are
// resolved in the playlist's order, and a reference that leads to no track is dropped without an
// error.
QJsonObject Catalog::playlistDetail(const QJsonObject& playlist, const Viewer& viewer) const
{
    QJsonObject detail = playlistCard(playlist, viewer);
    detail.remove(QStringLiteral("subtitle"));
    detail.remove(QStringLiteral("track_count"));
    QJsonArray tracks;
    for (const QJsonValue& reference : playlist.value(QStringLiteral("tracks")).toArray()) {
        if (const auto found = trackRef(reference.toString()))
            tracks.append(track(found->first, found->second, viewer));
    }
    detail.insert(QStringLiteral("content"), playlist.value(QStringLiteral("content")));
    detail.insert(QStringLiteral("tracks"), tracks);
    detail.insert(QStringLiteral("taxonomies"), QJsonObject());
    return detail;
}

// Uses light tracks, unlike playlistDetail(). "track_count" is taken from the tracks that were
// resolved, whereas the card counts all references: with three references, one of them to an
// unknown post, the card says 3 and this says 2.
QJsonObject Catalog::adminPlaylist(const QJsonObject& playlist, const Viewer& viewer) const
{
    const qint64 id = idOf(playlist);
    QJsonArray tracks;
    for (const QJsonValue& reference : playlist.value(QStringLiteral("tracks")).toArray()) {
        if (const auto found = trackRef(reference.toString()))
            tracks.append(trackLight(found->first, found->second, viewer));
    }
    const std::optional<QJsonObject> about = term(QStringLiteral("singer"), playlist.value(QStringLiteral("artist")).toInteger());
    return {{QStringLiteral("post_id"), id},
            {QStringLiteral("title"), text(playlist, "title")},
            {QStringLiteral("cover"), picture(viewer, QStringLiteral("playlist-%1.jpg").arg(id))},
            {QStringLiteral("content"), playlist.value(QStringLiteral("content"))},
            {QStringLiteral("artist"), about ? QJsonValue(termJson(QStringLiteral("singer"), *about, viewer)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("track_count"), tracks.size()},
            {QStringLiteral("tracks"), tracks},
            {QStringLiteral("views"), playlist.value(QStringLiteral("views"))},
            {QStringLiteral("date"), playlist.value(QStringLiteral("date"))},
            {QStringLiteral("date_jalali"), playlist.value(QStringLiteral("date_jalali"))},
            {QStringLiteral("deeplink"), QStringLiteral("lirafon://playlist/%1").arg(id)},
            {QStringLiteral("share_url"), viewer.site + QStringLiteral("/playlist/%1").arg(id)}};
}

// Gives the artist's summary, and with "page" set also the lists shown on the artist's own page.
// Those lists are built only on request, because each needs a pass over posts, playlists or reels.
QJsonObject Catalog::artistJson(const QJsonObject& artist, const Viewer& viewer, bool page) const
{
    const qint64 id = idOf(artist);
    // Sorted by views before filtering, so the top tracks and both lists of posts below come out
    // with the most viewed first.
    const QList<QJsonObject> own = postsWithTerms(postsBy(QStringLiteral("views")), {QStringLiteral("singer:%1").arg(id)});
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), text(artist, "name")},
                     {QStringLiteral("slug"), text(artist, "slug")},
                     {QStringLiteral("description"), text(artist, "description")},
                     {QStringLiteral("image"), picture(viewer, QStringLiteral("artist-%1.jpg").arg(id))},
                     {QStringLiteral("background"), picture(viewer, QStringLiteral("artist-%1-wide.jpg").arg(id))},
                     {QStringLiteral("gender"), text(artist, "gender")},
                     {QStringLiteral("post_count"), own.size()},
                     {QStringLiteral("follow_count"), artist.value(QStringLiteral("follow_count")).toInteger() + viewer.followers(id)},
                     {QStringLiteral("views"), artist.value(QStringLiteral("views"))},
                     {QStringLiteral("play_count"), artist.value(QStringLiteral("play_count"))},
                     {QStringLiteral("is_followed"), viewer.follows.contains(id)},
                     {QStringLiteral("deeplink"), QStringLiteral("lirafon://artist/%1").arg(id)},
                     {QStringLiteral("share_url"), viewer.site + QStringLiteral("/artist/") + text(artist, "slug")}};
    if (!page)
        return json;
    QJsonArray topTracks;
    QJsonArray albums;
    QJsonArray singles;
    // Tracks are taken post by post until there are ten: a first post with 8 tracks and a second
    // with 5 contribute 8 and 2. The limit stands in the inner loop's condition, so posts after it
    // still get their card among the albums or singles. Any kind other than "album" counts as a
    // single here.
    for (const QJsonObject& post : own) {
        for (int index = 0; index < post.value(QStringLiteral("tracks")).toArray().size() && topTracks.size() < 10; ++index)
            topTracks.append(trackLight(post, index, viewer));
        (text(post, "kind") == u"album" ? albums : singles).append(postCard(post, viewer));
    }
    QJsonArray playlists;
    for (const QJsonObject& playlist : m_playlists) {
        if (playlist.value(QStringLiteral("artist")).toInteger() == id)
            playlists.append(playlistCard(playlist, viewer));
    }
    json.insert(QStringLiteral("top_tracks"), topTracks);
    json.insert(QStringLiteral("albums"), albums);
    json.insert(QStringLiteral("singles"), singles);
    json.insert(QStringLiteral("playlists"), playlists);
    // With "liked" false the releases are narrowed to this artist; with true the artist would be
    // ignored.
    json.insert(QStringLiteral("releases"), releases(id, false, viewer));
    return json;
}

// Serves both ordinary terms and artists standing in for terms of the "singer" taxonomy. Singers
// use the artists' pictures and deep link, so singer 5 shows artist-5.jpg and a genre with id 5
// shows term-5.jpg. Artists have neither "parent" nor "child_count", and both then read as 0.
QJsonObject Catalog::termJson(const QString& taxonomy, const QJsonObject& term, const Viewer& viewer) const
{
    const qint64 id = idOf(term);
    const bool singer = taxonomy == u"singer";
    const QString picturePrefix = singer ? QStringLiteral("artist-%1") : QStringLiteral("term-%1");
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), text(term, "name")},
            {QStringLiteral("slug"), text(term, "slug")},
            {QStringLiteral("taxonomy"), taxonomy},
            {QStringLiteral("count"), postCountOf(taxonomy, id)},
            {QStringLiteral("description"), text(term, "description")},
            {QStringLiteral("thumbnail"), picture(viewer, picturePrefix.arg(id) + QStringLiteral(".jpg"))},
            {QStringLiteral("background"), picture(viewer, picturePrefix.arg(id) + QStringLiteral("-wide.jpg"))},
            {QStringLiteral("deeplink"), singer ? QStringLiteral("lirafon://artist/%1").arg(id)
                                                : QStringLiteral("lirafon://term/%1/%2").arg(taxonomy).arg(id)},
            {QStringLiteral("share_url"), viewer.site + u'/' + taxonomy + u'/' + text(term, "slug")},
            {QStringLiteral("parent"), term.value(QStringLiteral("parent")).toInteger()},
            {QStringLiteral("child_count"), term.value(QStringLiteral("child_count")).toInteger()}};
}

// Returns one tab of a term's page, newest posts first. "albums" and "playlists" are recognised by
// name, and any other kind, "songs" included, gives the singles. Playlists keep their own fixture
// order.
QJsonArray Catalog::termKindPosts(const QString& taxonomy, qint64 termId, const QString& kind, const Viewer& viewer) const
{
    const QList<QJsonObject> posts = postsWithTerms(postsBy(QStringLiteral("date")), {taxonomy + u':' + QString::number(termId)});
    QJsonArray cards;
    if (kind == u"playlists") {
        for (const QJsonObject& playlist : m_playlists) {
            const QJsonArray references = playlist.value(QStringLiteral("tracks")).toArray();
            // A playlist carries no terms itself, so it belongs to a term when at least one of its
            // tracks comes from a post with that term. Only the part of the reference before the
            // colon is needed: "12:1" is compared as post 12.
            const bool features = std::any_of(references.begin(), references.end(), [&posts](const QJsonValue& reference) {
                const qint64 postId = reference.toString().section(u':', 0, 0).toLongLong();
                return std::any_of(posts.begin(), posts.end(), [postId](const QJsonObject& post) { return idOf(post) == postId; });
            });
            if (features)
                cards.append(playlistCard(playlist, viewer));
        }
        return cards;
    }
    // Unlike artistJson(), this compares the kind exactly, so a post whose kind is neither "album"
    // nor "single" appears in no list here.
    const QString wanted = kind == u"albums" ? QStringLiteral("album") : QStringLiteral("single");
    for (const QJsonObject& post : posts) {
        if (text(post, "kind") == wanted)
            cards.append(postCard(post, viewer));
    }
    return cards;
}

QJsonObject Catalog::termDetail(const QString& taxonomy, const QJsonObject& term, const Viewer& viewer) const
{
    const qint64 id = idOf(term);
    const QList<QJsonObject> posts = postsWithTerms(postsBy(QStringLiteral("views")), {taxonomy + u':' + QString::number(id)});
    QJsonArray tracks;
    QList<qint64> singers;
    // At most ten posts give their first track, but the loop goes through all of them, since
    // singers are gathered from every post. They are listed in the order of first appearance, so
    // the singer of the most viewed post leads.
    for (const QJsonObject& post : posts) {
        if (tracks.size() < 10)
            tracks.append(trackLight(post, 0, viewer));
        for (const qint64 singer : idsOf(post.value(QStringLiteral("singers")))) {
            if (!singers.contains(singer))
                singers.append(singer);
        }
    }
    QJsonArray artists;
    // On a singer's own page the list of artists stays empty, although the singers have been
    // gathered.
    if (taxonomy != u"singer") {
        for (const qint64 singer : singers) {
            if (const QJsonObject* found = artist(singer))
                artists.append(artistJson(*found, viewer));
        }
    }
    return {{QStringLiteral("term"), termJson(taxonomy, term, viewer)},
            {QStringLiteral("tracks"), tracks},
            {QStringLiteral("songs"), termKindPosts(taxonomy, id, QStringLiteral("songs"), viewer)},
            {QStringLiteral("albums"), termKindPosts(taxonomy, id, QStringLiteral("albums"), viewer)},
            {QStringLiteral("playlists"), termKindPosts(taxonomy, id, QStringLiteral("playlists"), viewer)},
            {QStringLiteral("artists"), artists}};
}

// Builds a reel for the client, with views and likes added up from the fixture's starting numbers
// and what the viewer's counters report.
QJsonObject Catalog::release(const QJsonObject& reel, const Viewer& viewer) const
{
    const qint64 id = idOf(reel);
    QJsonArray artists;
    for (const qint64 singer : idsOf(reel.value(QStringLiteral("artists")))) {
        if (const QJsonObject* found = artist(singer)) {
            artists.append(QJsonObject{{QStringLiteral("id"), singer},
                                       {QStringLiteral("name"), text(*found, "name")},
                                       {QStringLiteral("image"), picture(viewer, QStringLiteral("artist-%1.jpg").arg(singer))},
                                       {QStringLiteral("deeplink"), QStringLiteral("lirafon://artist/%1").arg(singer)},
                                       {QStringLiteral("share_url"), viewer.site + QStringLiteral("/artist/") + text(*found, "slug")}});
        }
    }
    // The counting functions may be unset, and calling an empty std::function would throw; an
    // unset one adds 0. A reel with 100 likes in the fixture and 2 likers counted by the service
    // shows 102.
    const auto counted = [](const std::function<int(qint64)>& count, qint64 reelId) { return count ? count(reelId) : 0; };
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("title"), text(reel, "title")},
                     {QStringLiteral("caption"), text(reel, "caption")},
                     {QStringLiteral("poster"), picture(viewer, QStringLiteral("reel-%1-tall.jpg").arg(id))},
                     {QStringLiteral("duration"), reel.value(QStringLiteral("duration"))},
                     {QStringLiteral("artists"), artists},
                     {QStringLiteral("post_id"), reel.value(QStringLiteral("post_id"))},
                     {QStringLiteral("is_featured"), reel.value(QStringLiteral("is_featured"))},
                     {QStringLiteral("views"), reel.value(QStringLiteral("views")).toInteger() + counted(viewer.reelViews, id)},
                     {QStringLiteral("likes"), reel.value(QStringLiteral("likes")).toInteger() + counted(viewer.reelLikers, id)},
                     {QStringLiteral("is_liked"), viewer.likedReels.contains(id)},
                     {QStringLiteral("comment_count"), reel.value(QStringLiteral("comments")).toArray().size()},
                     {QStringLiteral("deeplink"), QStringLiteral("lirafon://release/%1").arg(id)},
                     {QStringLiteral("share_url"), viewer.site + QStringLiteral("/reels/%1").arg(id)}};
    // "none": a reel without a video; "missing": one whose video the service does not have; an
    // address: sent as it stands, whatever its scheme.
    const QString video = text(reel, "video");
    // The colon test has to come first, as it recognises a full address. Any other text, including
    // an empty or missing field, falls through to the reel's standard file, so reel 4 gets
    // /media/video/reel-4.mp4. For "none" the key is not set at all.
    if (video.contains(u':'))
        json.insert(QStringLiteral("video_url"), video);
    else if (video == u"missing")
        json.insert(QStringLiteral("video_url"), viewer.site + QStringLiteral("/media/video/reel-%1-missing.mp4").arg(id));
    else if (video != u"none")
        json.insert(QStringLiteral("video_url"), viewer.site + QStringLiteral("/media/video/reel-%1.mp4").arg(id));
    return json;
}

QJsonArray Catalog::releases(std::optional<qint64> artist, bool liked, const Viewer& viewer) const
{
    QJsonArray items;
    // Liked reels follow the order of the viewer's own list, and the artist is not considered. An
    // id whose reel does not exist is skipped.
    if (liked) {
        for (const qint64 id : viewer.likedReels) {
            if (const QJsonObject* found = reel(id))
                items.append(release(*found, viewer));
        }
        return items;
    }
    for (const QJsonObject& reel : m_reels) {
        // Without an artist every reel passes; the test for a value has to precede reading it.
        if (!artist || idsOf(reel.value(QStringLiteral("artists"))).contains(*artist))
            items.append(release(reel, viewer));
    }
    return items;
}

QJsonObject Catalog::comment(const QJsonObject& comment, const Viewer& viewer) const
{
    QJsonObject json = comment;
    // The picture is chosen by the id of the comment, not of its writer, so two comments by one
    // person can have different avatars.
    json.insert(QStringLiteral("avatar"), picture(viewer, QStringLiteral("avatar-%1.jpg").arg(idOf(comment))));
    return json;
}

// Fills one home section. Ready-made "slides" or "shortcuts" win over "source", which otherwise
// reads "kind:order": "posts:views" gives the most viewed posts, and in "terms:genre" the second
// part is the taxonomy. An unknown kind gives an empty list.
QJsonArray Catalog::sectionItems(const QJsonObject& section, const Viewer& viewer) const
{
    const QString source = text(section, "source");
    const QString kind = source.section(u':', 0, 0);
    const QString order = source.section(u':', 1);
    // Twelve items unless the section says otherwise. The limit applies to posts, tracks and
    // artists; the other kinds do not look at it.
    const int count = section.value(QStringLiteral("count")).toInt(12);
    QJsonArray items;
    if (section.contains(QStringLiteral("slides"))) {
        for (const QJsonValue& value : section.value(QStringLiteral("slides")).toArray()) {
            QJsonObject slide = value.toObject();
            // The site is put in front without a check, so slides in the fixture must give their
            // image as a path on this service.
            slide.insert(QStringLiteral("image"), viewer.site + text(slide, "image"));
            items.append(slide);
        }
    } else if (section.contains(QStringLiteral("shortcuts"))) {
        items = section.value(QStringLiteral("shortcuts")).toArray();
    } else if (kind == u"posts") {
        for (const QJsonObject& post : postsBy(order).mid(0, count))
            items.append(postCard(post, viewer));
    } else if (kind == u"tracks") {
        // "daily" is another name for the mixed order, which is the same on every call. Each post
        // contributes its first track only.
        for (const QJsonObject& post : postsBy(order == u"daily" ? QStringLiteral("rand") : order).mid(0, count))
            items.append(trackLight(post, 0, viewer));
    } else if (kind == u"official_playlists") {
        for (const QJsonObject& playlist : m_playlists)
            items.append(playlistCard(playlist, viewer));
    } else if (kind == u"user_playlists") {
        items = userPlaylistCards(viewer);
    } else if (kind == u"artists") {
        for (const QJsonObject& artist : artistsBy(order, QString()).mid(0, count))
            items.append(artistJson(artist, viewer));
    } else if (kind == u"reels") {
        // The row shows the first reels; the reels page pages through them all.
        for (const QJsonObject& reel : m_reels.mid(0, kHomeReels))
            items.append(release(reel, viewer));
    } else if (kind == u"terms") {
        // An unknown taxonomy has no value here and is treated as an empty row, not as an error.
        for (const QJsonObject& term : terms(order, std::nullopt).value_or(QList<QJsonObject>()))
            items.append(termJson(order, term, viewer));
    }
    return items;
}

QJsonArray Catalog::homeSections(const Viewer& viewer) const
{
    QJsonArray sections;
    for (const QJsonValue& value : m_fixture.value(QStringLiteral("home")).toArray()) {
        const QJsonObject entry = value.toObject();
        // Sections meant for signed-in users are left out entirely for a guest, so no empty row
        // remains in their place.
        if (entry.value(QStringLiteral("signed_in")).toBool() && viewer.userId == 0)
            continue;
        // Optional settings get their defaults here, so the client always finds a layout, a number
        // of rows and a card background. A title that is not an object is replaced by one with
        // empty texts in both languages, which keeps its shape the same.
        QJsonObject section{{QStringLiteral("id"), entry.value(QStringLiteral("id"))},
                            {QStringLiteral("type"), entry.value(QStringLiteral("type"))},
                            {QStringLiteral("title"), entry.value(QStringLiteral("title")).isObject()
                                                          ? entry.value(QStringLiteral("title"))
                                                          : QJsonObject{{QStringLiteral("fa"), QString()}, {QStringLiteral("en"), QString()}}},
                            {QStringLiteral("layout"), entry.value(QStringLiteral("layout")).toString(QStringLiteral("h_scroll"))},
                            {QStringLiteral("rows"), entry.value(QStringLiteral("rows")).toInt(1)},
                            {QStringLiteral("see_all"), text(entry, "see_all")},
                            {QStringLiteral("card_bg"), entry.value(QStringLiteral("card_bg")).toString(QStringLiteral("accent"))},
                            {QStringLiteral("items"), sectionItems(entry, viewer)}};
        if (entry.contains(QStringLiteral("cta"))) {
            QJsonObject cta = entry.value(QStringLiteral("cta")).toObject();
            // Unlike the slides, a call to action may carry a full address or no image, so the
            // site is added only to a path. For this the object is copied first, as the fixture
            // itself stays unchanged.
            if (text(cta, "image").startsWith(u'/'))
                cta.insert(QStringLiteral("image"), viewer.site + text(cta, "image"));
            section.insert(QStringLiteral("cta"), cta);
        }
        sections.append(section);
    }
    return sections;
}

// Singers come first, then four fixed taxonomies in the order listed below. Each group shows up to
// perGroup items, while "total" tells how many there are altogether: with 30 artists and perGroup
// 8, the group has 8 items and a total of 30.
QJsonArray Catalog::exploreGroups(int perGroup, const Viewer& viewer) const
{
    QJsonArray groups;
    QJsonArray artists;
    for (const QJsonObject& artist : artistsBy(QStringLiteral("views"), QString()).mid(0, perGroup))
        artists.append(artistJson(artist, viewer));
    groups.append(QJsonObject{{QStringLiteral("taxonomy"), QStringLiteral("singer")},
                              {QStringLiteral("label"), QStringLiteral("خوانندگان")},
                              {QStringLiteral("total"), m_artists.size()},
                              {QStringLiteral("see_all"), QStringLiteral("lirafon://taxonomy/singer")},
                              {QStringLiteral("items"), artists}});
    const std::pair<const char*, const char*> labels[] = {
        {"genre", "ژانرها"}, {"mood", "حال و هوا"}, {"instrument", "سازها"}, {"category", "دسته‌ها"}};
    for (const auto& [taxonomy, label] : labels) {
        const QString name = QString::fromLatin1(taxonomy);
        // Only top-level terms are shown and counted. A taxonomy that the fixture lacks still gets
        // its group, with a total of 0 and no items.
        const QList<QJsonObject> topLevel = terms(name, std::nullopt).value_or(QList<QJsonObject>());
        QJsonArray items;
        for (const QJsonObject& term : topLevel.mid(0, perGroup))
            items.append(termJson(name, term, viewer));
        groups.append(QJsonObject{{QStringLiteral("taxonomy"), name},
                                  {QStringLiteral("label"), QString::fromUtf8(label)},
                                  {QStringLiteral("total"), topLevel.size()},
                                  {QStringLiteral("see_all"), QStringLiteral("lirafon://taxonomy/") + name},
                                  {QStringLiteral("items"), items}});
    }
    return groups;
}

// Searches the lists that "type" asks for, or all of them for "all". Every list is present in the
// answer, and those not asked for are empty, as they all are for an unknown type. Matching uses
// the trimmed text, while "query" returns the words exactly as they were sent.
QJsonObject Catalog::search(const QString& q, const QString& type, const Viewer& viewer) const
{
    const QString needle = q.trimmed();
    const auto wants = [&type](const char* list) { return type == u"all" || type == QLatin1String(list); };
    QJsonArray songs;
    QJsonArray albums;
    QJsonArray artists;
    QJsonArray playlists;
    for (const QJsonObject& post : postsBy(QStringLiteral("views"))) {
        const QJsonArray tracks = post.value(QStringLiteral("tracks")).toArray();
        for (int index = 0; index < tracks.size(); ++index) {
            // A song matches by its own title or by any of its post's singers, so a singer's name
            // brings up all of that singer's tracks. Songs stop at 20; albums are found by title
            // alone and have no limit.
            const bool hit = holds(text(tracks.at(index).toObject(), "title"), needle) || holds(singerLine(post), needle);
            if (wants("songs") && hit && songs.size() < 20)
                songs.append(trackLight(post, index, viewer));
        }
        if (wants("albums") && text(post, "kind") == u"album" && holds(text(post, "title"), needle))
            albums.append(postCard(post, viewer));
    }
    bool exactArtist = false;
    if (wants("artists")) {
        for (const QJsonObject& artist : artistsBy(QStringLiteral("views"), needle)) {
            // Remembers whether any artist has exactly the searched name. A match on part of the
            // name or on the slug adds the artist to the list without setting this.
            exactArtist = exactArtist || text(artist, "name").compare(needle, Qt::CaseInsensitive) == 0;
            artists.append(artistJson(artist, viewer));
        }
    }
    if (wants("playlists")) {
        for (const QJsonObject& playlist : m_playlists) {
            if (holds(text(playlist, "title"), needle))
                playlists.append(playlistCard(playlist, viewer));
        }
    }
    QJsonObject results{{QStringLiteral("query"), q},
                        {QStringLiteral("type"), type},
                        {QStringLiteral("songs"), songs},
                        {QStringLiteral("artists"), artists},
                        {QStringLiteral("albums"), albums},
                        {QStringLiteral("playlists"), playlists}};
    // Chooses the list to show at the top. An exact artist name wins outright; otherwise artists
    // lead only when no song was found, and then songs, albums and playlists follow in that order.
    // An artist matching in part plus three songs therefore gives "songs". When nothing was found,
    // "top_result" is left out.
    const char* top = exactArtist || (!artists.isEmpty() && songs.isEmpty()) ? "artists"
                    : !songs.isEmpty()     ? "songs"
                    : !albums.isEmpty()    ? "albums"
                    : !playlists.isEmpty() ? "playlists"
                                           : nullptr;
    if (top)
        results.insert(QStringLiteral("top_result"), QJsonObject{{QStringLiteral("type"), QString::fromLatin1(top)}});
    return results;
}

QJsonArray Catalog::trending() const
{
    QJsonArray items;
    for (const QJsonValue& term : m_fixture.value(QStringLiteral("trending")).toArray())
        items.append(QJsonObject{{QStringLiteral("term"), term}});
    return items;
}

// Reduces the viewer's own playlists to what a card needs. It works from the finished JSON of
// userPlaylists(), so covers and links are made in one place, and a guest gets an empty list.
QJsonArray Catalog::userPlaylistCards(const Viewer& viewer) const
{
    QJsonArray cards;
    for (const QJsonValue& playlist : userPlaylists(viewer)) {
        const QJsonObject full = playlist.toObject();
        const QJsonObject owner = full.value(QStringLiteral("owner")).toObject();
        cards.append(QJsonObject{{QStringLiteral("playlist_id"), full.value(QStringLiteral("playlist_id"))},
                                 {QStringLiteral("title"), full.value(QStringLiteral("title"))},
                                 {QStringLiteral("track_count"), full.value(QStringLiteral("track_count"))},
                                 {QStringLiteral("cover"), full.value(QStringLiteral("cover"))},
                                 {QStringLiteral("covers"), full.value(QStringLiteral("covers"))},
                                 {QStringLiteral("owner"), QJsonObject{{QStringLiteral("id"), owner.value(QStringLiteral("id"))},
                                                                       {QStringLiteral("name"), owner.value(QStringLiteral("name"))}}},
                                 {QStringLiteral("deeplink"), full.value(QStringLiteral("deeplink"))}});
    }
    return cards;
}

// Builds the client's form of a user playlist. Its stored "owner" is just an id, which becomes an
// object with name and avatar here.
QJsonObject Catalog::userPlaylistJson(const QJsonObject& playlist, const Viewer& viewer) const
{
    QJsonArray covers;
    for (const QJsonValue& reference : playlist.value(QStringLiteral("tracks")).toArray()) {
        const QString cover = picture(viewer, QStringLiteral("post-%1.jpg").arg(reference.toString().section(u':', 0, 0)));
        // Up to four different covers are collected in track order. Tracks "12:0", "12:3" and
        // "15:0" give two covers, of posts 12 and 15, while the track count stays 3. The post is
        // not looked up, only its id is used.
        if (covers.size() < 4 && !covers.contains(cover))
            covers.append(cover);
    }
    const QString id = playlist.value(QStringLiteral("playlist_id")).toString();
    const int owner = playlist.value(QStringLiteral("owner")).toInt();
    const QString avatar = playlist.value(QStringLiteral("owner_avatar")).toString(QStringLiteral("/media/avatars/sara.svg"));
    return QJsonObject{
        {QStringLiteral("playlist_id"), id},
        {QStringLiteral("title"), playlist.value(QStringLiteral("title"))},
        {QStringLiteral("desc"), playlist.value(QStringLiteral("desc"))},
        {QStringLiteral("visibility"), playlist.value(QStringLiteral("visibility"))},
        {QStringLiteral("is_public"), playlist.value(QStringLiteral("visibility")).toString() == u"public"},
        {QStringLiteral("track_count"), playlist.value(QStringLiteral("tracks")).toArray().size()},
        {QStringLiteral("cover"), covers.isEmpty() ? QJsonValue(QString()) : covers.first()},
        {QStringLiteral("covers"), covers},
        {QStringLiteral("owner"), QJsonObject{{QStringLiteral("id"), owner},
                                              {QStringLiteral("name"), playlist.value(QStringLiteral("owner_name"))},
                                              {QStringLiteral("avatar"), viewer.site + avatar}}},
        {QStringLiteral("is_owner"), owner == viewer.userId && viewer.userId != 0},
        {QStringLiteral("created"), playlist.value(QStringLiteral("created"))},
        {QStringLiteral("created_jalali"), playlist.value(QStringLiteral("created_jalali"))},
        {QStringLiteral("deeplink"), QStringLiteral("lirafon://playlist/") + id}};
}

// Lists the viewer's own playlists whatever their visibility. A guest is turned away first,
// because a playlist without an owner reads as owner 0 and would otherwise match the guest's id.
QJsonArray Catalog::userPlaylists(const Viewer& viewer) const
{
    QJsonArray playlists;
    if (viewer.userId == 0)
        return playlists;
    for (const QJsonValue& value : m_fixture.value(QStringLiteral("user_playlists")).toArray()) {
        const QJsonObject playlist = value.toObject();
        if (playlist.value(QStringLiteral("owner")).toInt() == viewer.userId)
            playlists.append(userPlaylistJson(playlist, viewer));
    }
    return playlists;
}

// Keeps to public playlists even when the viewer is the owner, so it shows what others would see.
QJsonArray Catalog::publicPlaylistsOf(int owner, const Viewer& viewer) const
{
    QJsonArray playlists;
    for (const QJsonValue& value : m_fixture.value(QStringLiteral("user_playlists")).toArray()) {
        const QJsonObject playlist = value.toObject();
        if (playlist.value(QStringLiteral("owner")).toInt() == owner && text(playlist, "visibility") == u"public")
            playlists.append(userPlaylistJson(playlist, viewer));
    }
    return playlists;
}

// Returns the stored entry as it is, without regard to who asks. userPlaylist() is the one that
// applies visibility.
std::optional<QJsonObject> Catalog::userPlaylistEntry(const QString& id) const
{
    for (const QJsonValue& value : m_fixture.value(QStringLiteral("user_playlists")).toArray()) {
        if (value.toObject().value(QStringLiteral("playlist_id")).toString() == id)
            return value.toObject();
    }
    return std::nullopt;
}

std::optional<QJsonObject> Catalog::userPlaylist(const QString& id, const Viewer& viewer) const
{
    const std::optional<QJsonObject> playlist = userPlaylistEntry(id);
    if (!playlist)
        return std::nullopt;
    // The user id must not be 0, or a guest would pass as the owner of an entry that names none.
    const bool own = viewer.userId != 0 && playlist->value(QStringLiteral("owner")).toInt() == viewer.userId;
    // Somebody else's playlist that is not public gives the same empty result as an unknown id, so
    // the caller cannot tell the two apart.
    if (!own && text(*playlist, "visibility") != u"public")
        return std::nullopt;
    return userPlaylistJson(*playlist, viewer);
}

QList<qint64> Catalog::seededFollows(int userId) const
{
    QList<qint64> ids;
    // JSON keys are text, so the user's id is looked up in decimal form, 7 as "7". A user without
    // an entry gets an empty list.
    for (const QJsonValue& id : m_fixture.value(QStringLiteral("seeded_follows")).toObject().value(QString::number(userId)).toArray())
        ids.append(id.toInteger());
    return ids;
}

// Keeps the fixture's order and, like seededFollows(), gives an empty list for a user who is not
// in it.
QStringList Catalog::recentSearchesOf(int userId) const
{
    QStringList terms;
    const QJsonArray seeded = m_fixture.value(QStringLiteral("recent_searches")).toObject().value(QString::number(userId)).toArray();
    for (const QJsonValue& term : seeded)
        terms.append(term.toString());
    return terms;
}

} // namespace fake
