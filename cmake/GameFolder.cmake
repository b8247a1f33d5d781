# The runnable game folder: the repository's data/ plus the executable. The game writes into
# this folder (config, log, profiles), never into the repository.
set(GAME_FOLDER ${PROJECT_BINARY_DIR}/game)
add_custom_target(game_folder ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data -DDESTINATION=${GAME_FOLDER}/data
          -P ${PROJECT_SOURCE_DIR}/cmake/SyncFolder.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:skidrail> ${GAME_FOLDER}/
  DEPENDS skidrail
  COMMENT "Assembling the game folder")
