// The texts of the reels page, its actions and its comments sheet, for the views and their tests.
#pragma once

namespace lirafon::reels_texts {

// These arrays hold UTF-8 bytes, not characters: the four letters here take eight bytes. They have
// to be read with QString::fromUtf8, since a Latin-1 reading would turn each byte into a character
// of its own.
inline constexpr char kTitle[] = "ریلز";
inline constexpr char kSoundOn[] = "صدا روشن";
inline constexpr char kMute[] = "بی‌صدا";
inline constexpr char kEmptyTitle[] = "ریلزی برای نمایش نیست";
inline constexpr char kEmptySubtitle[] = "ریلیزها از پنل مدیریت سایت اضافه می‌شوند.";
inline constexpr char kSignInToLike[] = "برای لایک باید وارد شوی.";
inline constexpr char kViews[] = "بازدید";
inline constexpr char kUpNext[] = "بعدی";
inline constexpr char kPlaySong[] = "پخش آهنگ";
inline constexpr char kShare[] = "اشتراک";

inline constexpr char kCommentsTitle[] = "دیدگاه‌ها";
inline constexpr char kNoComments[] = "هنوز دیدگاهی ثبت نشده";
inline constexpr char kBeFirst[] = "اولین نفری باش که نظرش را می‌نویسد.";
inline constexpr char kSignInToComment[] = "برای ثبت دیدگاه وارد حساب خود شو.";
inline constexpr char kSignIn[] = "ورود";
inline constexpr char kCommentHint[] = "دیدگاهت را بنویس…";
inline constexpr char kSendComment[] = "ارسال دیدگاه";
// Both this text and the next confirm that the comment was received; the next adds that it appears
// only after approval, so they aren't interchangeable.
inline constexpr char kCommentShown[] = "دیدگاهت ثبت شد.";
inline constexpr char kCommentPending[] = "دیدگاهت ثبت شد و بعد از تأیید نمایش داده می‌شود.";

} // namespace lirafon::reels_texts
