#!/usr/bin/env bash
# Builds what the browser version links besides Debian's emscripten: Bullet, SQLite, SDL2 and
# SDL2_mixer, compiled from Debian's own source packages, and a folder of the header-only
# libraries the game uses (from the Debian -dev packages scripts/setup.sh installs).
#
# The sources come with `apt-get source` through a private apt configuration inside the cache
# folder, so the machine's apt sources stay untouched. Everything lands in the cache folder,
# outside the checkout, so a fresh clone on the same machine reuses it:
#   ${HI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/harvester-isles/web}
# Prints the prefix (include/ and lib/) on its last line.
set -euo pipefail

cache="${HI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/harvester-isles/web}"
# Bump when a recipe below changes: the cache is rebuilt.
recipe=4
prefix="$cache/prefix-$recipe"
export EMSDK_PYTHON=/usr/bin/python3
jobs="${HI_JOBS:-4}"

mkdir -p "$cache"
exec 9>"$cache/lock"
if ! flock -w 900 9; then
  echo "web_deps: another build holds $cache/lock for more than 15 minutes" >&2
  exit 1
fi

if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi

for tool in emcc emcmake emmake apt-get; do
  command -v "$tool" >/dev/null || { echo "web_deps: $tool not found; run scripts/setup.sh" >&2; exit 1; }
done

apt_dir="$cache/apt"
src_dir="$cache/sources"
work="$cache/work-$recipe"
rm -rf "$work" "$prefix"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$src_dir" "$work" "$prefix/include" "$prefix/lib"

# The private apt configuration: one deb-src line for Debian 12's main.
cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::Cache::archives=$apt_dir/archives" -o "APT::Sandbox::User=root" -qq)
fetch() {  # fetch NAME GLOB: the source package's orig tarball, once
  local name="$1" glob="$2"
  if ! compgen -G "$src_dir/$glob" >/dev/null; then
    [ -f "$apt_dir/updated" ] || { apt-get "${apt_opts[@]}" update && touch "$apt_dir/updated"; }
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source --download-only "$name")
  fi
  compgen -G "$src_dir/$glob" | head -1
}
log() { echo "web_deps: $*" >&2; }
run() {  # run LOGFILE COMMAND...: quiet unless it fails
  local logfile="$1"; shift
  if ! "$@" >"$logfile" 2>&1; then
    log "failed: $* (see $logfile)"; tail -20 "$logfile" >&2; exit 1
  fi
}

bullet=$(fetch bullet 'bullet_*.orig.tar.*')
sqlite=$(fetch sqlite3 'sqlite3_*.orig.tar.xz')
sdl=$(fetch libsdl2 'libsdl2_*.orig.tar.*')
mixer=$(fetch libsdl2-mixer 'libsdl2-mixer_*.orig.tar.*')

for t in "$bullet" "$sqlite" "$sdl" "$mixer"; do tar -xf "$t" -C "$work"; done
common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" -DBUILD_SHARED_LIBS=OFF)

log "Bullet"
b="$work/build-bullet"; mkdir -p "$b"
run "$b/configure.log" emcmake cmake -S "$work"/bullet3-* -B "$b" "${common[@]}" -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
run "$b/build.log" emmake make -C "$b" -j"$jobs" install

log "SDL2"
b="$work/build-sdl2"; mkdir -p "$b"
run "$b/configure.log" emcmake cmake -S "$work"/SDL2-* -B "$b" "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
run "$b/build.log" emmake make -C "$b" -j"$jobs" install

log "SDL2_mixer (WAV only: the game's sounds and music are WAV)"
b="$work/build-mixer"; mkdir -p "$b"
run "$b/configure.log" emcmake cmake -S "$work"/SDL2_mixer-* -B "$b" "${common[@]}" "-DSDL2_DIR=$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF
run "$b/build.log" emmake make -C "$b" -j"$jobs" install

log "SQLite"
# Debian's source holds the full tree: a native configure makes the one-file amalgamation.
s=$(echo "$work"/sqlite3-*)
run "$s/configure.log" bash -c "cd '$s' && ./configure && make sqlite3.c"
# One connection per store and no threads in the page: exclusive locking keeps the write-ahead
# log's index in memory (a browser has no shared memory files).
run "$s/emcc.log" emcc -O2 -c "$s/sqlite3.c" -o "$s/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
run "$s/ar.log" emar rcs "$prefix/lib/libsqlite3.a" "$s/sqlite3.o"
cp "$s/sqlite3.h" "$prefix/include/"

# The header-only libraries, as Debian installs them.
mkdir -p "$prefix/headers"
for h in nlohmann glm stb spdlog fmt; do
  [ -d "/usr/include/$h" ] || { log "/usr/include/$h missing; run scripts/setup.sh"; exit 1; }
  ln -s "/usr/include/$h" "$prefix/headers/$h"
done

# stb's implementations, which Debian ships compiled in libstb.
log "stb"
printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include <stb_image.h>' \
  '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' \
  '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' >"$work/stb.c"
run "$work/stb.log" emcc -O2 -c "$work/stb.c" -o "$work/stb.o" -I"$prefix/headers/stb"
run "$work/stb-ar.log" emar rcs "$prefix/lib/libstb.a" "$work/stb.o"

rm -rf "$work"
touch "$prefix/done"
log "built into $prefix"
echo "$prefix"
