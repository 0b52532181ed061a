#!/usr/bin/env bash
# Unpacks the Debian source packages of SDL2 and Bullet into DIR (once; later runs find them).
# The source lists go to a private apt folder inside DIR, so the machine's own sources and
# package lists stay exactly as they were.
set -euo pipefail
exec >&2
dir=$1
mkdir -p "$dir"
cd "$dir"
if [ -f sdl2/include/SDL.h ] && [ -f bullet/src/btBulletDynamicsCommon.h ]; then exit 0; fi

apt_dir=$PWD/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
# The machine's Debian sources (no other registry), as deb-src.
: > "$apt_dir/sources.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  grep -qs "^URIs:.*debian" "$f" && sed 's/^Types:.*/Types: deb-src/' "$f" >> "$apt_dir/sources.sources" && echo >> "$apt_dir/sources.sources"
done
opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
      -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
      -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="" -o APT::Sandbox::User=root)
mkdir -p "$apt_dir/parts"
mv "$apt_dir/sources.sources" "$apt_dir/parts/debian.sources"
# A machine with the one-line format instead.
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/parts/debian.list"
fi
command -v dpkg-source >/dev/null || { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev; }
apt-get "${opts[@]}" update -qq
rm -rf fetch && mkdir fetch && cd fetch
apt-get "${opts[@]}" source --download-only -qq libsdl2 bullet
for dsc in libsdl2_*.dsc bullet_*.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
cd ..
rm -rf sdl2 bullet
unpacked=$(cd fetch && echo libsdl2-*/ bullet-*/)
mv fetch/libsdl2-*/ sdl2
mv fetch/bullet-*/ bullet
rm -rf fetch "$apt_dir"
echo "Unpacked ${unpacked//\//}"
