#!/bin/bash
# Usage: scripts/check_install.sh [build folder]
# Installs a built suite into an empty prefix and runs it from there, with the build folder out of reach and in
# a home of its own: the launcher makes the library and the library window appears, the album starts, every
# registered plug-in serves its classes, and tessaly-unsetup gives the file types back without touching the
# library. The Debian package must hold the same install folder, and satisfy lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly kPatience=60 # seconds, for any one thing to happen
readonly kTitle='^Tessaly Library$'

fail() {
    echo "check_install: $*" >&2
    exit 1
}

# wait_for <what> <command...>: runs the command until it succeeds.
wait_for() {
    local what=$1 deadline=$((SECONDS + kPatience))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what did not happen within $kPatience seconds"
        sleep 0.1
    done
}

# --- On the private display and bus --------------------------------------------------------------------------

has_window() { xdotool search --onlyvisible --pid "$1" --name "$2" >/dev/null 2>&1; }

check_library_starts() {
    local library="$HOME/Documents/Media Libraries/Tessaly Studio/Tessaly.mdb"
    [[ ! -e $library ]] || fail "the fresh home already has a library"
    "$prefix/bin/tessaly" &
    local shelf=$!
    wait_for "the library window" has_window "$shelf" "$kTitle"
    [[ $(readlink "/proc/$shelf/exe") == "$folder/shelf" ]] || fail "the launcher did not start the installed shelf"
    [[ -f $library && -w $library ]] || fail "the launcher made no library of the user's own"
    [[ $(sqlite3 "$library" 'PRAGMA integrity_check') == ok ]] || fail "the new library is damaged"
    kill "$shelf"
    wait "$shelf" || true
}

check_album_starts() {
    "$folder/album" &
    local album=$!
    wait_for "the album window" has_window "$album" ' - Tessaly Album$'
    kill "$album"
    wait "$album" || true
}

# Every class that machine.ini registers for a menu is loaded from its path in the install folder, and its module
# hands out its class factory, as a program's plug-in host would ask for it.
check_plugins_load() {
    TESSALY_INSTALL_FOLDER=$folder python3 - "$folder" <<'EOF'
import configparser, ctypes, os, sys, urllib.parse, uuid

folder = sys.argv[1]
settings = configparser.RawConfigParser(strict=False, delimiters=("=",))
settings.optionxform = str
settings.read(os.path.join(folder, "machine.ini"))
modules = {}
for name, value in settings.items("CLSID"):
    class_id, _, key = urllib.parse.unquote(name).partition("\\")
    if key == "InprocServer32":
        modules[class_id] = value

class QUuid(ctypes.Structure):
    _fields_ = [("data1", ctypes.c_uint32), ("data2", ctypes.c_uint16), ("data3", ctypes.c_uint16),
                ("data4", ctypes.c_uint8 * 8)]

menu_classes = {urllib.parse.unquote(name).split("\\")[1] for name, _ in settings.items("PlugIns")}
if not menu_classes:
    sys.exit("machine.ini registers no plug-ins")
for class_id in sorted(menu_classes):
    path = modules.get(class_id)
    if not path or os.path.isabs(path) or not os.path.isfile(os.path.join(folder, path)):
        sys.exit(f"{class_id} has no module in the install folder: {path}")
    module = ctypes.CDLL(os.path.join(folder, path))
    fields = uuid.UUID(class_id).fields
    wanted = QUuid(fields[0], fields[1], fields[2], (ctypes.c_uint8 * 8)(*uuid.UUID(class_id).bytes[8:]))
    factory = ctypes.c_void_p()
    result = module.DllGetClassObject(ctypes.byref(wanted), ctypes.byref(factory))
    if result != 0 or not factory:
        sys.exit(f"{path} does not serve {class_id}: {result & 0xffffffff:#x}")
    print(f"{path} serves {class_id}")
EOF
}

# The state that the editor leaves when it has taken JPEG files over from a viewer, and a type of its own.
plant_associations() {
    local applications=$XDG_DATA_HOME/applications
    mkdir -p "$applications" "$XDG_DATA_HOME/mime/packages" "$XDG_CONFIG_HOME/Velmora"
    printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %%f\nMimeType=image/jpeg;\n' \
        >"$applications/viewer.desktop"
    printf '[Desktop Entry]\nType=Application\nName=Tessaly Retouch\nExec=%s %%f\nMimeType=%s;\nNoDisplay=true\n' \
        "$folder/retouch" image/jpeg >"$applications/org.velmora.Tessaly.Retouch_jpg.desktop"
    printf '[Desktop Entry]\nType=Application\nName=Tessaly Retouch\nExec=%s %%f\nMimeType=%s;\nNoDisplay=true\n' \
        "$folder/retouch" image/x-tessaly-img >"$applications/org.velmora.Tessaly.Retouch_img.desktop"
    printf '<?xml version="1.0"?>\n<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="image/x-tessaly-img"><glob pattern="*.img" weight="10"/></mime-type>\n</mime-info>\n' \
        >"$XDG_DATA_HOME/mime/packages/image-x-tessaly-img.xml"
    printf '[Default Applications]\nimage/jpeg=org.velmora.Tessaly.Retouch_jpg.desktop\n' \
        >"$XDG_CONFIG_HOME/mimeapps.list"
    printf '[RetouchUndo]\nRetouch_jpg=viewer.desktop\n' >"$XDG_CONFIG_HOME/Velmora/Tessaly Studio Retouch.ini"
}

check_unsetup() {
    local libraries="$HOME/Documents/Media Libraries"
    plant_associations
    cp "$folder/idleshow.xml" "$libraries/picture.jpg" # stands for a picture: only its bytes matter here
    local before
    before=$(cd "$libraries" && find . -type f -print0 | sort -z | xargs -0 sha256sum)

    "$prefix/bin/tessaly-unsetup" || fail "tessaly-unsetup failed"

    [[ $(xdg-mime query default image/jpeg) == viewer.desktop ]] || fail "JPEG files were not given back"
    local left
    left=$(find "$XDG_DATA_HOME" -name 'org.velmora.Tessaly.Retouch_*' -o -name 'image-x-tessaly-*')
    [[ -z $left ]] || fail "tessaly-unsetup left $left"
    [[ $(cd "$libraries" && find . -type f -print0 | sort -z | xargs -0 sha256sum) == "$before" ]] ||
        fail "tessaly-unsetup changed the library or a picture"
}

inside() {
    check_library_starts
    check_album_starts
    check_plugins_load
    check_unsetup
    echo "check_install: the installed suite runs"
}

# --- The package ----------------------------------------------------------------------------------------------

check_package() {
    rm -f "$build"/tessaly-studio_*.deb
    (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack failed: $(<"$work/cpack.log")"
    local package
    package=$(echo "$build"/tessaly-studio_*.deb)
    [[ -f $package ]] || fail "cpack made no package"

    local packed installed
    packed=$(dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./usr/lib/tessaly-studio/\(.*[^/]\)/*$|\1|p')
    installed=$(cd "$work/prefix/lib/tessaly-studio" && find . -mindepth 1 | sed 's|^\./||')
    diff <(sort <<<"$packed") <(sort <<<"$installed") >&2 || fail "the package holds another install folder"
    dpkg-deb --fsys-tarfile "$package" | tar -xO ./usr/share/applications/org.velmora.Tessaly.Library.desktop |
        grep -qx 'Exec=/usr/lib/tessaly-studio/tessaly' || fail "the package's desktop entries name other paths"

    # The licence text and the changelog are the maker's to write.
    lintian --fail-on error,warning --suppress-tags no-copyright-file,no-changelog "$package" 2>/dev/null || fail "lintian finds fault with the package"
}

# --- Setting the stage ---------------------------------------------------------------------------------------

if [[ ${1:-} == --inside ]]; then
    prefix=$2
    folder=$prefix/lib/tessaly-studio
    inside
    exit
fi

build=$(realpath "${1:-build}")
work=$(mktemp -d)
hidden=$build.out-of-reach
server=
restore() {
    [[ -z $server ]] || kill "$server"
    [[ ! -d $hidden ]] || mv "$hidden" "$build"
    rm -rf "$work"
}
trap restore EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_package
[[ ! -e $hidden ]] || fail "$hidden is in the way"
mv "$build" "$hidden"

# The server writes its display's number once it takes clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
server=$!
wait_for "the start of the X server" test -s "$work/display"

mkdir -m 700 "$work/home" "$work/runtime"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$(<"$work/display")" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_DATA_DIRS="$work/prefix/share:/usr/share" LANG=C.UTF-8 \
    dbus-run-session -- "$PWD/scripts/check_install.sh" --inside "$work/prefix" 2> >(grep -v 'fd limit' >&2)
