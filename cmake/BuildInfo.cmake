# The installed layout: programs in bin/, the pack in share/letterwheel, the web module in
# the library folder. The build tree copies that shape (the pack's folder is a link to the
# source's assets/, the module is built into <build>/<libdir>/letterwheel), so the game run
# from build/ finds its parts by the same rule as an installed one.
set(LW_PACKDIR ${CMAKE_INSTALL_DATADIR}/letterwheel)
set(LW_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/letterwheel)
set(LW_FULL_PACKDIR ${CMAKE_INSTALL_FULL_DATADIR}/letterwheel)
set(LW_FULL_MODULEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/letterwheel)
file(RELATIVE_PATH LW_BIN_TO_PACK ${CMAKE_INSTALL_FULL_BINDIR} ${LW_FULL_PACKDIR})
file(RELATIVE_PATH LW_BIN_TO_MODULES ${CMAKE_INSTALL_FULL_BINDIR} ${LW_FULL_MODULEDIR})
set(LW_CURL_MODULE_FILE
    ${CMAKE_SHARED_LIBRARY_PREFIX}lw_platform_curl${CMAKE_SHARED_LIBRARY_SUFFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in
    ${PROJECT_BINARY_DIR}/generated/BuildInfo.h @ONLY)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR})
if(NOT EXISTS ${PROJECT_BINARY_DIR}/${LW_PACKDIR})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/${LW_PACKDIR} SYMBOLIC)
endif()
