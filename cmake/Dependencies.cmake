# Third-party libraries from Debian's packages, and the folder each one is linked into.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# stb: the image loader and DXT compressor of the device layer; its image writer saves read-back
# frames as PNG (the frame demonstration, the pictures of failed pixel tests).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian's TinyXML header defines TIXML_USE_STL itself, matching its library.
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
# Lua 5.1 compiled as C++, so that errors raised inside natives unwind C++ frames. The package's
# static archive is linked: every call between script and engine then goes straight to Lua's
# code instead of through the shared library's call table. The archive's code is not
# position-independent, so shared engine libraries link the package's shared library instead.
# Its private libraries are as the package's pkg-config file lists them.
pkg_check_modules(LUA REQUIRED lua5.1-c++)
if(SKIDRAIL_SHARED_LIBRARIES)
  set(lua_file liblua5.1-c++.so)
else()
  set(lua_file liblua5.1-c++.a)
endif()
find_library(LUA_FILE NAMES ${lua_file} HINTS ${LUA_LIBRARY_DIRS} REQUIRED NO_CACHE)
add_library(Lua::Lua UNKNOWN IMPORTED)
set_target_properties(Lua::Lua PROPERTIES IMPORTED_LOCATION ${LUA_FILE}
  INTERFACE_INCLUDE_DIRECTORIES "${LUA_INCLUDE_DIRS}" INTERFACE_LINK_LIBRARIES "m;${CMAKE_DL_LIBS}")
# Sound output mixes with OpenAL Soft and decodes with libsndfile.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# The demo music's Ogg pages get a fixed stream serial through libogg (tools/soundgen).
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
# Glyphs of the interface's fonts: FreeType rasterises, fontconfig finds the font files.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Video files: FFmpeg demuxes (libavformat), decodes (libavcodec) and converts the pictures to
# 32-bit colour (libswscale); tools/mkvideo encodes the demo clips with it.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
# The mesh helpers' vertex-cache reordering and strips.
find_package(meshoptimizer REQUIRED)

function(platform_dependencies)
  target_link_libraries(platform PUBLIC Threads::Threads PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY
    PkgConfig::STB PkgConfig::OPENAL PkgConfig::SNDFILE PkgConfig::FREETYPE PkgConfig::FONTCONFIG
    PkgConfig::FFMPEG meshoptimizer::meshoptimizer)
endfunction()

function(Core_dependencies)
  target_link_libraries(Core PUBLIC ZLIB::ZLIB Lua::Lua PRIVATE PkgConfig::TINYXML)
  # A new argument stack clears its 33 slots (about 800 bytes): GCC's generic x86 tuning does that
  # with "rep stos", several times slower at this size than libc's memset.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    set_source_files_properties(${PROJECT_SOURCE_DIR}/Core/script/sArgStack.cpp
      PROPERTIES COMPILE_OPTIONS "-mmemset-strategy=libcall:-1:noalign")
  endif()
endfunction()

# Tests of the platform layer and of the input device drive SDL directly (virtual joysticks,
# SDL's own event records); the sound tests write their tones with libsndfile.
function(platform_tests_dependencies)
  target_link_libraries(platform_tests PRIVATE PkgConfig::SDL2 PkgConfig::SNDFILE)
endfunction()

function(sound_tests_dependencies)
  target_link_libraries(sound_tests PRIVATE PkgConfig::SNDFILE)
endfunction()

function(input_di8_tests_dependencies)
  target_link_libraries(input_di8_tests PRIVATE PkgConfig::SDL2)
endfunction()

# ODE from Debian (double precision); only Physics/ calls its world and body API.
pkg_check_modules(ODE REQUIRED IMPORTED_TARGET ode)
function(Physics_dependencies)
  target_link_libraries(Physics PUBLIC PkgConfig::ODE)
endfunction()
