# Builds the project through its CMake presets, after the libraries that Debian has no Windows build of.

declare -A compiler_package=([x64]=g++-mingw-w64-x86-64-posix [x86]=g++-mingw-w64-i686-posix)

fetch_libjpeg() {
    download "$1" deb-src bookworm source --download-only libjpeg-turbo
    tar -xf "$1"/libjpeg-turbo_*.orig.tar.* -C "$1" --strip-components=1
}

# build_library ARCH PREFIX SOURCE CMAKE-ARGUMENT...
build_library() {
    local arch=$1 prefix=$2 source=$3
    quietly cmake -S "$source" -B "$prefix/work" -G Ninja --toolchain "$root/cmake/$arch.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR:PATH=lib "${@:4}"
    quietly cmake --build "$prefix/work" --target install
    rm -rf "$prefix/work"
}

build_libjpeg() {
    build_library "$1" "$2" "$cache/libjpeg-source" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS=-ffunction-sections -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF
}

build_googletest() {
    build_library "$1" "$2" /usr/src/googletest -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS=-O1
}

# Where ccache is installed, checkouts share their objects, those made with a precompiled header too.
use_ccache() {
    command -v ccache >/dev/null || return 0
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$root CCACHE_DEPEND=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
}

# build ARCH test|release [TARGET]
build() {
    local arch=$1 kind=$2 target=${3:-all} cores=$(nproc) folder=$root/build/$1/$2 progress=()
    need_packages "${compiler_package[$arch]}" cmake ninja-build googletest nlohmann-json3-dev libgcrypt-mingw-w64-dev
    cached libjpeg-source "downloading libjpeg-turbo" fetch_libjpeg
    cached "libjpeg-$arch" "building libjpeg-turbo for $arch" build_libjpeg "$arch"
    [[ $kind != test ]] || cached "googletest-$arch" "building GoogleTest for $arch" build_googletest "$arch"
    use_ccache
    say "building $arch ($kind)"
    [[ -f $folder/build.ninja ]] || quietly cmake -S "$root" --preset "$arch-$kind" \
        -DCMAKE_PREFIX_PATH="$cache/libjpeg-$arch;$cache/googletest-$arch"
    # Ninja refuses a target that it only learns of by looking at the folders again, so that comes first.
    quietly ninja -C "$folder" build.ninja
    [[ -t 1 ]] || progress=(--quiet)
    ninja -C "$folder" "${progress[@]}" -k 0 -j "$cores" -l $((cores * 2)) "$target" || die "the $arch build failed"
}

# stage ARCH: makes the application folder build/ARCH/stage.
stage() {
    build "$1" release
    rm -rf "$root/build/$1/stage"
    cp -R "$root/build/$1/release/bin" "$root/build/$1/stage"
}
