#!/usr/bin/env bash
# Builds the client and starts it on the bundled demo service. The demo keeps its data in
# build/demo-home, so it never touches a real installation's preferences, tokens or downloads.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LIRAFON_BUILD_DIR:-$here/build}"
"$here/scripts/build.sh"

home="$build/demo-home"
mkdir -p "$home"/{data,config,cache,Documents,Downloads,Music}
printf 'XDG_DOCUMENTS_DIR="%s/Documents"\nXDG_DOWNLOAD_DIR="%s/Downloads"\nXDG_MUSIC_DIR="%s/Music"\n' \
  "$home" "$home" "$home" > "$home/config/user-dirs.dirs"

# The demo's tracks are tones generated here, so that the repository keeps no audio files.
media="$build/demo-media"
mkdir -p "$media/audio"
tone() {
  [ -f "$media/audio/$1" ] || ffmpeg -loglevel error -f lavfi -i "sine=frequency=$2:duration=30" -ac 2 "$media/audio/$1"
}
tone demo-rain-low.mp3 440
tone demo-rain-high.flac 440
tone demo-night-low.mp3 523
tone demo-sea-low.mp3 392

# The music videos the same way: a moving test pattern with a tone, one picture size per quality,
# under every name the catalog's video posts ask for.
mkdir -p "$media/video"
clip() {
  [ -f "$media/video/clip-$1.mp4" ] || ffmpeg -loglevel error -f lavfi -i "testsrc2=size=$2:rate=25:duration=4" \
    -f lavfi -i "sine=frequency=440:duration=4" -shortest -pix_fmt yuv420p -c:v libx264 -preset veryfast \
    -c:a aac -movflags +faststart "$media/video/clip-$1.mp4"
}
clip 480p 854x480
clip 720p 1280x720
clip 1080p 1920x1080
for post in 1003 1012 1021 1030 1039 1048 1057 1066; do
  for quality in 480p 720p 1080p; do
    ln -sf "clip-$quality.mp4" "$media/video/$post-$quality.mp4"
  done
done

# The reels: one upright clip of 8 s under every reel's name.
[ -f "$media/video/reel-clip.mp4" ] || ffmpeg -loglevel error -f lavfi -i "testsrc2=size=540x960:rate=25:duration=8" \
  -f lavfi -i "sine=frequency=330:duration=8" -shortest -pix_fmt yuv420p -c:v libx264 -preset veryfast \
  -c:a aac -movflags +faststart "$media/video/reel-clip.mp4"
for reel in $(seq 1701 1745); do
  ln -sf reel-clip.mp4 "$media/video/reel-$reel.mp4"
done

# Music files for the device-music pages, scanned from build/demo-music unless the demo's
# preferences already name scan folders (the page's folders sheet changes them).
music=$("$here/scripts/demo-music.sh" "$build/demo-music")
preferences="$home/data/com.lirafon/Lirafon/preferences.json"
mkdir -p "$(dirname "$preferences")"
if ! grep -q '"cv_scan_folders"' "$preferences" 2>/dev/null; then
  folder=$(printf '%s' "$music" | sed 's/[\\"]/\\&/g')
  entry="\"cv_scan_folders\": [\"$folder\"]"
  stored=$(cat "$preferences" 2>/dev/null || true)
  if [[ "$stored" =~ [^{}[:space:]] ]]; then
    printf '%s\n' "${stored/\{/"{$entry,"}" > "$preferences"
  else
    printf '{%s}\n' "$entry" > "$preferences"
  fi
fi

exec 3< <("$build/bin/lirafon_fake_service" --demo --media "$media")
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true' EXIT
read -r line <&3
site=${line#listening on }
echo "demo service on $site"
# Downloads arrive at about 80 KB a second, so that their progress can be watched; streams are not
# held back.
if command -v curl > /dev/null; then
  curl -fsS -X POST -H 'Content-Type: application/json' \
    -d '{"chunk": 16384, "interval_ms": 200, "prefix": "download/"}' "$site/__control/pace-media" > /dev/null
fi

display_wrapper=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "no display found: starting the client on a virtual one (xvfb-run)"
  display_wrapper=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
LIRAFON_SITE_URL="$site" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  "${display_wrapper[@]}" "$build/bin/lirafon_app" "$@"
