// The texts of the support pages that their C++ states use.
#pragma once

namespace lirafon::support_texts {

inline constexpr char kSubjectMissing[] = "موضوع را انتخاب کن.";
inline constexpr char kTitleMissing[] = "عنوان را بنویس.";
inline constexpr char kMessageTooShort[] = "کمی بیشتر توضیح بده.";
// The fewest characters a description must have once trimmed.
inline constexpr int kShortestMessage = 5;
// The most characters a new ticket's description or a reply may have: room for any account of a
// problem, and a bound on what a thread has to draw.
inline constexpr int kLongestMessage = 4000;

inline constexpr char kCloseTitle[] = "بستن تیکت";
inline constexpr char kCloseMessage[] = "بعد از بستن، دیگر نمی‌توانی به این تیکت پاسخ بدهی.";
inline constexpr char kCloseConfirm[] = "بستن تیکت";

// The service's code for a reply to a ticket that support has closed meanwhile.
inline constexpr char kTicketClosedCode[] = "ticket_closed";

} // namespace lirafon::support_texts
