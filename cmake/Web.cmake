# The browser build: the libraries tools/web.sh compiled for it under GB_WEB_PREFIX stand in
# for the desktop packages, under the same target names.
if(NOT GB_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DGB_WEB_PREFIX (tools/web.sh sets it)")
endif()
option(GB_WEB_ASSERTIONS "The page checks the runtime's rules as it runs (slower; for finding faults)" OFF)
set(web_include ${GB_WEB_PREFIX}/include)
# The compiler's library keeps coroutines in std::experimental and has no ranges algorithms:
# headers of web/include name them where the code looks.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_SOURCE_DIR}/web/include/gb_ranges.h")
set(web_lib ${GB_WEB_PREFIX}/lib)

function(web_library target)
  cmake_parse_arguments(WL "" "" "INCLUDES;ARCHIVES;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${WL_INCLUDES})
  target_link_libraries(${target} INTERFACE ${WL_ARCHIVES})
  target_compile_definitions(${target} INTERFACE ${WL_DEFINES})
endfunction()

web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 ARCHIVES ${web_lib}/libSDL2.a)
web_library(glm::glm INCLUDES ${web_include})
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
web_library(CLI11::CLI11 INCLUDES ${web_include})
# Debian's spdlog asks for an external fmt; here both are header-only.
web_library(spdlog::spdlog INCLUDES ${web_include} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet ARCHIVES ${web_lib}/libbullet.a)
web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui ARCHIVES ${web_lib}/libimgui.a)
web_library(PkgConfig::STB INCLUDES ${web_include}/stb ARCHIVES ${web_lib}/libstb.a)
# WebGL 2 and OpenAL come with the compiler; the link options below choose them.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
add_library(GLEW::GLEW INTERFACE IMPORTED GLOBAL)
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(RECAST_INCLUDE_DIR ${web_include}/recastnavigation)
set(RECAST_LIBRARY ${web_lib}/librecast.a)
set(DETOUR_LIBRARY "")

# The page: the game's module, its assets and fonts packed at the paths the game reads, and
# the shell that starts it.
function(web_page target)
  set(page ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=0 -lopenal -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1
    -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=['gb_wait_frame']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/library.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  # The fonts the game reads, at the paths it reads them from.
  foreach(font DejaVuSans DejaVuSans-Bold)
    set(file /usr/share/fonts/truetype/dejavu/${font}.ttf)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}@${file}")
  endforeach()
  if(GB_WEB_ASSERTIONS)
    target_link_options(${target} PRIVATE -sASSERTIONS=1 --profiling-funcs)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/library.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/index.html ${page}/start.js ${CMAKE_BINARY_DIR}/)
endfunction()
