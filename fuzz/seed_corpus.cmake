# Lays out the fuzz targets' seeds, fresh each time, from the tree and from a headless game:
#   cmake -DSOURCE_DIR=... -DGAME=<the supermarket program> -DSEEDS=<dir> -DRUNS=<dir> -P seed_corpus.cmake
# SEEDS/<target> gets the target's seeds; RUNS/<target> is emptied for what a run finds.
foreach(var SOURCE_DIR GAME SEEDS RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "seed_corpus.cmake: -D${var}=... is needed")
  endif()
endforeach()

# One target per source file here, as the build makes them.
file(GLOB sources ${SOURCE_DIR}/fuzz/*.cpp)
set(TARGETS)
foreach(src IN LISTS sources)
  get_filename_component(name ${src} NAME_WE)
  if(NOT name STREQUAL "one_input")
    list(APPEND TARGETS ${name})
  endif()
endforeach()
file(REMOVE_RECURSE ${SEEDS} ${RUNS})
foreach(target IN LISTS TARGETS)
  file(MAKE_DIRECTORY ${SEEDS}/${target} ${RUNS}/${target})
  file(GLOB kept ${SOURCE_DIR}/fuzz/corpus/${target}/*)
  if(kept)
    file(COPY ${kept} DESTINATION ${SEEDS}/${target})
  endif()
endforeach()

# The stage file the game ships.
file(COPY ${SOURCE_DIR}/content/Stage.json DESTINATION ${SEEDS}/stage_reader)

# The game plays its first order headless and saves: its preference file, and the record in it.
set(data ${SEEDS}/game-data)
execute_process(COMMAND ${GAME} --headless --data-dir ${data}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 300)
if(NOT status EQUAL 0 OR NOT EXISTS ${data}/prefs.json)
  message(FATAL_ERROR "the headless game wrote no preference file (status ${status}):\n${errors}")
endif()
file(COPY ${data}/prefs.json DESTINATION ${SEEDS}/prefs_file_reader)
file(READ ${data}/prefs.json prefs)
string(JSON record ERROR_VARIABLE missing GET "${prefs}" _data)
if(missing)
  message(FATAL_ERROR "the game's preference file holds no saved record: ${missing}")
endif()
file(WRITE ${SEEDS}/saved_record_reader/played.json "${record}")
file(REMOVE_RECURSE ${data})
