# cmake -DGENERATOR=... -DRESOURCES=... -DSCRATCH=... -P compare_generated_assets.cmake
# Runs the asset generator into SCRATCH and fails unless every file it writes exists in RESOURCES
# with the same bytes. Files in RESOURCES that no generator writes (the shaders, the table) are
# hand-written and not compared.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()

file(GLOB generated RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(LENGTH generated count)
if(count EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} wrote no file into ${SCRATCH}")
endif()

set(differing "")
foreach(name IN LISTS generated)
  if(NOT EXISTS "${RESOURCES}/${name}")
    list(APPEND differing "${name} (not in resources/)")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${RESOURCES}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${name}")
  endif()
endforeach()

if(differing)
  list(JOIN differing "\n  " lines)
  message(FATAL_ERROR "these committed assets are not what the generators write (run `make assets`, "
                      "or fix the generator):\n  ${lines}\nfreshly generated copies are in ${SCRATCH}")
endif()
message(STATUS "${count} generated assets match resources/")
