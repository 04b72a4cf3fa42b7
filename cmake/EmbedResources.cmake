# Turns resources/resources.table into an object library that carries every listed file inside
# the executable: an assembler file pulls each file in with .incbin, and a C++ file lists them
# by type name and number for cinder::app::loadResource.
function(embed_resources target table_file resource_dir)
  file(STRINGS "${table_file}" lines)
  set(asm "\t.section .rodata.quarvo_resources,\"a\"\n")
  set(decls "")
  set(entries "")
  set(index 0)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "${table_file}: expected 'type number file', got '${line}'")
    endif()
    list(GET fields 0 type)
    list(GET fields 1 number)
    list(GET fields 2 file)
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
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table_file}")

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

  add_library(${target} OBJECT "${out}/resources.S" "${out}/resources.cpp")
  set_source_files_properties("${out}/resources.S" PROPERTIES OBJECT_DEPENDS "${files}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()
