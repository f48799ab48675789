// What the fake service answers when signing in fails, for the service and for tests that check
// that a screen shows the service's own words.
#pragma once

namespace fake::auth_messages {

inline constexpr char kWrongCredentials[] = "نام کاربری یا رمز عبور اشتباه است.";
inline constexpr char kAccountExists[] = "حسابی با این مشخصات از قبل وجود دارد. وارد شوید.";
inline constexpr char kWeakPassword[] = "رمز عبور باید دست‌کم ۸ نویسه باشد.";
inline constexpr char kInvalidMobile[] = "شمارهٔ موبایل معتبر نیست.";
inline constexpr char kWrongCode[] = "کد تأیید اشتباه است یا منقضی شده.";
inline constexpr char kNoAccount[] = "حسابی با این مشخصات پیدا نشد.";
inline constexpr char kMissingFields[] = "لطفاً همهٔ موارد را کامل کنید.";
inline constexpr char kSignupExpired[] = "مهلت ثبت‌نام تمام شده است. دوباره کد بگیرید.";

} // namespace fake::auth_messages
