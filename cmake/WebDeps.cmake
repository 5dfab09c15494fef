# The browser build's libraries under the names the desktop build finds them by. They come from
# HI_WEB_DEPS, the folder scripts/web_deps.sh fills: Bullet, SQLite, SDL2 and SDL2_mixer built
# with emscripten from Debian's sources, and links to the header-only libraries Debian installs.
if(NOT HI_WEB_DEPS OR NOT EXISTS "${HI_WEB_DEPS}/done")
  message(FATAL_ERROR "HI_WEB_DEPS must name the folder scripts/web_deps.sh built (got '${HI_WEB_DEPS}')")
endif()

function(hi_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${HI_WEB_DEPS}/${dir}")
  endforeach()
  set(libs)
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND libs "${HI_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs}"
                                           INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

hi_web_library(SDL2::SDL2 INCLUDES include/SDL2 LIBS SDL2)
hi_web_library(SDL2_mixer::SDL2_mixer INCLUDES include/SDL2 LIBS SDL2_mixer)
hi_web_library(PkgConfig::BULLET INCLUDES include/bullet LIBS BulletDynamics BulletCollision LinearMath)
hi_web_library(PkgConfig::SQLITE3 INCLUDES include LIBS sqlite3)
hi_web_library(PkgConfig::STB INCLUDES headers/stb LIBS stb)
hi_web_library(PkgConfig::EPOXY)  # WebGL2 comes through emscripten's own GLES 3 headers
hi_web_library(nlohmann_json::nlohmann_json INCLUDES headers)
hi_web_library(glm::glm INCLUDES headers)
hi_web_library(spdlog::spdlog INCLUDES headers DEFINES SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)

# C++20 headers emscripten's libc++ lacks under their final names.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

# The game reports parse failures through exceptions inside its readers.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page: the program as harvester.js and .wasm, the assets packed into harvester.data at
# /assets, and the page around them (web/index.html) in one folder.
# The folder packed as /assets (a benchmark packs the game's with a generated island laid over).
set(HI_WEB_ASSETS "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "The folder the browser version packs as its assets")
file(GLOB_RECURSE hi_web_asset_files CONFIGURE_DEPENDS "${HI_WEB_ASSETS}/*")

function(hi_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_hi_web_state']"
    # SDL's browser audio calls these helpers of emscripten's own library (a file, as make
    # would mangle their dollar signs).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
    "SHELL:--preload-file ${HI_WEB_ASSETS}@/assets")
  # A changed asset packs the data again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html" ${hi_web_asset_files})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${site}/index.html")
endfunction()
