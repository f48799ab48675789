// The texts of the account sheets and the edit-profile page that their C++ side shows.
#pragma once

namespace lirafon::account_texts {

// These arrays hold UTF-8, so they become text through QString::fromUtf8.
inline constexpr char kCurrentPasswordMissing[] = "رمز فعلی را وارد کن.";
// The number is written out in the text and has to change together with
// ChangePasswordForm::kShortestPassword.
inline constexpr char kPasswordTooShort[] = "حداقل ۶ کاراکتر.";
inline constexpr char kPasswordsDiffer[] = "با رمز جدید یکی نیست.";
inline constexpr char kPasswordChanged[] = "رمز عبور عوض شد.";

inline constexpr char kDeletePasswordMissing[] = "برای تأیید، رمز عبورت را وارد کن.";

inline constexpr char kNameMissing[] = "نام را خالی نگذارید.";
inline constexpr char kEmailInvalid[] = "ایمیل معتبر وارد کنید.";
inline constexpr char kProfileSaved[] = "پروفایل ذخیره شد.";
// The limit is part of the wording and does not follow a constant.
inline constexpr char kAvatarTooLarge[] = "حجم تصویر باید کمتر از ۴ مگابایت باشد.";
inline constexpr char kAvatarNotAPicture[] = "این فایل عکس JPG، PNG یا WebP نیست.";
inline constexpr char kAvatarChanged[] = "عکس پروفایل عوض شد.";
inline constexpr char kRemoveAvatarTitle[] = "حذف عکس پروفایل";
// Some words contain a zero-width non-joiner, which Persian spelling needs; keep it when editing.
inline constexpr char kRemoveAvatarMessage[] = "عکس فعلی حذف می‌شود و آواتار پیش‌فرض جایش می‌نشیند.";
inline constexpr char kRemoveAvatarConfirm[] = "حذف";

} // namespace lirafon::account_texts
