# cmake -DSOURCE=dir -DDESTINATION=dir -P SyncFolder.cmake
# Copies every file of SOURCE that DESTINATION lacks or holds in an older version. A file the
# game rewrote (data/config.cfg) is newer than the repository's and stays.
file(MAKE_DIRECTORY ${DESTINATION})
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file IN LISTS files)
  set(target ${DESTINATION}/${file})
  if(NOT EXISTS ${target} OR ${SOURCE}/${file} IS_NEWER_THAN ${target})
    get_filename_component(folder ${target} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SOURCE}/${file} ${target})
  endif()
endforeach()
