# Runs Windows programs. Each session has a Wine prefix, a Wine server and, unless a person is watching, an X display
# of its own: focus, keys and the registry are never shared between runs, and nothing outlives its session.

wine_lib=/usr/lib/wine

runs_32_bit_programs() { "$wine_lib/wine" --version &>/dev/null; }

# For kernels that execute no 32-bit Linux program. Wine starts its children through the preloader beside its loader,
# so a copy of the loader gets one that calls the emulator. Debian 12's own emulator is far too slow.
make_emulated_wine() {
    download "$1/download" deb bookworm-backports download qemu-user
    dpkg-deb --fsys-tarfile "$1"/download/qemu-user_*.deb | tar -x -C "$1" --strip-components=3 ./usr/bin/qemu-i386
    rm -rf "$1/download"
    mkdir -p "$1/lib/wine"
    cp "$wine_lib/wine" "$1/lib/wine/wine"
    printf '#!/bin/sh\nexec "%s/qemu-i386" "$@"\n' "$1" >"$1/lib/wine/wine-preloader"
    chmod +x "$1/lib/wine/wine-preloader"
    ln -s "$wine_lib/wineserver" "$1/lib/wine/wineserver"
    ln -s /usr/lib/i386-linux-gnu "$1/lib/i386-linux-gnu"
    ln -s /usr/share "$1/share"
}

# use_wine ARCH PREFIX: sets `wine` to the loader's command line, and the environment that goes with it.
use_wine() {
    if [[ $1 == x64 ]]; then
        wine=("$wine_lib/wine64")
    elif runs_32_bit_programs; then
        wine=("$wine_lib/wine")
    else
        wine=("$cache/emulator/qemu-i386" "$cache/emulator/lib/wine/wine")
    fi
    # The locale gives code page 936. The overrides keep installers' and the debugger's prompts from hanging a run.
    wine=(env "LOCPATH=$cache/locale" LC_ALL=zh_CN.UTF-8 "${wine[@]}")
    [[ $1 == x64 ]] && export WINEARCH=win64 || export WINEARCH=win32
    export WINEPREFIX=$2 WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d'
}

# Debian's Wine may keep its server's socket in a temporary folder, which the prefix then names.
remove_socket() {
    local name=$WINEPREFIX/wineserver
    [[ ! -s $name ]] || rm -rf "${TMPDIR:-/tmp}/$(<"$name")" "$name"
}

# The prefix is made anew when the settings that go into it change.
prefix_name() { echo "prefix-$1-$(md5sum <"$root/scripts/wine.reg" | cut -c1-8)"; }

make_prefix() (
    use_wine "$1" "$2"
    unset DISPLAY
    {
        "${wine[@]}" wineboot --init && "${wine[@]}" regedit /S "Z:$root/scripts/wine.reg" && "$wine_lib/wineserver" -w
    } &>"$2.log" || die "Wine could not be set up: see $2.log"
    echo disable >"$2/.update-timestamp"
    remove_socket
)

# Without a compiled locale, Wine can store only ASCII file names.
make_locale() {
    mkdir -p "$1"
    quietly localedef -i zh_CN -f UTF-8 "$1/zh_CN.UTF-8"
}

# prepare_wine ARCH: installs Wine and makes the prefix that sessions start from.
prepare_wine() {
    local packages=(wine wine64 xvfb x11-utils fonts-wqy-microhei locales)
    [[ $1 == x64 ]] || packages+=(wine32:i386)
    need_packages "${packages[@]}"
    [[ $1 == x64 ]] || runs_32_bit_programs || cached emulator "fetching an emulator for 32-bit Wine" make_emulated_wine
    cached locale "compiling the Chinese locale" make_locale
    cached "$(prefix_name "$1")" "setting up Wine for $1" make_prefix "$1"
}

has_display() { [[ -n ${DISPLAY-} ]] && xdpyinfo &>/dev/null; }

start_display() {
    local number
    mkfifo "$session/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$session/display" &>"$session/xvfb.log" &
    display_server=$!
    read -r number <"$session/display" || die "Xvfb did not start: $(<"$session/xvfb.log")"
    export DISPLAY=:$number
}

# open_session ARCH: sets `session` to a scratch folder. The session ends with the script.
open_session() {
    local template=$cache/$(prefix_name "$1")
    session=$(mktemp -d -t login-dll.XXXXXX)
    use_wine "$1" "$session/prefix"
    trap close_session EXIT
    trap 'exit 130' INT TERM HUP
    # Only the system folder is large, and nothing under test writes to it.
    mkdir "$WINEPREFIX"
    tar -C "$template" --exclude ./drive_c/windows -c . | tar -C "$WINEPREFIX" -x
    ln -s "$template/drive_c/windows" "$WINEPREFIX/drive_c/windows"
    has_display || start_display
}

close_session() {
    trap '' INT TERM HUP
    "$wine_lib/wineserver" -k &>/dev/null || true
    [[ -z ${display_server-} ]] || { kill "$display_server" && wait "$display_server"; } 2>/dev/null || true
    remove_socket
    rm -rf "$session"
}

# run_wine PROGRAM [ARGUMENT]...: in the background, because the shell puts off its traps for a foreground command.
run_wine() {
    "${wine[@]}" "$@" <&0 &
    wait $!
}
