# Shared by scripts/run and scripts/test: installs what a fresh Debian machine lacks and builds.
set -euo pipefail

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_JOBS="${VELMORA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

VELMORA_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev libgl-dev
    # TIFF pictures of the sample for the analysis-areas window; libtiff, which Qt's TIFF reader
    # loads, is called for its scan limit and its messages.
    qt6-image-formats-plugins libtiff-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # libjpeg, which Qt's JPEG reader decodes with: the JPEG header walk is tested against it.
    libjpeg62-turbo-dev
    # libpng, which Qt's PNG reader decodes with: the reading of a PNG's transparent colour is
    # tested against it.
    libpng-dev
    xvfb xauth fonts-dejavu-core
    clang libclang-rt-dev
)

velmora_install_missing() {
    local missing=()
    for package in "${VELMORA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# True when clang++ can build a libFuzzer program (the compiler and its fuzzer runtime).
velmora_can_fuzz() {
    command -v clang++ >/dev/null 2>&1 || return 1
    printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
        clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1
}

# velmora_build <build-dir> [cmake options...]
velmora_build() {
    local dir="$1"
    shift
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$VELMORA_ROOT/$dir" -j "$VELMORA_JOBS"
}
