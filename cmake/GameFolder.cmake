# The runnable game folder: the repository's data/ plus the executable. The game writes into
# this folder (config, log, profiles), never into the repository.
set(GAME_FOLDER ${PROJECT_BINARY_DIR}/game)
add_custom_target(game_folder ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data -DDESTINATION=${GAME_FOLDER}/data
          -P ${PROJECT_SOURCE_DIR}/cmake/SyncFolder.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:skidrail> ${GAME_FOLDER}/
  DEPENDS skidrail
  COMMENT "Assembling the game folder")

# The demo archive: the texts under tools/gdppack/demo packed into the game folder, so a run
# reads through an archive (listed in data/datasources.txt).
file(GLOB_RECURSE DEMO_ARCHIVE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/gdppack/demo/*)
set(DEMO_ARCHIVE ${GAME_FOLDER}/data/demo.gdp)
add_custom_command(OUTPUT ${DEMO_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_FOLDER}/data
  COMMAND gdppack ${DEMO_ARCHIVE} ${PROJECT_SOURCE_DIR}/tools/gdppack/demo ${DEMO_ARCHIVE_FILES}
  DEPENDS gdppack ${DEMO_ARCHIVE_FILES}
  COMMENT "Packing the demo archive")
add_custom_target(demo_archive ALL DEPENDS ${DEMO_ARCHIVE})
add_dependencies(game_folder demo_archive)

# The demo textures (data/mips.dds, the animated demo under data/textures, the cursors' images,
# the window icon, the interface textures under data/if/frames, the picture dialog's under data/if/art, the
# model textures under data/models/textures, the weather's under data/weatherTexs, the level pictures under
# data/if/LevelInfo and the loading screen's under data/if/loading), written by texgen.
set(DEMO_TEXTURES ${GAME_FOLDER}/data/mips.dds ${GAME_FOLDER}/data/textures/flag.anim
  ${GAME_FOLDER}/data/cursors/default.dds ${GAME_FOLDER}/data/cursors/crosshair/crosshair.dds
  ${GAME_FOLDER}/data/icon.tga ${GAME_FOLDER}/data/if/frames/bar_v.dds
  ${GAME_FOLDER}/data/if/art/depot.dds
  ${GAME_FOLDER}/data/models/textures/fakelightmap.dds ${GAME_FOLDER}/data/models/textures/lobbycube.dds
  ${GAME_FOLDER}/data/weatherTexs/clouds_day.tga
  ${GAME_FOLDER}/data/if/LevelInfo/demo_splash.tga ${GAME_FOLDER}/data/if/loading/visibility_circle.tga)
add_custom_command(OUTPUT ${DEMO_TEXTURES}
  COMMAND texgen ${GAME_FOLDER}/data
  DEPENDS texgen
  COMMENT "Writing the demo textures")
add_custom_target(demo_textures ALL DEPENDS ${DEMO_TEXTURES})
add_dependencies(game_folder demo_textures)
