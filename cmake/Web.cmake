# The browser build: the program logic compiled to WebAssembly, with the web
# front end, into a folder of static files (index.html, .js, .wasm).
#
# Included by CMakeLists.txt when configuring with emcmake; the text font comes
# from a native build (ZQ_FONT_CPP_PREBUILT).

if(NOT ZQ_FONT_CPP_PREBUILT)
    message(FATAL_ERROR "The browser build needs -DZQ_FONT_CPP_PREBUILT=<native build>/generated/TextFontData.cpp")
endif()

# F9 and F10 leave by exceptions, also while the program sleeps in a wait that
# yields to the browser.
target_compile_options(zeltora_core PUBLIC -fexceptions)

# An older C++ library lacks std::to_chars and std::from_chars for float; the
# program's number conversions use them, so stand in for them there.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <charconv>
int main() {
    char b[32];
    float f = 0;
    std::to_chars(b, b + 32, 1.5f, std::chars_format::scientific, 3);
    return std::from_chars(b, b + 4, f).ptr == b;
}]=] ZQ_HAS_FLOAT_CHARCONV)
if(NOT ZQ_HAS_FLOAT_CHARCONV)
    target_include_directories(zeltora_core SYSTEM BEFORE PUBLIC
        ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
endif()

set(ZQ_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the static site")
set(ZQ_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/zeltora_web.js)

# The browser front end, and the page's main beside the window's.
set(ZQ_WEB_SOURCES
    src/platform/web/WebFrontEnd.cpp
    src/platform/web/WebKeyMap.cpp
    src/platform/web/WebScreen.cpp)
add_executable(zeltoraquimbavest_web ${ZQ_WEB_SOURCES} src/app/WebMain.cpp)
target_link_libraries(zeltoraquimbavest_web PRIVATE zeltora_core)
set_target_properties(zeltoraquimbavest_web PROPERTIES
    OUTPUT_NAME zeltoraquimbavest
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${ZQ_SITE_DIR}
    LINK_DEPENDS ${ZQ_WEB_LIBRARY})
# -O3 at the link: the optimiser's last passes and the smaller JavaScript.
target_link_options(zeltoraquimbavest_web PRIVATE
    -O3
    -fexceptions
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['zq_web_sleep']"
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sINITIAL_MEMORY=16777216
    -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc
    --js-library ${ZQ_WEB_LIBRARY})

# The page itself: copied beside the program.
set(ZQ_PAGE_FILES index.html)
foreach(page ${ZQ_PAGE_FILES})
    add_custom_command(TARGET zeltoraquimbavest_web POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                ${CMAKE_SOURCE_DIR}/web/${page} ${ZQ_SITE_DIR}/${page})
endforeach()
