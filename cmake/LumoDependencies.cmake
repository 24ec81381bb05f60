# Every component the build is asked for must be there: a missing one stops the configure
# step and names the Debian package to install, instead of leaving a part out unnoticed.
# scripts/deps.sh installs all of them.

function(lumo_missing what package)
  message(FATAL_ERROR
    "${what} was not found.\n"
    "On Debian 12 install it with:  apt-get install ${package}\n"
    "(scripts/deps.sh installs everything the build and the tests need).")
endfunction()

# libxlsxwriter: the .xlsx export of the core. Its pkg-config file links zlib, whose
# development files its Debian package does not bring.
macro(lumo_find_xlsxwriter)
  find_package(PkgConfig QUIET)
  if(NOT PkgConfig_FOUND)
    lumo_missing("pkg-config" "pkg-config")
  endif()
  pkg_check_modules(LUMO_ZLIB QUIET zlib)
  if(NOT LUMO_ZLIB_FOUND)
    lumo_missing("zlib (linked by libxlsxwriter)" "zlib1g-dev")
  endif()
  pkg_check_modules(LUMO_XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
  if(NOT LUMO_XLSXWRITER_FOUND)
    lumo_missing("libxlsxwriter (the .xlsx export)" "libxlsxwriter-dev")
  endif()
endmacro()

# Qt 6 for the window program, one component at a time so the message names the package.
# Qt Charts' CMake package needs Qt OpenGL's, which its Debian package does not bring.
macro(lumo_find_qt)
  set(lumo_qt_packages
    "Widgets=qt6-base-dev" "Network=qt6-base-dev" "PrintSupport=qt6-base-dev"
    "OpenGL=libqt6opengl6-dev" "Charts=qt6-charts-dev libqt6opengl6-dev")
  if(LUMO_TESTS)
    list(APPEND lumo_qt_packages "Test=qt6-base-dev")
  endif()
  foreach(entry IN LISTS lumo_qt_packages)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 component)
    list(GET pair 1 package)
    find_package(Qt6 QUIET COMPONENTS ${component})
    if(NOT Qt6${component}_FOUND)
      lumo_missing("Qt 6 ${component} (the window program; -DLUMO_GUI=OFF builds without it)" "${package}")
    endif()
  endforeach()
  # The Russian texts of Qt's standard dialogs are compiled from our .ts at build time.
  find_program(LUMO_LRELEASE NAMES lrelease lrelease-qt6
               HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}" /usr/lib/qt6/bin)
  if(NOT LUMO_LRELEASE)
    lumo_missing("lrelease (Russian texts of the standard dialogs; -DLUMO_GUI=OFF builds without it)"
                 "qt6-l10n-tools")
  endif()
endmacro()

# The test suite's own tools: GoogleTest and the independent readers and peers the tests
# check our files and traffic with.
macro(lumo_find_test_tools)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND OR NOT TARGET GTest::gmock)
    lumo_missing("GoogleTest and GoogleMock (the test suite; -DLUMO_TESTS=OFF builds without it)"
                 "libgtest-dev libgmock-dev")
  endif()
  find_program(LUMO_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(LUMO_PYTHON3 python3)
  if(NOT LUMO_PYTHON3)
    lumo_missing("python3 (the tests read our files back with it)" "python3")
  endif()
  foreach(entry "xlrd=python3-xlrd" "openpyxl=python3-openpyxl")
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 module)
    list(GET pair 1 package)
    execute_process(COMMAND "${LUMO_PYTHON3}" -c "import ${module}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(NOT rc EQUAL 0)
      lumo_missing("The Python module ${module} for ${LUMO_PYTHON3} (the tests' independent reader)" "${package}")
    endif()
  endforeach()
  find_program(LUMO_MBPOLL mbpoll)
  if(NOT LUMO_MBPOLL)
    lumo_missing("mbpoll (the tests' independent Modbus master)" "mbpoll")
  endif()
  # The report tests read the PDFs we write back with poppler.
  foreach(tool pdftotext pdfinfo)
    find_program(LUMO_${tool} ${tool})
    if(NOT LUMO_${tool})
      lumo_missing("${tool} (the tests read our PDF reports back with it)" "poppler-utils")
    endif()
  endforeach()
  find_program(LUMO_STRACE strace)
  if(NOT LUMO_STRACE)
    lumo_missing("strace (the tests watch the atomic writer's system calls with it)" "strace")
  endif()
  # One format for the whole tree: the format test runs Debian 12's clang-format (14) over it.
  find_program(LUMO_CLANG_FORMAT NAMES clang-format-14 clang-format)
  if(NOT LUMO_CLANG_FORMAT)
    lumo_missing("clang-format (the format test checks every source file with it)" "clang-format")
  endif()
  # The regional-settings test makes real locales with localedef from these sources.
  find_program(LUMO_LOCALEDEF localedef)
  if(NOT LUMO_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/de_DE OR NOT EXISTS /usr/share/i18n/locales/en_US)
    lumo_missing("localedef and the locale sources de_DE, en_US (the regional-settings test)" "locales")
  endif()
endmacro()

# libFuzzer and the sanitizer runtimes of clang, for the fuzz harnesses (-DLUMO_FUZZ=ON).
macro(lumo_find_libfuzzer)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    lumo_missing("clang (the fuzz harnesses; configure with -DCMAKE_CXX_COMPILER=clang++)" "clang")
  endif()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
  check_cxx_source_compiles([=[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]=] LUMO_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT LUMO_HAVE_LIBFUZZER)
    lumo_missing("libFuzzer with ASan and UBSan (the fuzz harnesses)" "libclang-rt-14-dev")
  endif()
endmacro()
