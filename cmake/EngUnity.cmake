# ENG_UNITY: a target's source files compile in batches, each batch one translation unit that
# includes its files in turn, so the headers they share (the standard library, Eigen, the test
# framework, the engine's and the game's own) are parsed once per batch instead of once per file.
# It is how tools/test.sh builds: most of a file's compile time is those headers.
#
# The batch files name their members relative to the checkout ("engine/render/Camera.cpp",
# found through the checkout's include path), so a batch compiled in one clone is found in
# ccache by any other clone. A member's own quoted includes still resolve beside it.
#
# Names in a file's unnamed namespace are seen by the files after it in its batch: two files of
# one target can not give one such name two meanings. Files with compile options of their own,
# and files marked SKIP_UNITY_BUILD_INCLUSION (those that read the X11 headers, whose macros
# None, Bool and Success would break the files after them), compile alone.
option(ENG_UNITY "Compile each library and test program in batches of source files" OFF)
set(ENG_UNITY_BATCH 12 CACHE STRING "Source files per batch when ENG_UNITY is on")

# Writes `content` to `path` only when it differs, so an unchanged batch is not rebuilt.
function(eng_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# Batches the .cpp sources of `target`, which must be declared in the calling directory.
function(eng_unity target)
  if(NOT ENG_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(members "")
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${source}")
    get_source_file_property(options "${source}" COMPILE_OPTIONS)
    get_source_file_property(generated "${source}" GENERATED)
    get_source_file_property(alone "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(options OR generated OR alone OR rel MATCHES "^\\.\\./")
      continue()
    endif()
    list(APPEND members "${rel}")
  endforeach()
  list(SORT members)

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/unity")
  set(index 0)
  set(count 0)
  set(text "")
  list(LENGTH members total)
  set(seen 0)
  foreach(rel ${members})
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${rel}" PROPERTIES HEADER_FILE_ONLY ON)
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(count EQUAL ENG_UNITY_BATCH OR seen EQUAL total)
      set(batch "${folder}/${target}_${index}.cpp")
      eng_write_if_changed("${batch}" "${text}")
      target_sources(${target} PRIVATE "${batch}")
      math(EXPR index "${index} + 1")
      set(count 0)
      set(text "")
    endif()
  endforeach()
endfunction()
