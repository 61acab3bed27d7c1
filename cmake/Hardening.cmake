# Release builds, and so the package, carry the distribution's hardening:
# the stack protector, _FORTIFY_SOURCE, format checks, relro with -z now, and
# position-independent programs. The flags are those dpkg-buildflags adds for
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (what it gives with +all and not with
# -all), so that they follow Debian's choice; without dpkg-buildflags, the
# same set as Debian 12 gives. Debug builds and the sanitizer and fuzzing
# builds go without: _FORTIFY_SOURCE needs optimisation, and AddressSanitizer
# checks the same calls itself.
option(VELTRANO_HARDEN "Build Release programs with the distribution's hardening flags" ON)

function(veltrano_dpkg_buildflags kind hardening out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening} ${VELTRANO_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(flags "")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

function(veltrano_hardening_flags kind out)
  veltrano_dpkg_buildflags(${kind} +all with)
  veltrano_dpkg_buildflags(${kind} -all without)
  if(without)
    list(REMOVE_ITEM with ${without})
  endif()
  set(${out} "${with}" PARENT_SCOPE)
endfunction()

if(VELTRANO_HARDEN AND NOT VELTRANO_SANITIZE AND NOT VELTRANO_FUZZ)
  find_program(VELTRANO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELTRANO_DPKG_BUILDFLAGS)
    veltrano_hardening_flags(CPPFLAGS hardening_cpp)
    veltrano_hardening_flags(CXXFLAGS hardening_cxx)
    veltrano_hardening_flags(LDFLAGS hardening_ld)
    set(hardening_compile ${hardening_cpp} ${hardening_cxx})
  else()
    set(hardening_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_ld -Wl,-z,relro -Wl,-z,now)
  endif()
  list(JOIN hardening_compile " " shown_compile)
  list(JOIN hardening_ld " " shown_ld)
  message(STATUS "Hardening of Release builds: ${shown_compile} ${shown_ld}")
  set(release_configs $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  target_compile_options(veltrano_options INTERFACE "$<${release_configs}:${hardening_compile}>")
  target_link_options(veltrano_options INTERFACE "$<${release_configs}:${hardening_ld}>")
  # Position-independent programs (PIE), where the tool chain makes them.
  include(CheckPIESupported)
  check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
