# Installation of the desktop program and its Debian package (`make package`, or `cpack -G DEB`
# in the build folder). The package installs under /usr: the executable, the desktop entry and
# the icons in the hicolor theme; the web files are inside the executable.
if(NOT VURNA_DESKTOP)
    return()
endif()

include(GNUInstallDirs)

# The desktop entry and the icons are named after the application identifier, which is also the
# window's class, so the desktop matches the running window to its entry.
set(vurna_app_id com.vurna.medico)

install(TARGETS vurna RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/config/${vurna_app_id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# icons/WxH.png is W×H pixels and icons/WxH@2x.png twice that; each goes to the theme folder of
# its real size.
file(GLOB vurna_icons ${PROJECT_SOURCE_DIR}/icons/*.png)
foreach(icon IN LISTS vurna_icons)
    get_filename_component(icon_name ${icon} NAME)
    if(NOT icon_name MATCHES "^([0-9]+)x([0-9]+)(@2x)?\\.png$")
        message(FATAL_ERROR "icons/${icon_name}: expected a name like 32x32.png or 128x128@2x.png")
    endif()
    set(scale 1)
    if(CMAKE_MATCH_3)
        set(scale 2)
    endif()
    math(EXPR width "${CMAKE_MATCH_1} * ${scale}")
    math(EXPR height "${CMAKE_MATCH_2} * ${scale}")
    install(FILES ${icon}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${height}/apps
        RENAME ${vurna_app_id}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vurna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vurna — Sistema médico para consultorios individuales")
set(CPACK_PACKAGE_CONTACT "Vurna <soporte@vurna.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps debugging information; the installed program does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps derives the run-time dependencies (WebKitGTK, GTK, SQLite, Brotli ...) from the
# libraries the executable links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printed sheets name Times New Roman and Arial; Liberation Serif and Sans have their metrics,
# so the doctor's paper is laid out as it was designed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)

include(CPack)
