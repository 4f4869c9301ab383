# SPDX-License-Identifier: MIT
# Compile options beyond the warnings every target takes (CMakeLists.txt),
# named once: cmake/module_sources.cmake includes this file, so every build
# that compiles the module's sources finds them beside the source lists.
#
# The conversion warnings: the module and every host library take them.
set(VORNALEK_CONVERSION_WARNINGS -Wconversion -Wsign-conversion)
# The module's options, for every build of its sources (gateway/, block/,
# octave/, the fault seam, the Windows probes): nothing of it is visible
# outside but what the export list names, its calls into the host's
# libraries go through the global offset table, and the conversion warnings.
set(VORNALEK_MODULE_COMPILE_OPTIONS
    -fvisibility=hidden -fvisibility-inlines-hidden -fno-plt ${VORNALEK_CONVERSION_WARNINGS})
