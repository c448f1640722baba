# Hardening of every binary built here: position-independent
# executables, the stack protector, full RELRO with immediate binding
# (on Windows, which has no RELRO, address-space randomisation with high
# entropy and no execution of data pages), and, where the compiler
# optimises, the checked variants of the C library's buffer functions
# (_FORTIFY_SOURCE needs optimisation to see the sizes it checks).
# Sanitizer builds leave _FORTIFY_SOURCE out: the sanitizers check those
# calls themselves and more closely.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
if(WIN32)
  # The stack protector's guard and checks live in libssp there, which
  # the compiler links when told of the protector at the link too.
  add_link_options(-fstack-protector-strong LINKER:--dynamicbase
                   LINKER:--high-entropy-va LINKER:--nxcompat)
else()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
if(NOT DECKTAG_SANITIZE)
  set(optimised_configs Release,RelWithDebInfo,MinSizeRel)
  # -U first: a compiler that defines its own level would warn about
  # the redefinition.
  add_compile_options(
    "$<$<CONFIG:${optimised_configs}>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
