#!/usr/bin/env bash
# The one list of Debian packages the suite needs to build, test and run.
# Installs only what is missing, non-interactively; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-translations-l10n
  libqt6svg6 qt6-qpa-plugins qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  fonts-nanum xvfb xauth
  # The printing tests read the PDFs they print with pdfinfo and pdftotext.
  poppler-utils
  # kvfile reads and writes JSON with nlohmann-json.
  nlohmann-json3-dev
  # The seat search decides the rooms its own search cannot settle quickly with CaDiCaL.
  libcadical-dev
  # Class rosters from Excel workbooks: .xlsx through libzip, .xls through FreeXL.
  libzip-dev libfreexl-dev
  # The fuzz step of test.sh: clang with libFuzzer and the sanitizer runtimes.
  clang libclang-rt-14-dev
  # Voting from web browsers: the host's HTTP and WebSocket servers and its join code;
  # the tests decode the code with zbarimg and drive Debian's Chromium through Selenium.
  qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
  zbar-tools chromium chromium-driver python3-selenium
  # Qt's platform plugin for Wayland sessions, which the package depends on, and weston,
  # whose headless compositor shows the programs' windows on Wayland.
  qt6-wayland weston
  # The Debian package and its checks: CPack's dependency scan, lintian, the desktop
  # entry and MIME tools (gio answers xdg-mime as on a GNOME desktop), and strace, which
  # shows the installed programs opening their files.
  dpkg-dev file lintian desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin strace
  # The Qt-free core built for Windows with mingw-w64 and tested under Wine.
  g++-mingw-w64-x86-64-posix wine wine64
  # The stage tests connect and remove screens at run time through the offscreen
  # platform's own interface, whose header is Qt's private one.
  qt6-base-private-dev
)

# "./scripts/install-deps.sh assets" also brings the tools that remake the built-in media;
# the media themselves are committed, so no build needs them.
if [ "${1:-}" = "assets" ]; then
  packages+=(ffmpeg imagemagick sox)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install running at the same time holds dpkg's lock: wait for it instead of failing.
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
