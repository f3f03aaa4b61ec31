# Every outside library the project uses comes from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

add_library(blob_thirdparty INTERFACE)
target_link_libraries(blob_thirdparty INTERFACE
  Threads::Threads SQLite::SQLite3 Freetype::Freetype fmt::fmt spdlog::spdlog CLI11::CLI11
  nlohmann_json::nlohmann_json glm::glm box2d::box2d
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::GLES PkgConfig::HARFBUZZ)
target_compile_definitions(blob_thirdparty INTERFACE
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)
