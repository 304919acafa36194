# `cmake --install` and the Debian package. The install folder is build/bin as it stands, whatever it holds;
# around it come what the desktop needs to find the suite.

include(GNUInstallDirs)

set(TESSALY_INSTALLED_FOLDER lib/tessaly-studio) # not the libraries' folder of the architecture
set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(_icons ${PROJECT_SOURCE_DIR}/resources/art/icons)
set(_staged ${PROJECT_BINARY_DIR}/installed)

install(DIRECTORY ${TESSALY_INSTALL_FOLDER}/ DESTINATION ${TESSALY_INSTALLED_FOLDER} USE_SOURCE_PERMISSIONS)

# What the build copied, install(TARGETS) would have stripped.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESSALY_INSTALLED_FOLDER}/*\")
        foreach(file IN LISTS installed)
            file(READ \${file} magic LIMIT 4 HEX)
            if(magic STREQUAL \"7f454c46\")
                execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${file} COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()
    endif()")

# The programs find the install folder from their own file, through any link. Links are relative, so that the
# package may choose its own prefix.
file(MAKE_DIRECTORY ${_staged})
file(RELATIVE_PATH target ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${TESSALY_INSTALLED_FOLDER})
foreach(program tessaly tessaly-unsetup)
    file(CREATE_LINK ${target}/${program} ${_staged}/${program} SYMBOLIC)
    install(FILES ${_staged}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Desktop entries name the programs by their full paths, which are known only when installing: a package has
# a prefix of its own.
file(GLOB entries CONFIGURE_DEPENDS ${_desktop}/*.desktop.in)
foreach(entry IN LISTS entries)
    cmake_path(GET entry STEM LAST_ONLY name)
    install(CODE "
        set(folder \"\${CMAKE_INSTALL_PREFIX}/${TESSALY_INSTALLED_FOLDER}\")
        configure_file(${entry} ${_staged}/${name} @ONLY)")
    install(FILES ${_staged}/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

install(FILES ${_desktop}/tessaly-studio.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Icons are named as the desktop entries and the types are, as the library and the editor name them when they
# register a type for the user.
set(_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable)
foreach(icon library:Library retouch:Retouch mendery:Mendery screen_saver:ScreenSaver)
    string(REPLACE ":" ";" icon ${icon})
    list(GET icon 0 file)
    list(GET icon 1 name)
    install(FILES ${_icons}/${file}.svg DESTINATION ${_hicolor}/apps RENAME org.velmora.Tessaly.${name}.svg)
endforeach()
install(FILES ${_icons}/archive.svg DESTINATION ${_hicolor}/mimetypes RENAME application-x-tessaly-archive.svg)

# Manual pages are compressed as Debian has them, reproducibly.
file(GLOB pages CONFIGURE_DEPENDS ${_desktop}/man/*.1)
foreach(page IN LISTS pages)
    cmake_path(GET page FILENAME name)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
    execute_process(COMMAND gzip -9 --no-name --stdout ${page} OUTPUT_FILE ${_staged}/${name}.gz
        COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${_staged}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# XScreenSaver runs its screen savers from its own folder, and describes them from its config folder.
install(FILES ${TESSALY_INSTALL_FOLDER}/idleshow.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
file(RELATIVE_PATH target ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver
    ${CMAKE_INSTALL_PREFIX}/${TESSALY_INSTALLED_FOLDER})
file(CREATE_LINK ${target}/idleshow ${_staged}/idleshow SYMBOLIC)
install(FILES ${_staged}/idleshow DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)

# A package leaves this to the triggers of the tools' own packages.
install(CODE "
    set(data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        foreach(tool \"update-mime-database;\${data}/mime\" \"update-desktop-database;-q;\${data}/applications\"
                     \"gtk-update-icon-cache;-q;-t;\${data}/icons/hicolor\")
            list(GET tool 0 name)
            find_program(found \${name})
            if(found)
                execute_process(COMMAND \${tool} OUTPUT_QUIET ERROR_QUIET)
            endif()
            unset(found CACHE)
        endforeach()
    endif()")

# The package: `cpack` in the build folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tessaly-studio)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly-studio)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keeps, shows, edits, prints and shares photographs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
A library of albums for photographs, with a picture editor, a slide show,
a screen saver, printing in many layouts, web albums, and portable players
to give away.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON) # the desktop entries name the final paths
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora <support@velmora.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.example/tessaly/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs run or load by name, beyond the libraries that they link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3, xdg-utils, dbus, default-dbus-session-bus | dbus-session-bus, \
shared-mime-info, desktop-file-utils, hicolor-icon-theme, breeze-icon-theme, fonts-dejavu-core, fonts-liberation")
# The rare formats are read only where ImageMagick takes the suite's own security policy, which earlier updates of
# Debian 12's ImageMagick don't: the package asks for the one that it was built and tested with.
execute_process(COMMAND dpkg-query --show --showformat=\${Version} libmagickcore-6.q16-6-extra
    OUTPUT_VARIABLE _magick RESULT_VARIABLE _unknown ERROR_QUIET)
if(_unknown)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libmagickcore-6.q16-6-extra")
else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libmagickcore-6.q16-6-extra (>= ${_magick})")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, libglib2.0-bin")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
include(CPack)
