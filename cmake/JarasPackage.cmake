# The Debian package: `cpack -G DEB` in a build tree writes jaras_<version>_<arch>.deb with
# everything `cmake --install` puts in place, under /usr.
set(CPACK_PACKAGE_NAME jaras)
set(CPACK_PACKAGE_VENDOR "Jaras")
set(CPACK_PACKAGE_CONTACT "Jaras maintainers <maintainers@users.noreply.c-seed-ee6502c6.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school-bell and prayer-call clock: timetables and programming")
set(CPACK_PACKAGE_DESCRIPTION
    "Jaras keeps the timetables of a programmable school-bell and prayer-call clock and
programs that clock over Wi-Fi or a USB serial adapter. The interface is in Arabic and
English. The package holds the window program jaras, the command-line program jaras-cli
and jaras-clock-sim, a simulated clock for trying Jaras without one.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY jaras)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps. What is only loaded at run time
# is named here: the GStreamer plugins that play MP3 and WMA (Qt Multimedia crashes without
# them) and Qt's platform plugins. SQLite is linked, so dpkg-shlibdeps finds it.
# FFmpeg's libraries too: the sound length loads them on first use, under the major
# versions built against, which are the Debian packages' names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
foreach(library avformat avcodec avutil)
    string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${library}_VERSION}")
    list(APPEND JARAS_FFMPEG_PACKAGES "lib${library}${major}")
endforeach()
list(JOIN JARAS_FFMPEG_PACKAGES ", " JARAS_FFMPEG_PACKAGES)
# libarchive (the backups' .zip) is linked and dpkg-shlibdeps finds it as well; it is named
# here by the package that owns the library built against, so the dependency stays stated
# however the package is made.
set(JARAS_ARCHIVE_PACKAGE "")
if(LibArchive_LIBRARY)
    get_filename_component(archive_library "${LibArchive_LIBRARY}" REALPATH)
    execute_process(COMMAND dpkg-query -S "${archive_library}" OUTPUT_VARIABLE archive_owner ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^[^:,]+" archive_package "${archive_owner}")
    if(archive_package)
        set(JARAS_ARCHIVE_PACKAGE "${archive_package}, ")
    endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${JARAS_FFMPEG_PACKAGES}, ${JARAS_ARCHIVE_PACKAGE}gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, qt6-qpa-plugins, qt6-translations-l10n, tzdata")
# qt6-translations-l10n: Qt's own Arabic words in pickers and boxes (the program runs
# without them, with English buttons). The window's Arabic letters are recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-ui-core")

include(CPack)
