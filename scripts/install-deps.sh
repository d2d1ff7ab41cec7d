#!/usr/bin/env bash
# Installs every Debian package that building, testing, running and packaging Jaras needs.
# Idempotent: when all of them are present it does nothing at all (no apt-get update),
# so both README commands can call it first on every run.
set -euo pipefail

packages=(
    # build
    cmake g++ pkgconf
    # Qt
    qt6-base-dev qt6-multimedia-dev qt6-serialport-dev
    # Qt's own Arabic words (file pickers, a box's standard buttons) for the Arabic window
    qt6-translations-l10n
    # database, sound length, workbook export, USB link
    libsqlite3-dev libavformat-dev libxlsxwriter-dev libftdi1-dev
    # the Umm al-Qura calendar of the Hijri preview; the zones a place's daylight saving
    # comes from (QTimeZone reads the system's zone files)
    libicu-dev tzdata
    # data folder backups as standard .zip archives
    libarchive-dev
    # the clock-job record's CRC-32 check
    zlib1g-dev
    # sound playback: Qt Multimedia crashes without the GStreamer plugins; WMA needs -ugly and -libav
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
    # fonts with Arabic glyphs for the offscreen and Xvfb platforms; the UI cut of Noto
    # Sans Arabic has lines short enough for the window to fit a 1366x705 work area
    fontconfig fonts-dejavu-core fonts-noto-core fonts-noto-ui-core
    # tools the tests and benchmarks use to make sound fixtures and to pack and unpack
    # archives, and to read the printed timetable's PDF back (pdftotext, pdfinfo, pdftoppm)
    unzip zip ffmpeg poppler-utils
    # headless window program and its screenshot
    xvfb xauth imagemagick
    # benchmarks
    libbenchmark-dev
    # the Debian package (cpack -G DEB: dpkg-shlibdeps, file) and the validators of the
    # installed menu entry and AppStream metainfo that the install test runs
    dpkg-dev file desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
run_as_root=()
if [[ $(id -u) -ne 0 ]]; then
    run_as_root=(sudo)
fi
"${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
