# The libraries the game builds on, each at the oldest version it is built and tested with:
# what Debian bookworm ships. An older one stops the configuration with one clear line
# instead of a compile error deep in a source file.
find_package(PkgConfig REQUIRED)

# lw_require(NAME FOUND MINIMUM PACKAGE): fails when NAME was not found or is older.
function(lw_require name found minimum package)
    if(NOT found)
        message(FATAL_ERROR "Letter Wheel needs ${name} ${minimum} or newer, and it was not "
                            "found: install ${package} (scripts/setup does)")
    endif()
    if(found VERSION_LESS minimum)
        message(FATAL_ERROR "Letter Wheel needs ${name} ${minimum} or newer, found ${found}: "
                            "install a newer ${package}")
    endif()
endfunction()

# pkg-config modules, looked up under names of their own so the folders' imported targets
# stay theirs.
foreach(entry IN ITEMS "sdl2|SDL2|2.26|libsdl2-dev" "SDL2_ttf|SDL2_ttf|2.20|libsdl2-ttf-dev"
                       "fontconfig|fontconfig|2.14|libfontconfig-dev" "x11|X11|1.8|libx11-dev")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 module)
    list(GET entry 1 name)
    list(GET entry 2 minimum)
    list(GET entry 3 package)
    pkg_check_modules(LW_REQUIRED_${name} QUIET ${module})
    lw_require(${name} "${LW_REQUIRED_${name}_VERSION}" ${minimum} ${package})
endforeach()

# CURLOPT_PROTOCOLS_STR alone needs 7.85.
find_package(CURL QUIET)
lw_require(libcurl "${CURL_VERSION_STRING}" 7.88 libcurl4-openssl-dev)
find_package(OpenSSL QUIET)
lw_require(OpenSSL "${OPENSSL_VERSION}" 3.0 libssl-dev)
find_package(SQLite3 QUIET)
lw_require(SQLite "${SQLite3_VERSION}" 3.40 libsqlite3-dev)
find_package(nlohmann_json QUIET)
lw_require(nlohmann-json "${nlohmann_json_VERSION}" 3.11 nlohmann-json3-dev)
