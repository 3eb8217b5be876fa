#!/usr/bin/env bash
# Registers Debian's Chromium as the host browser (Corvid) for the current user, so
# that the theme editor starts, previews themes in Chromium and packs real CRX files.
#
#   tools/register-chromium.sh [--base DIR]     register (DIR: ~/.local/share/corvid-host)
#   tools/register-chromium.sh --unregister     remove the registration and the launcher
#
# It writes the editor's registry file ($XDG_CONFIG_HOME or ~/.config, then
# corvid-theme-maker/registry.reg) and puts a launcher script at
# <base>/Corvid/Chrome/Application/Corvid.exe that runs Chromium with a profile of its
# own in <base>/Corvid/Chrome/User Data. Set CHROMIUM to use another Chromium binary.
set -euo pipefail

client_id='{5B0C5E3A-9D4F-4C1E-A7B2-C0A1D5E8F3B6}'   # the editor's kUpdateClientId
chromium=${CHROMIUM:-/usr/bin/chromium}
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
config_home=${XDG_CONFIG_HOME:-$HOME/.config}
[[ $config_home == /* ]] || config_home=$HOME/.config
registry=$config_home/corvid-theme-maker/registry.reg
base=$data_home/corvid-host
unregister=0

usage() { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; }

while [ $# -gt 0 ]; do
  case "$1" in
    --base) [ $# -ge 2 ] || { usage >&2; exit 2; }; base=$2; shift 2 ;;
    --base=*) base=${1#--base=}; shift ;;
    --unregister) unregister=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "register-chromium: unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ $base == /* ]] || base=$PWD/$base
launcher=$base/Corvid/Chrome/Application/Corvid.exe

# The install path recorded in the registry file, if it is one of ours.
registered_base() {
  [ -f "$registry" ] || return 0
  grep -qF "$client_id" "$registry" || return 0
  sed -n 's/^"last_install_path"="\(.*\)"\r\{0,1\}$/\1/p' "$registry" | head -n1 |
    sed 's/\\"/"/g; s/\\\\/\\/g'
}

if [ "$unregister" -eq 1 ]; then
  old=$(registered_base)
  [ -n "$old" ] && launcher=$old/Corvid/Chrome/Application/Corvid.exe
  if [ -f "$registry" ]; then
    if grep -qF "$client_id" "$registry"; then
      rm -f "$registry"
      echo "Removed $registry"
    else
      echo "register-chromium: $registry was not written by this script; left alone" >&2
    fi
  fi
  if [ -f "$launcher" ] && grep -q 'corvid-launcher' "$launcher"; then
    rm -f "$launcher"
    rmdir "$(dirname "$launcher")" 2>/dev/null || true
    echo "Removed $launcher"
    echo "Chromium's profile for the editor stays in $(dirname "$(dirname "$launcher")")/User Data"
  fi
  exit 0
fi

if [ ! -x "$chromium" ]; then
  echo "register-chromium: $chromium not found; install it with tools/setup.sh (package chromium)" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "register-chromium: python3 is needed" >&2; exit 1; }

version=$(dpkg-query -W -f='${Version}' chromium 2>/dev/null || true)
version=${version%%-*}
[ -n "$version" ] || version=1.0.0.0

reg_escape() { local s=${1//\\/\\\\}; printf '%s' "${s//\"/\\\"}"; }

mkdir -p "$(dirname "$registry")" "$(dirname "$launcher")" "$base/Corvid/Chrome/User Data"
tmp=$(mktemp "$registry.XXXXXX")
{
  printf 'Windows Registry Editor Version 5.00\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\%s]\n' "$client_id"
  printf '"pv"="%s"\n\n' "$(reg_escape "$version")"
  printf '[HKEY_CURRENT_USER\\Software\\Corvid\\Chrome]\n'
  printf '"last_install_path"="%s"\n' "$(reg_escape "$base")"
} > "$tmp"
mv -f "$tmp" "$registry"

tmp=$(mktemp "$launcher.XXXXXX")
{
  echo '#!/usr/bin/env bash'
  echo '# corvid-launcher: Corvid for the theme editor, played by Chromium.'
  echo '# Written by tools/register-chromium.sh; remove with its --unregister.'
  printf 'chromium=%q\n' "$chromium"
  printf 'user_data=%q\n' "$base/Corvid/Chrome/User Data"
  cat <<'LAUNCHER'
set -u

flags=(--user-data-dir="$user_data" --no-first-run --disable-background-networking
       --disable-component-update --disable-sync
       --disable-features=DisableLoadExtensionCommandLineSwitch)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)

pack= key= load= rest=()
for arg in "$@"; do
  case "$arg" in
    --pack-extension=*) pack=${arg#--pack-extension=} ;;
    --pack-extension-key=*) key=${arg#--pack-extension-key=} ;;
    --load-extension=*) load=${arg#--load-extension=} ;;
    *) rest+=("$arg") ;;
  esac
done

# Chromium splits --load-extension= at commas: no path we hand it may hold one.
tmp_base=${TMPDIR:-/tmp}
case $tmp_base in *,*|'') tmp_base=/tmp ;; esac
work=$(mktemp -d "$tmp_base/corvid-launcher.XXXXXX")
# Chromium's helper processes may still write into the packing profile for a moment
# after it exits: sweep once more a little later.
trap 'rm -rf "$work"; (sleep 3; rm -rf "$work") >/dev/null 2>&1 &' EXIT

# Chromium wants "manifest_version", which Corvid's themes do without: give it a copy
# of the theme folder that has one. The editor's own folder is never touched. The
# copy is named "theme" whatever the folder's name (which may hold a comma).
copy_theme() {   # folder → prints the copy's path
  local from=${1%/} to
  to=$work/theme
  cp -a -- "$from" "$to" || return 1
  rm -f -- "$to/Cached Theme.pak"
  python3 - "$to/manifest.json" <<'PY' || return 1
import json, re, sys
path = sys.argv[1]
with open(path, "rb") as f:
    text = f.read().split(b"\0", 1)[0].decode("utf-8", "replace")

def blank_comments(s):
    """s with its // and /* */ comments turned into blanks (line ends kept), strings
    untouched: every position still means what it meant in s."""
    out, i, n = [], 0, len(s)
    while i < n:
        c = s[i]
        if c == '"':
            j = i + 1
            while j < n and s[j] != '"':
                j += 2 if s[j] == "\\" else 1
            out.append(s[i:j + 1])
            i = j + 1
        elif s.startswith("//", i):
            j = s.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif s.startswith("/*", i):
            j = s.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", s[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)

plain = blank_comments(text)
try:
    manifest, _ = json.JSONDecoder().raw_decode(plain.lstrip())
    if isinstance(manifest, dict) and "manifest_version" not in manifest:
        manifest["manifest_version"] = 3
        text = json.dumps(manifest, ensure_ascii=False, indent=3)
except ValueError:
    # Not JSON even without its comments: put the key right after the root object's
    # opening brace, the first thing in the text that is no blank and no comment.
    start = len(plain) - len(plain.lstrip())
    if start < len(plain) and plain[start] == "{" and \
            not re.search(r'"manifest_version"\s*:', plain):
        rest = plain[start + 1:].lstrip()
        member = ' "manifest_version": 3' + ("" if rest.startswith("}") else ",")
        text = text[:start + 1] + member + text[start + 1:]
with open(path, "w", encoding="utf-8") as f:
    f.write(text)
PY
  printf '%s\n' "$to"
}

if [ -n "$pack" ]; then
  src=${pack%/}
  if [ -z "$key" ] && [ -e "$src.pem" ]; then
    echo "Corvid: $src.pem exists; pack again with that private key" >&2
    exit 1
  fi
  copy=$(copy_theme "$src") || { echo "Corvid: cannot read $src" >&2; exit 1; }
  args=(--pack-extension="$copy")
  [ -n "$key" ] && args+=(--pack-extension-key="$key")
  # A profile of its own, so that a running browser never takes the job over.
  pack_flags=(--user-data-dir="$work/profile" --no-first-run --disable-background-networking
              --disable-component-update --disable-sync)
  [ "$(id -u)" -eq 0 ] && pack_flags+=(--no-sandbox)
  "$chromium" "${pack_flags[@]}" "${args[@]}" </dev/null || exit $?
  [ -f "$copy.crx" ] || { echo "Corvid: packing $src failed" >&2; exit 1; }
  mv -f -- "$copy.crx" "$src.crx"
  [ -f "$copy.pem" ] && mv -n -- "$copy.pem" "$src.pem"
  exit 0
fi

args=()
if [ -n "$load" ]; then
  copy=$(copy_theme "$load") || { echo "Corvid: cannot read $load" >&2; exit 1; }
  args+=(--load-extension="$copy")
fi

# The browser's manager window: the abstract socket "corvid_wndmanager-<uid>", held
# for as long as Chromium runs. (The editor's test suites add "@<scope>".)
python3 - "$(id -u)" "$chromium" "${flags[@]}" "${args[@]}" "${rest[@]}" <<'PY'
import os, socket, subprocess, sys
uid, command = sys.argv[1], sys.argv[2:]
name = "corvid_wndmanager-" + uid
if os.environ.get("CORVID_MARKER_SCOPE"):
    name += "@" + os.environ["CORVID_MARKER_SCOPE"]
marker = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
try:
    marker.bind("\0" + name)
except OSError:
    pass   # an earlier launcher holds it while its Chromium runs
sys.exit(subprocess.call(command))
PY
LAUNCHER
} > "$tmp"
chmod 755 "$tmp"
mv -f "$tmp" "$launcher"

echo "Registered $chromium as the editor's host browser."
echo "  registry file: $registry"
echo "  launcher:      $launcher"
echo "  profile:       $base/Corvid/Chrome/User Data"
