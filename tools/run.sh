#!/usr/bin/env bash
# Sets up, builds and starts the editor. Offers to register Debian's Chromium as the
# host browser when none is registered, and explains what to do without a display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh" --program-only
build=${BUILD_DIR:-$here/build}
program=$build/corvid-theme-maker

client_id='{5B0C5E3A-9D4F-4C1E-A7B2-C0A1D5E8F3B6}'   # the editor's kUpdateClientId
config_home=${XDG_CONFIG_HOME:-$HOME/.config}
[[ $config_home == /* ]] || config_home=$HOME/.config
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
registry=$config_home/corvid-theme-maker/registry.reg

# What the editor checks at start-up: the update-client key with "pv", the Chrome
# key, and (for preview and packing) a browser at the install path.
host_registered() {
  [ -f "$registry" ] || return 1
  local text base
  text=$(tr -d '\r' < "$registry")
  grep -qiF "[HKEY_CURRENT_USER\\Software\\Corvid\\Update\\Clients\\$client_id]" <<<"$text" || return 1
  grep -qi '^"pv"=' <<<"$text" || return 1
  grep -qiF '[HKEY_CURRENT_USER\Software\Corvid\Chrome]' <<<"$text" || return 1
  base=$(sed -n 's/^"last_install_path"="\(.*\)"$/\1/p' <<<"$text" | head -n1 |
         sed 's/\\"/"/g; s/\\\\/\\/g')
  [ -n "$base" ] || base=$data_home
  [ -x "$base/Corvid/Chrome/Application/Corvid.exe" ]
}

if ! host_registered; then
  answer=
  printf "No host browser is registered. Register Debian's Chromium as the host browser? [Y/n] "
  read -r answer || echo
  case "$answer" in
    ""|[Yy]|[Yy][Ee][Ss]) "$here/tools/register-chromium.sh" ;;
    *) echo "Not registered: the editor will say that Corvid is not installed." ;;
  esac
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$here/tools/screenshot.sh out.png"
  [ -n "${BUILD_DIR:-}" ] && shot="BUILD_DIR=$build $shot"
  cat <<MSG
There is no display here (\$DISPLAY and \$WAYLAND_DISPLAY are empty), so the editor's
window cannot be shown. It was built as $program.

To run it on a virtual display:
    xvfb-run -a $program
To see what it shows, take a screenshot of it (after about 3 seconds):
    $shot
MSG
  exit 1
fi

exec "$program"
