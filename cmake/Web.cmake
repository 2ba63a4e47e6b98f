# The browser build: the program logic compiled to WebAssembly, with the web
# front end, into a folder of static files (index.html, .js, .wasm).
#
# Included by CMakeLists.txt when configuring with emcmake; the text font, the
# icons and the page's first picture come from a native build
# (ZQ_FONT_CPP_PREBUILT, ZQ_ICONS_DIR, ZQ_NATIVE_PROGRAM).

if(NOT ZQ_FONT_CPP_PREBUILT)
    message(FATAL_ERROR "The browser build needs -DZQ_FONT_CPP_PREBUILT=<native build>/generated/TextFontData.cpp")
endif()

# Two builds of the program. Where the browser keeps a stack of WebAssembly
# while it waits (its promise integration), the program runs as it is, with
# WebAssembly's own exceptions: the site's main build, the smaller and faster.
# For the other browsers asyncify rewrites the program to unwind its stack at
# each wait and wind it back after, which it cannot do through WebAssembly's
# exceptions: that build throws them through JavaScript. Every file of a
# build must take one way. F9 and F10 leave by exceptions, also while the
# program sleeps in a wait that yields to the browser.
get_target_property(ZQ_CORE_SOURCES zeltora_core SOURCES)
# The program is built for size but for its loops over every pixel of the
# picture (drawing, rendering, putting together and scaling it, and the page's
# front end, which fills its buffers), built for speed: a whole sharp picture
# built for size takes three times as long.
set(ZQ_PIXEL_LOOPS src/platform/Display.cpp src/platform/DisplayOverlay.cpp
    src/platform/FrameScaler.cpp src/platform/GraphicsScreen.cpp src/platform/ScreenImage.cpp
    src/platform/TextScreen.cpp src/platform/web/WebFrontEnd.cpp src/platform/web/WebScreen.cpp)
foreach(source ${ZQ_CORE_SOURCES} src/platform/web/WebKeyMap.cpp src/app/WebLanguage.cpp
        src/app/WebMain.cpp)
    if(NOT source IN_LIST ZQ_PIXEL_LOOPS)
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -Oz)
    endif()
endforeach()
add_library(zeltora_core_asyncify STATIC ${ZQ_CORE_SOURCES})
target_include_directories(zeltora_core_asyncify PUBLIC src)
# The texts' tables throw and catch nothing: one build of them serves both.
target_link_libraries(zeltora_core_asyncify PUBLIC zeltora_texts)
target_compile_options(zeltora_texts PRIVATE -Oz -flto)
target_compile_options(zeltora_report_texts PRIVATE -Oz -flto)
# Every browser with the promise integration fills and copies memory in one
# instruction (bulk memory): the picture's buffers are megabytes.
target_compile_options(zeltora_core PUBLIC -fwasm-exceptions -mbulk-memory)
target_compile_options(zeltora_core_asyncify PUBLIC -fexceptions)
# Optimised as one at the link (link-time optimisation): what no screen calls
# goes, and what one calls once is put in place; a tenth of the program.
foreach(core zeltora_core zeltora_core_asyncify)
    target_compile_options(${core} PUBLIC -flto)
endforeach()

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
    foreach(core zeltora_core zeltora_core_asyncify)
        target_include_directories(${core} SYSTEM BEFORE PUBLIC
            ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
    endforeach()
endif()

# The log's lines never see an exception pass (F9 and F10 leave from the
# Machine's polls, not from them): built without, and for size.
set_source_files_properties(src/app/LogLines.cpp src/app/MemoryLog.cpp src/app/PupilName.cpp
    src/app/WebLog.cpp PROPERTIES COMPILE_OPTIONS "-fno-exceptions;-Os")

set(ZQ_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the static site")
set(ZQ_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/zeltora_web.js)
# What never waits, whatever calls it cannot follow: the C and C++ libraries,
# and the platform's drawing (the screens, the picture, its scaling), which
# waits for nothing and knows no Machine. Asyncify leaves it as it is, rather
# than instrumenting it to unwind and rewind the program's stack as it must
# every routine the program's waits may pass through: a fifth of the program's
# size, and the loops over every pixel run at full speed.
set(ZQ_NEVER_WAITING ${CMAKE_SOURCE_DIR}/src/platform/web/never-waiting.txt)

# The browser front end; the page's main and its log live in app/, beside the
# window's main and the log file.
set(ZQ_WEB_SOURCES
    src/platform/web/WebFrontEnd.cpp
    src/platform/web/WebKeyMap.cpp
    src/platform/web/WebScreen.cpp
    src/app/WebExampleSet.cpp
    src/app/WebLanguage.cpp
    src/app/WebLog.cpp
    src/app/WebMain.cpp)
# -O3 at the link: the optimiser's last passes and the smaller JavaScript.
set(ZQ_WEB_LINK_OPTIONS
    -O3
    -flto
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sINITIAL_MEMORY=16777216
    -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc
    # Emscripten's JavaScript without what the page never asks of it: only
    # the Module settings page.js gives, TextDecoder taken as there, no eval.
    "-sINCOMING_MODULE_JS_API=['instantiateWasm','printErr']"
    -sTEXTDECODER=2
    -sDYNAMIC_EXECUTION=0
    --js-library ${ZQ_WEB_LIBRARY})
function(zq_web_program target core output)
    add_executable(${target} ${ZQ_WEB_SOURCES})
    target_link_libraries(${target} PRIVATE ${core})
    target_compile_definitions(${target} PRIVATE ZQ_VERSION="${PROJECT_VERSION}")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output}
        SUFFIX .js
        RUNTIME_OUTPUT_DIRECTORY ${ZQ_SITE_DIR}
        LINK_DEPENDS "${ZQ_WEB_LIBRARY};${ZQ_NEVER_WAITING}")
    target_link_options(${target} PRIVATE ${ZQ_WEB_LINK_OPTIONS} ${ARGN})
endfunction()
# The imports and exports keep their names: the page's script gives the sleep
# to WebAssembly as an import that suspends, and main as an export that does.
zq_web_program(zeltoraquimbavest_web zeltora_core zeltoraquimbavest
    -fwasm-exceptions
    -mbulk-memory
    -sDECLARE_ASM_MODULE_EXPORTS=0)
zq_web_program(zeltoraquimbavest_web_asyncify zeltora_core_asyncify zeltoraquimbavest-asyncify
    -fexceptions
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['zq_web_sleep']"
    -sASYNCIFY_REMOVE=@${ZQ_NEVER_WAITING}
    # The body of main, which waits, is named like the C library's internals
    # that the list leaves out (__*): it is rewritten all the same.
    "-sASYNCIFY_ADD=['__original_main']")

# The teacher's report for the page: a program of its own, which the page
# loads only when asked for a report, so that the pupil's program does not
# carry it (it would add some 60 KB, compressed, to it). It never sleeps and
# never catches an exception, so it is built without either, and for size.
target_compile_options(zeltora_report PRIVATE -Os)
add_executable(zeltoraquimbavest_report_web src/app/WebReport.cpp src/app/ExampleSetCheck.cpp
    src/app/JsonNumber.cpp)
target_link_libraries(zeltoraquimbavest_report_web PRIVATE zeltora_report zeltora_core
    nlohmann_json::nlohmann_json)
target_compile_options(zeltoraquimbavest_report_web PRIVATE -Os)
set_target_properties(zeltoraquimbavest_report_web PROPERTIES
    OUTPUT_NAME zeltoraquimbavest-informe
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${ZQ_SITE_DIR})
target_link_options(zeltoraquimbavest_report_web PRIVATE
    -Os
    -sMODULARIZE=1
    -sEXPORT_NAME=zqReportModule
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc
    "-sEXPORTED_FUNCTIONS=['_zq_class_new','_zq_class_add','_zq_class_events','_zq_class_output','_zq_class_free','_zq_set_check','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['stringToUTF8','lengthBytesUTF8','HEAPU8','HEAP32']")

# The site around the program: the page, the web app's manifest and icons (from
# a native build, like the font), and the worker that keeps them for use
# offline, written with a hash of them all; then the same page as one file with
# everything inside.
set(ZQ_ICONS_DIR "" CACHE PATH "The icons a native build drew (its generated/icons)")
# The icons are named after the desktop's id there (ID.svg, ID-SIZE.png); the
# site's own names need no id.
file(GLOB ZQ_ICON_SVG ${ZQ_ICONS_DIR}/*.svg)
list(LENGTH ZQ_ICON_SVG ZQ_ICON_SVG_COUNT)
if(NOT ZQ_ICONS_DIR OR NOT ZQ_ICON_SVG_COUNT EQUAL 1)
    message(FATAL_ERROR "The browser build needs -DZQ_ICONS_DIR=<native build>/generated/icons, "
                        "with one SVG icon (\"${ZQ_ICONS_DIR}\" has ${ZQ_ICON_SVG_COUNT})")
endif()
get_filename_component(ZQ_ICON_ID ${ZQ_ICON_SVG} NAME_WLE)
set(ZQ_SITE_SOURCES)
foreach(page register-sw.js manifest.webmanifest informe.css informe.js files.js plataforma.js
        classe.css classe.js conjunt.js zip-writer.js teacher-words.js)
    list(APPEND ZQ_SITE_SOURCES "${CMAKE_SOURCE_DIR}/web/${page}=${page}")
endforeach()
# The page's and the program's words in the other languages, fetched only
# when chosen: the program carries Catalan's alone.
foreach(code es en)
    list(APPEND ZQ_SITE_SOURCES "${ZQ_TEXTS_DIR}/texts-${code}.json=texts-${code}.json"
        "${ZQ_TEXTS_DIR}/texts-program-${code}.bin=texts-program-${code}.bin")
endforeach()
list(APPEND ZQ_SITE_SOURCES "${ZQ_ICON_SVG}=icons/zeltoraquimbavest.svg")
foreach(size 16 32 48 64 128 192 256 512 maskable-512)
    set(icon ${ZQ_ICONS_DIR}/${ZQ_ICON_ID}-${size}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "No ${size} icon in ${ZQ_ICONS_DIR}")
    endif()
    list(APPEND ZQ_SITE_SOURCES "${icon}=icons/zeltoraquimbavest-${size}.png")
endforeach()
find_program(ZQ_NODE NAMES node nodejs REQUIRED)

# The page's first picture, drawn by the program itself (its native build,
# headless), shown until the program in the page draws its own.
if(NOT ZQ_NATIVE_PROGRAM OR NOT EXISTS ${ZQ_NATIVE_PROGRAM})
    message(FATAL_ERROR "The browser build needs -DZQ_NATIVE_PROGRAM=<native build>/zeltoraquimbavest "
                        "(\"${ZQ_NATIVE_PROGRAM}\" is not there)")
endif()
set(ZQ_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_custom_command(OUTPUT ${ZQ_PAGE_DIR}/first-picture-data.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_PAGE_DIR}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/first-picture.js ${ZQ_NATIVE_PROGRAM}
            ${ZQ_PAGE_DIR}/first-picture-data.js
    DEPENDS ${ZQ_NATIVE_PROGRAM} ${CMAKE_SOURCE_DIR}/tools/web/first-picture.js
            ${CMAKE_SOURCE_DIR}/tools/web/page-files.js ${CMAKE_SOURCE_DIR}/tests/web/png.js
    COMMENT "Drawing the page's first picture")

# The page's Catalan words, which the page carries inside it.
add_custom_command(OUTPUT ${ZQ_PAGE_DIR}/texts-ca.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_PAGE_DIR}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/page-texts.js ${ZQ_TEXTS_DIR}/texts-ca.json
            ${ZQ_PAGE_DIR}/texts-ca.js
    DEPENDS ${ZQ_TEXTS_DIR}/texts-ca.json ${CMAKE_SOURCE_DIR}/tools/web/page-texts.js
            ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
    COMMENT "Writing the page's Catalan words")

# The page with its style and scripts inside, in one request, made from its
# sources with the first picture beside them; the scripts it runs once that
# picture is on screen, one file beside it.
set(ZQ_PAGE_SOURCES index.html page.css first-picture.js late-scripts.js texts.js keys.js conjunt.js page.js files.js
    registre.js)
list(TRANSFORM ZQ_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/web/)
set(ZQ_JS_MINIFIER ${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js)
# The report opened from the page keeps the page's content security policy,
# which names the report's style sheet by its hash.
set(ZQ_REPORT_STYLE_SOURCE ${CMAKE_SOURCE_DIR}/src/report/ReportStyle.cpp)
add_custom_command(OUTPUT ${ZQ_SITE_DIR}/index.html ${ZQ_SITE_DIR}/page-late.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_SITE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZQ_PAGE_SOURCES} ${ZQ_PAGE_DIR}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/site-page.js ${ZQ_PAGE_DIR}
            ${ZQ_JS_MINIFIER} ${ZQ_REPORT_STYLE_SOURCE} ${ZQ_SITE_DIR}/index.html
    DEPENDS ${ZQ_PAGE_SOURCES} ${ZQ_PAGE_DIR}/first-picture-data.js ${ZQ_PAGE_DIR}/texts-ca.js
            ${ZQ_REPORT_STYLE_SOURCE}
            ${CMAKE_SOURCE_DIR}/tools/web/site-page.js ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
    COMMENT "Writing the site's page")

# The teacher's pages, the report's and the lesson's, each with its policy and
# the teachers' words of every language inside it.
foreach(teacher_page informe classe)
    file(GLOB teacher_page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/${teacher_page}.*)
    add_custom_command(OUTPUT ${ZQ_SITE_DIR}/${teacher_page}.html
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_SITE_DIR}
        COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/teacher-page.js
                ${CMAKE_SOURCE_DIR}/web/${teacher_page}.html ${ZQ_REPORT_STYLE_SOURCE}
                ${ZQ_SITE_DIR}/${teacher_page}.html ${ZQ_TEXTS_DIR}
        DEPENDS ${teacher_page_sources} ${CMAKE_SOURCE_DIR}/web/teacher-words.js
                ${CMAKE_SOURCE_DIR}/web/files.js ${CMAKE_SOURCE_DIR}/web/zip-writer.js
                ${CMAKE_SOURCE_DIR}/web/conjunt.js
                ${ZQ_REPORT_STYLE_SOURCE}
                ${ZQ_TEXTS_DIR}/texts-ca.json ${ZQ_TEXTS_DIR}/texts-es.json ${ZQ_TEXTS_DIR}/texts-en.json
                ${CMAKE_SOURCE_DIR}/tools/web/teacher-page.js ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
        COMMENT "Writing the teacher's page ${teacher_page}.html")
endforeach()

set(ZQ_SITE_FILES index.html page-late.js informe.html classe.html zeltoraquimbavest.js zeltoraquimbavest.wasm
    zeltoraquimbavest-asyncify.js zeltoraquimbavest-asyncify.wasm
    zeltoraquimbavest-informe.js zeltoraquimbavest-informe.wasm)
set(ZQ_SITE_COPIES)
foreach(pair ${ZQ_SITE_SOURCES})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 from)
    list(GET pair 1 name)
    add_custom_command(OUTPUT ${ZQ_SITE_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_SITE_DIR}/icons
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${ZQ_SITE_DIR}/${name}
        DEPENDS ${from})
    list(APPEND ZQ_SITE_FILES ${name})
    list(APPEND ZQ_SITE_COPIES ${ZQ_SITE_DIR}/${name})
endforeach()
list(APPEND ZQ_SITE_COPIES ${ZQ_SITE_DIR}/index.html ${ZQ_SITE_DIR}/page-late.js ${ZQ_SITE_DIR}/informe.html
    ${ZQ_SITE_DIR}/classe.html)

set(ZQ_PROGRAM_FILE $<TARGET_FILE:zeltoraquimbavest_web>
    $<TARGET_FILE:zeltoraquimbavest_web_asyncify> $<TARGET_FILE:zeltoraquimbavest_report_web>)
add_custom_command(OUTPUT ${ZQ_SITE_DIR}/sw.js
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/site-worker.js
            ${CMAKE_SOURCE_DIR}/web/sw.js ${ZQ_SITE_DIR} ${ZQ_SITE_FILES}
    DEPENDS zeltoraquimbavest_web zeltoraquimbavest_web_asyncify zeltoraquimbavest_report_web
            ${ZQ_PROGRAM_FILE} ${ZQ_SITE_COPIES}
            ${CMAKE_SOURCE_DIR}/tools/web/site-worker.js ${CMAKE_SOURCE_DIR}/web/sw.js
    COMMENT "Writing the site's offline worker")

set(ZQ_SINGLE_PAGE ${CMAKE_BINARY_DIR}/zeltoraquimbavest.html)
add_custom_command(OUTPUT ${ZQ_SINGLE_PAGE}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${ZQ_SITE_DIR}
            ${ZQ_REPORT_STYLE_SOURCE} ${ZQ_SINGLE_PAGE}
    DEPENDS zeltoraquimbavest_web zeltoraquimbavest_web_asyncify zeltoraquimbavest_report_web
            ${ZQ_PROGRAM_FILE} ${ZQ_SITE_COPIES}
            ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
            ${ZQ_REPORT_STYLE_SOURCE}
    COMMENT "Making the single-file page")

# The teacher's page as one file too, beside the single-file page.
set(ZQ_SINGLE_TEACHER_PAGE ${CMAKE_BINARY_DIR}/zeltoraquimbavest-informe.html)
add_custom_command(OUTPUT ${ZQ_SINGLE_TEACHER_PAGE}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${ZQ_SITE_DIR}
            ${ZQ_REPORT_STYLE_SOURCE} ${ZQ_SINGLE_TEACHER_PAGE} informe.html
    DEPENDS zeltoraquimbavest_report_web ${ZQ_SITE_COPIES}
            ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
            ${ZQ_REPORT_STYLE_SOURCE}
    COMMENT "Making the single-file teacher's page")

# The lesson page as one file, and the single-file page in the site, which
# the served lesson page copies with a set inside (left out of the offline
# worker's files: no pupil needs it).
set(ZQ_SINGLE_LESSON_PAGE ${CMAKE_BINARY_DIR}/zeltoraquimbavest-classe.html)
add_custom_command(OUTPUT ${ZQ_SINGLE_LESSON_PAGE}
    COMMAND ${ZQ_NODE} ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${ZQ_SITE_DIR}
            ${ZQ_REPORT_STYLE_SOURCE} ${ZQ_SINGLE_LESSON_PAGE} classe.html
    DEPENDS zeltoraquimbavest_report_web ${ZQ_SITE_COPIES}
            ${CMAKE_SOURCE_DIR}/tools/web/single-page.js ${CMAKE_SOURCE_DIR}/tools/web/page-files.js
            ${ZQ_REPORT_STYLE_SOURCE}
    COMMENT "Making the single-file lesson page")
add_custom_command(OUTPUT ${ZQ_SITE_DIR}/zeltoraquimbavest.html
    COMMAND ${CMAKE_COMMAND} -E copy ${ZQ_SINGLE_PAGE} ${ZQ_SITE_DIR}/zeltoraquimbavest.html
    DEPENDS ${ZQ_SINGLE_PAGE})
# With the single-file teacher's page and the SCORM package's manifest, for
# the package the lesson page makes.
add_custom_command(OUTPUT ${ZQ_SITE_DIR}/zeltoraquimbavest-informe.html
    COMMAND ${CMAKE_COMMAND} -E copy ${ZQ_SINGLE_TEACHER_PAGE} ${ZQ_SITE_DIR}/zeltoraquimbavest-informe.html
    DEPENDS ${ZQ_SINGLE_TEACHER_PAGE})
set(ZQ_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/scorm/imsmanifest.xml.in ${ZQ_SITE_DIR}/imsmanifest.xml @ONLY)

add_custom_target(zeltoraquimbavest_site ALL
    DEPENDS ${ZQ_SITE_DIR}/sw.js ${ZQ_SINGLE_PAGE} ${ZQ_SINGLE_TEACHER_PAGE} ${ZQ_SINGLE_LESSON_PAGE}
            ${ZQ_SITE_DIR}/zeltoraquimbavest.html ${ZQ_SITE_DIR}/zeltoraquimbavest-informe.html)
