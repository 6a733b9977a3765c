# The Wayland protocols the wallpaper, the saver and the full-screen program's
# idle inhibitor speak, as C code that wayland-scanner generates at build time:
# Debian's wayland-protocols gives xdg-shell (which layer shell refers to),
# xdg-output and idle-inhibit; layer shell is bundled in third_party/, as no
# Debian 12 package ships it.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER_PROGRAM wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS_DIR OR NOT WAYLAND_SCANNER_PROGRAM)
  message(FATAL_ERROR "The Wayland front end needs wayland-protocols and wayland-scanner (Debian wayland-protocols, libwayland-bin)")
endif()

set(wayland_protocol_files
  ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml
  ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml
  ${WAYLAND_PROTOCOLS_DIR}/unstable/idle-inhibit/idle-inhibit-unstable-v1.xml
  ${PROJECT_SOURCE_DIR}/third_party/wlr-protocols/wlr-layer-shell-unstable-v1.xml)
set(wayland_generated_dir ${PROJECT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${wayland_generated_dir})
set(wayland_generated_sources)
foreach(protocol ${wayland_protocol_files})
  get_filename_component(name ${protocol} NAME_WE)
  set(header ${wayland_generated_dir}/${name}-client-protocol.h)
  set(code ${wayland_generated_dir}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER_PROGRAM} client-header ${protocol} ${header}
    COMMAND ${WAYLAND_SCANNER_PROGRAM} private-code ${protocol} ${code}
    DEPENDS ${protocol}
    VERBATIM)
  list(APPEND wayland_generated_sources ${header} ${code})
endforeach()
add_library(quor_wayland_protocols STATIC ${wayland_generated_sources})
target_include_directories(quor_wayland_protocols PUBLIC ${wayland_generated_dir})
target_link_libraries(quor_wayland_protocols PUBLIC PkgConfig::WAYLAND_CLIENT)
