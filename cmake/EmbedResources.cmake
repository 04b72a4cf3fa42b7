# Turns resources/resources.table into an object library that carries every listed file inside
# the executable (an assembler file pulls each file in with .incbin, and a C++ file lists them by
# type name and number for cinder::app::loadResource), and into the header game/ResourceTable.h,
# one orv::Resource constant per line, which every load in the game and its tests names. Code that
# includes the header links the interface library ${target}_table.
function(embed_resources target table_file resource_dir)
  file(STRINGS "${table_file}" lines)
  set(asm "\t.section .rodata.quarvo_resources,\"a\"\n")
  set(decls "")
  set(entries "")
  set(constants "")
  set(index 0)
  set(path_prefix "../resources/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT (count EQUAL 4 OR count EQUAL 5))
      message(FATAL_ERROR "${table_file}: expected 'name type number path [file]', got '${line}'")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 type)
    list(GET fields 2 number)
    list(GET fields 3 path)
    if(NOT name MATCHES "^[a-z][A-Za-z0-9]*$" OR NOT type MATCHES "^CI_[A-Z]+$" OR NOT number MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${table_file}: bad name, type or number in '${line}'")
    endif()
    if(count EQUAL 5)
      list(GET fields 4 file)
    else()
      # Without a file of its own, the asset is the one the path text names under resources/.
      string(FIND "${path}" "${path_prefix}" at)
      if(NOT at EQUAL 0)
        message(FATAL_ERROR "${table_file}: ${name}: path '${path}' is not under ${path_prefix}")
      endif()
      string(LENGTH "${path_prefix}" skip)
      string(SUBSTRING "${path}" ${skip} -1 file)
    endif()
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${resource_dir}/${file}")
    endif()
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${table_file}: ${type} ${number}: no file ${file}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    list(APPEND files "${file}")
    string(APPEND asm "\t.balign 16\n\t.global quarvoResource${index}Begin\nquarvoResource${index}Begin:\n\t.incbin \"${file}\"\n\t.global quarvoResource${index}End\nquarvoResource${index}End:\n")
    string(APPEND decls "extern const unsigned char quarvoResource${index}Begin[], quarvoResource${index}End[];\n")
    string(APPEND entries "    {\"${type}\", ${number}, quarvoResource${index}Begin, quarvoResource${index}End},\n")
    string(APPEND constants "inline constexpr Resource ${name}{\"${path}\", ${number}, \"${type}\"};\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table_file}")

  # Written only when their text changes (configure_file), so an unchanged table rebuilds nothing.
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(WRITE "${out}/resources.S.in" "${asm}")
  configure_file("${out}/resources.S.in" "${out}/resources.S" COPYONLY)
  file(WRITE "${out}/resources.cpp.in"
    "// Generated from resources/resources.table; do not edit.\n"
    "#include \"kit/app/Resources.h\"\n\n"
    "extern \"C\" {\n${decls}}\n\n"
    "namespace cinder::app {\n"
    "const EmbeddedResource embeddedResources[] = {\n${entries}};\n"
    "const std::size_t embeddedResourceCount = sizeof(embeddedResources) / sizeof(embeddedResources[0]);\n"
    "}\n")
  configure_file("${out}/resources.cpp.in" "${out}/resources.cpp" COPYONLY)
  file(WRITE "${out}/ResourceTable.h.in"
    "// Generated from resources/resources.table; do not edit.\n"
    "// Every embedded resource by name: its path text, number and type name.\n"
    "#pragma once\n\n"
    "#include \"game/Resource.h\"\n\n"
    "namespace orv::resources {\n\n${constants}\n}  // namespace orv::resources\n")
  configure_file("${out}/ResourceTable.h.in" "${out}/include/game/ResourceTable.h" COPYONLY)

  add_library(${target} OBJECT "${out}/resources.S" "${out}/resources.cpp")
  set_source_files_properties("${out}/resources.S" PROPERTIES OBJECT_DEPENDS "${files}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  add_library(${target}_table INTERFACE)
  target_include_directories(${target}_table INTERFACE "${out}/include")
endfunction()
