# Every third-party library the project links, found once here so that the
# layers only name imported targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED) # no version: Debian's version file is broken
find_package(OpenAL REQUIRED)
find_package(ALSA REQUIRED)
find_package(X11 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(PostgreSQL REQUIRED)
# The backend's HTTP layer: Boost.Beast on Boost.Asio, header-only.
find_package(Boost 1.74 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The benchmarks borrow the tests' helpers too.
if(WG_BUILD_TESTS OR WG_BUILD_BENCH)
  find_package(GTest REQUIRED)
endif()
if(WG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
