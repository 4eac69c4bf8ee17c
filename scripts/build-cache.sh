# Sourced by the build scripts: where ccache is installed, every build directory they configure
# compiles through it. The cache ignores the checkout's folder, so a fresh clone elsewhere reuses
# what an earlier build of the same sources compiled.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi
