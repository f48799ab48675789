#!/usr/bin/env bash
# Makes the demo's music folder (build/demo-music, or the folder given): about thirty short tagged
# tones for the device-music pages. Two albums, files loose at the top, two folders named "Music",
# Persian and Latin titles, most with a cover and one without any tags. Files already there are kept.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
music="${1:-${LIRAFON_BUILD_DIR:-$here/build}/demo-music}"
covers="$music/.covers"
mkdir -p "$covers"

cover() { # name, first colour, second colour
  [ -f "$covers/$1.jpg" ] || ffmpeg -loglevel error -f lavfi -i "gradients=s=300x300:c0=$2:c1=$3:x0=0:y0=0:x1=300:y1=300" \
    -frames:v 1 "$covers/$1.jpg"
}
cover sea 0x0b3d91 0x4fc3f7
cover night 0x311b92 0xff4081
cover dawn 0xff6f00 0xffd54f
cover forest 0x1b5e20 0xaed581

# path, tone frequency, cover ("" for none), then title, artist and album ("" leaves a tag out).
track() {
  local path="$music/$1" frequency=$2 picture=$3
  shift 3
  [ -f "$path" ] && return
  mkdir -p "$(dirname "$path")"
  local inputs=(-f lavfi -i "sine=frequency=$frequency:duration=20")
  if [ -n "$picture" ]; then
    inputs+=(-i "$covers/$picture.jpg" -map 0:a -map 1:v -c:v copy -disposition:v attached_pic)
  fi
  local tags=()
  [ -n "${1:-}" ] && tags+=(-metadata "title=$1")
  [ -n "${2:-}" ] && tags+=(-metadata "artist=$2")
  [ -n "${3:-}" ] && tags+=(-metadata "album=$3" -metadata "album_artist=$2")
  local codec=()
  case "$path" in
    *.mp3) codec=(-c:a libmp3lame -id3v2_version 3) ;;
    *.m4a) codec=(-c:a aac) ;;
  esac
  ffmpeg -loglevel error "${inputs[@]}" "${codec[@]}" "${tags[@]}" "$path"
}

n=0
for title in "موج اول" "ساحل" "شب دریا" "فانوس" "باد شمال" "صدف" "ماسه" "بندر"; do
  n=$((n + 1))
  track "Albums/Sahel/0$n $title.mp3" $((300 + n * 20)) sea "$title" "نیما رها" "ساحل"
done
n=0
for title in "Neon Lights" "Midnight Road" "Afterglow" "City Rain" "Slow Motion" "Last Exit" "Night Drive" "Home"; do
  n=$((n + 1))
  track "Albums/Night Drive/0$n $title.flac" $((400 + n * 20)) night "$title" "Lena Park" "Night Drive"
done
n=0
for title in "بهار" "Morning Tea" "کوچه" "Paper Boats" "نسیم"; do
  n=$((n + 1))
  track "Laptop/Music/$title.m4a" $((500 + n * 20)) dawn "$title" "سارا" ""
done
n=0
for title in "Forest Walk" "جنگل" "Green Hills" "باران پاییز" "Old Friends"; do
  n=$((n + 1))
  picture=forest
  [ "$n" = 5 ] && picture=""
  track "Backup/Music/$title.mp3" $((600 + n * 20)) "$picture" "$title" "Daniel Moore" "Green Hills"
done
track "voice memo.mp3" 700 "" "" "" ""
track "تک آهنگ.mp3" 720 dawn "تک آهنگ" "آرش" ""
track "Demo Song.mp3" 740 "" "Demo Song" "" ""
track "یادگار.mp3" 760 sea "یادگار" "نیما رها" ""
echo "$music"
