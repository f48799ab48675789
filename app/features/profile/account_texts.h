// The texts of the account sheets and the edit-profile page that their C++ side shows.
#pragma once

namespace lirafon::account_texts {

inline constexpr char kCurrentPasswordMissing[] = "رمز فعلی را وارد کن.";
inline constexpr char kPasswordTooShort[] = "حداقل ۶ کاراکتر.";
inline constexpr char kPasswordsDiffer[] = "با رمز جدید یکی نیست.";
inline constexpr char kPasswordChanged[] = "رمز عبور عوض شد.";

inline constexpr char kDeletePasswordMissing[] = "برای تأیید، رمز عبورت را وارد کن.";

} // namespace lirafon::account_texts
