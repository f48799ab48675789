// The texts every page that draws video shares.
#pragma once

namespace lirafon::video_texts {

inline constexpr char kNoOpenGl[] = "نمایش ویدیو روی این رایانه ممکن نیست (OpenGL در دسترس نیست).";

} // namespace lirafon::video_texts
