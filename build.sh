#!/usr/bin/env bash
# Sets up what Telvoria needs on Debian 12, builds it, and runs the program or its tests.
#   ./build.sh run        build and start the program
#   ./build.sh test       build and run every test
#   ./build.sh test-asan  the tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   ./build.sh test-tsan  the tests with ThreadSanitizer, built with clang
#   ./build.sh bench      an optimised build of the benchmarks, then run them
#   ./build.sh package    an optimised build of the program, packaged as a Debian package (.deb)
#   ./build.sh screenshots  the windows rendered off-screen into docs/screenshots/
#   ./build.sh windows    the Windows build, cross-compiled with mingw-w64 into build-windows/
#   ./build.sh test-windows  the Windows build's tests, run under Wine
#   ./build.sh windows-screenshots  the Windows build's window under Wine, pictured into
#                        docs/screenshots/windows/
#   ./build.sh windows-startup  the Windows window's start-up under Wine against a bare window
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          xvfb xdotool x11-utils openbox python3 dpkg-dev appstream desktop-file-utils help2man lintian man-db
          dbus-daemon at-spi2-core python3-pyatspi tzdata
          orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libasound2)

# What the Windows build needs besides: the mingw-w64 cross compiler with POSIX threads (and the
# build machine's own, for the tool that writes the dialogs' resource script), Wine to run its
# tests, wixl for the installer, zip, GoogleTest's sources to build it with, and xwd (x11-apps)
# for its screenshots.
WINDOWS_PACKAGES=(cmake ninja-build python3 g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  wine wine64 wixl msitools zip googletest xvfb xdotool x11-utils x11-apps)

# install_missing [PACKAGE...]: PACKAGES when none are named.
install_missing() {
    local missing=()
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# build FOLDER [CMAKE OPTIONS...]
build() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
    cmake --build "$folder" -j "$(nproc)"
}

run_tests() {
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
}

mode=${1:-}
case "$mode" in
run)
    install_missing
    build build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        echo "Telvoria is built (build/telvoria) but there is no display to show it on:" >&2
        echo "run this from a desktop session, where DISPLAY or WAYLAND_DISPLAY is set." >&2
        exit 1
    fi
    exec build/telvoria
    ;;
test)
    install_missing
    build build
    run_tests build
    ;;
test-asan)
    install_missing
    build build-asan -DTELVORIA_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug \
        -DTELVORIA_BENCHMARKS=OFF
    UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan
    ;;
test-tsan)
    install_missing
    # clang here, g++ elsewhere: the code keeps building with both.
    build build-tsan -DTELVORIA_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTELVORIA_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER=clang++
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_tests build-tsan
    ;;
bench)
    install_missing
    build build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    for program in build-release/bench/*_bench; do
        "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    done
    ;;
package)
    install_missing
    # Debian's hardening: fortified functions, stack protector, read-only relocations, bound
    # at load time.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    build build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTELVORIA_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    rm -f build-package/telvoria_*.deb
    (cd build-package && cpack -G DEB >/dev/null)
    ls "$PWD"/build-package/telvoria_*.deb
    ;;
screenshots)
    install_missing
    build build
    cmake --build build --target telvoria_screenshots
    build/telvoria_screenshots docs/screenshots
    ;;
windows)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release
    ls "$PWD"/build-windows/*.com "$PWD"/build-windows/*.exe 2>/dev/null
    ;;
test-windows)
    # The Linux build too: the Windows build's answers are held against its answers.
    install_missing
    install_missing "${WINDOWS_PACKAGES[@]}"
    build build
    build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release
    # One fresh Windows installation under Wine for the whole run.
    tests/win32/wine_session.sh ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
    ;;
windows-screenshots)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release
    tests/win32/wine_session.sh tools/windows_screenshots.sh build-windows/Telvoria.exe \
        docs/screenshots/windows
    ;;
windows-startup)
    install_missing "${WINDOWS_PACKAGES[@]}"
    build build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
        -DCMAKE_BUILD_TYPE=Release
    tests/win32/wine_session.sh bench/win32/startup_under_wine.sh \
        build-windows/bench/win32/telvoria_shown.exe build-windows/bench/win32/bare_window.exe
    ;;
*)
    # The comment at the top, up to the first line of code.
    sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
    exit 2
    ;;
esac
