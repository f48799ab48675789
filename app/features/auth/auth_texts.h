// The texts the sign-in screens produce from their logic: validation and failure messages and the
// labels that follow a screen's state. Labels that never change stand in the screens themselves.
#pragma once

namespace lirafon::auth_texts {

// Sign-in screen.
inline constexpr char kFillThisField[] = "این فیلد را پر کنید";
inline constexpr char kEnterPassword[] = "رمز عبور را وارد کنید";
inline constexpr char kEnterFirstName[] = "نام را وارد کنید";
inline constexpr char kEnterLastName[] = "نام خانوادگی را وارد کنید";
inline constexpr char kEnterValidEmail[] = "ایمیل معتبر وارد کنید";
inline constexpr char kPasswordTooShort[] = "رمز عبور حداقل ۶ کاراکتر باشد";
inline constexpr char kContinue[] = "ادامه";
inline constexpr char kSignIn[] = "ورود";
inline constexpr char kCreateAccount[] = "ساخت حساب";

// SMS code screen: the profile of a new number, checked in this order.
inline constexpr char kProfileFirstName[] = "نام را وارد کنید.";
inline constexpr char kProfileLastName[] = "نام خانوادگی را وارد کنید.";
inline constexpr char kProfileEmail[] = "ایمیل معتبر وارد کنید.";
inline constexpr char kProfilePassword[] = "رمز عبور حداقل ۶ کاراکتر باشد.";
inline constexpr char kVerifyAndSignIn[] = "تأیید و ورود";
inline constexpr char kSignUp[] = "ثبت‌نام";
inline constexpr char kResendCode[] = "ارسال دوباره کد";
// "ارسال دوباره تا 42 ثانیه دیگر"
inline constexpr char kResendIn[] = "ارسال دوباره تا %1 ثانیه دیگر";

// Password reset screen.
inline constexpr char kWriteEmailOrMobile[] = "ایمیل یا شماره‌ات را بنویس.";
inline constexpr char kWriteEmail[] = "ایمیلت را بنویس.";
inline constexpr char kInvalidEmailOrMobile[] = "ایمیل یا شمارهٔ موبایل معتبر نیست.";
inline constexpr char kInvalidEmail[] = "ایمیل معتبر نیست.";
inline constexpr char kCodeIncomplete[] = "کد را کامل وارد کن.";
inline constexpr char kNewPasswordTooShort[] = "رمز باید حداقل ۶ نویسه باشد.";
inline constexpr char kPasswordsDiffer[] = "دو رمز یکی نیستند.";
inline constexpr char kCodeNotAccepted[] = "کد تأیید معتبر نبود.";
inline constexpr char kPasswordChanged[] = "رمز عبورت عوض شد. حالا وارد شو.";

} // namespace lirafon::auth_texts
