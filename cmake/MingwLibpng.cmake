# Windows builds: libpng cross-built from Debian's source package into the build folder (once; a
# later configure finds it there), zlib from Debian's MinGW package. Both are linked statically;
# -lz alone would pick zlib's DLL import library. Another Windows build may share one copy.
set(GLIMMERFALL_MINGW_LIBPNG_PREFIX ${CMAKE_BINARY_DIR}/libpng-mingw CACHE PATH
  "Where the cross-built libpng lies (built there when missing)")
set(mingw_libpng_prefix ${GLIMMERFALL_MINGW_LIBPNG_PREFIX})
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-libpng-mingw.sh ${mingw_libpng_prefix}
          ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
  RESULT_VARIABLE libpng_result)
if(NOT libpng_result EQUAL 0)
  message(FATAL_ERROR "Cross-building libpng from Debian's source package failed")
endif()
set(ZLIB_INCLUDE_DIR /usr/x86_64-w64-mingw32/include CACHE PATH "" FORCE)
set(ZLIB_LIBRARY /usr/x86_64-w64-mingw32/lib/libz.a CACHE FILEPATH "" FORCE)
set(PNG_PNG_INCLUDE_DIR ${mingw_libpng_prefix}/include CACHE PATH "" FORCE)
set(PNG_LIBRARY ${mingw_libpng_prefix}/lib/libpng.a CACHE FILEPATH "" FORCE)
