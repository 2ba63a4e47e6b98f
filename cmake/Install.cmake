# What `cmake --install` puts in place, and the icons it needs, drawn at build
# time by our own tool.
include(GNUInstallDirs)

# The one name of the program on the desktop: desktop entry, AppStream file,
# icons and package alike.
set(ZQ_APP_ID cat.zeltoraquimbavest.zeltoraquimbavest)

add_executable(zq_icons tools/icons/MakeIcons.cpp tools/icons/IconArt.cpp tools/icons/IconFiles.cpp)
target_include_directories(zq_icons PRIVATE tools src)
target_link_libraries(zq_icons PRIVATE PNG::PNG)

set(ZQ_ICON_DIR ${CMAKE_BINARY_DIR}/generated/icons)
set(ZQ_ICON_SIZES 16 32 48 64 128 256)
set(ZQ_ICON_FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}.svg)
foreach(size ${ZQ_ICON_SIZES})
    list(APPEND ZQ_ICON_FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${ZQ_ICON_FILES}
    COMMAND zq_icons ${ZQ_ICON_DIR} ${ZQ_APP_ID} ${ZQ_ICON_SIZES}
    DEPENDS zq_icons
    COMMENT "Drawing the program's icons")
add_custom_target(zq_icon_files ALL DEPENDS ${ZQ_ICON_FILES})
