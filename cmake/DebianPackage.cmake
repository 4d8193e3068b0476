# The Debian package (cpack -G DEB; scripts/package). Library dependencies come from
# dpkg-shlibdeps over the installed programs and module; fonts are found at run time through
# fontconfig, so they are named here: DejaVu Sans Bold draws the game's text, and a word in
# another script (the translation popup) falls back to any sans face with its letters.
set(LW_MAINTAINER "Letter Wheel maintainers <maintainers@users.noreply.c-seed-34a88a1d.example>")
configure_file(${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog.in
    ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/packaging/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_target(letterwheel-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/letterwheel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME letterwheel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle on a wheel of letters")
set(CPACK_PACKAGE_DESCRIPTION
    "Letter Wheel is a single-player word puzzle: drag across the letters on
the wheel to spell the words of the board. Extra words are bonus words
that pay coins, coins buy hints, and levels come in chapters of eight on
a scrolling level map.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The module is a private library of the game's, loaded by path: shlibdeps must read it but
# it provides no shared library to others.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_FULL_LIBDIR}/letterwheel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-lohit-deva")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
