# The Wine prefixes the Windows suites and tools run in, sourced by
# tools/test-windows.sh and tools/page-screenshots-windows.sh. The suites' own prefix,
# <build>/wine-prefix, is made once, with the set-up they need there (Chinese fonts
# for "宋体", "SimSun" and "MS Shell Dlg"), never by the program. A run at another DPI
# takes a copy of it made once, <build>/wine-prefix-dpi<N>, set to that DPI
# (HKCU\Control Panel\Desktop\LogPixels) and with Wine drawing the windows' frames and
# captions itself, as there is no window manager on the virtual display to do it
# (HKCU\Software\Wine\X11 Driver\Decorated "N"); the suites' prefix is never changed
# for it.

export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Runs a bash command inside one virtual display (the command's wineserver too).
run_in_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$1"
}

# Makes <build>/wine-prefix when it is not ready.
make_wine_prefix() {
  local prefix=$1/wine-prefix
  [ -f "$prefix/.corvid-ready" ] && return 0
  echo "wine-prefixes: making the Wine prefix $prefix" >&2
  rm -rf "$prefix"
  WINEPREFIX=$prefix run_in_display '
    set -e
    wineboot -i >/dev/null 2>&1
    key="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"
    for face in "宋体" "SimSun" "MS Shell Dlg" "MS Shell Dlg 2"; do
      wine reg add "$key" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wineserver -w'
  touch "$prefix/.corvid-ready"
}

# Prints the prefix copy for a DPI, making it the first time: the system folder
# hard-linked (nothing here writes to it), the rest copied.
wine_prefix_for_dpi() {
  local build=$1 dpi=$2
  make_wine_prefix "$build"
  local copy=$build/wine-prefix-dpi$dpi
  if [ ! -f "$copy/.corvid-ready" ]; then
    echo "wine-prefixes: making $copy" >&2
    rm -rf "$copy"
    mkdir -p "$copy/drive_c"
    (cd "$build/wine-prefix" && find . -mindepth 1 -maxdepth 1 ! -name drive_c ! -name .corvid-ready \
       -exec cp -a {} "$copy/" \;)
    (cd "$build/wine-prefix/drive_c" && find . -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$copy/drive_c/" \;)
    cp -al "$build/wine-prefix/drive_c/windows" "$copy/drive_c/windows"
    WINEPREFIX=$copy wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX=$copy wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    WINEPREFIX=$copy wineserver -w
    touch "$copy/.corvid-ready"
  fi
  echo "$copy"
}
