#!/usr/bin/env bash
# Fetches the pinned source package of the UnRAR library through apt into a
# cache outside the work tree, checks it against source.sha256 and prints the
# cache folder. When the cache already holds the checked files it needs no
# network. The cache is $INSTALLPR_CACHE, or ~/.cache/installpr.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
version=$(cat "$here/version")
cache="${INSTALLPR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/installpr}/unrar-nonfree_${version#*:}"

checked() { (cd "$1" && sha256sum --quiet --strict -c "$here/source.sha256" >/dev/null 2>&1); }

if [ -d "$cache" ] && checked "$cache"; then
  echo "$cache"
  exit 0
fi

# apt drops its privileges to the _apt user for downloads, so the folder it
# writes into must be open to that user.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
echo "libunrar: fetching the source package unrar-nonfree=$version" >&2
if ! (cd "$work" && apt-get source -qq --download-only "unrar-nonfree=$version" >&2); then
  echo "libunrar: apt could not fetch unrar-nonfree=$version; run scripts/setup.sh" \
    "(it adds the deb-src entry for non-free), or bump libunrar/version (see libunrar/README.md)" >&2
  exit 1
fi
if ! checked "$work"; then
  echo "libunrar: the fetched source of unrar-nonfree=$version does not match libunrar/source.sha256" >&2
  (cd "$work" && sha256sum -c "$here/source.sha256") >&2 || true
  exit 1
fi
mkdir -p "$cache"
while read -r _ name; do cp "$work/$name" "$cache/"; done <"$here/source.sha256"
echo "$cache"
