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
# The web app's too: the sizes its manifest names, and the icon a platform
# cuts to its own shape.
set(ZQ_WEB_ICON_SIZES 192 512)
set(ZQ_ICON_FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}.svg ${ZQ_ICON_DIR}/${ZQ_APP_ID}-maskable-512.png)
foreach(size ${ZQ_ICON_SIZES} ${ZQ_WEB_ICON_SIZES})
    list(APPEND ZQ_ICON_FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}-${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${ZQ_ICON_FILES}
    COMMAND zq_icons ${ZQ_ICON_DIR} ${ZQ_APP_ID} ${ZQ_ICON_SIZES} ${ZQ_WEB_ICON_SIZES} maskable-512
    DEPENDS zq_icons
    COMMENT "Drawing the program's icons")
add_custom_target(zq_icon_files ALL DEPENDS ${ZQ_ICON_FILES})

# The day this version was released: the AppStream release, the man page's
# date and the package's changelog entry.
set(ZQ_RELEASE_DATE 2026-12-23)

set(ZQ_DATA_DIR ${CMAKE_BINARY_DIR}/generated/data)
configure_file(data/app.desktop.in ${ZQ_DATA_DIR}/${ZQ_APP_ID}.desktop @ONLY)
configure_file(data/app.metainfo.xml.in ${ZQ_DATA_DIR}/${ZQ_APP_ID}.metainfo.xml @ONLY)
configure_file(data/zeltoraquimbavest.1.in ${ZQ_DATA_DIR}/zeltoraquimbavest.1 @ONLY)
configure_file(data/zeltoraquimbavest.es.1.in ${ZQ_DATA_DIR}/es/zeltoraquimbavest.1 @ONLY)
# What scripts/package.sh needs to know of this build.
configure_file(cmake/package.env.in ${CMAKE_BINARY_DIR}/package.env @ONLY)

install(TARGETS zeltoraquimbavest RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZQ_DATA_DIR}/${ZQ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZQ_DATA_DIR}/${ZQ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The English page is the one man shows where no page of the reader's language
# is; the Spanish one goes where man looks for es, es_ES and the like.
install(FILES ${ZQ_DATA_DIR}/zeltoraquimbavest.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZQ_DATA_DIR}/es/zeltoraquimbavest.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man1)
foreach(size ${ZQ_ICON_SIZES})
    install(FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZQ_APP_ID}.png)
endforeach()
install(FILES ${ZQ_ICON_DIR}/${ZQ_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
