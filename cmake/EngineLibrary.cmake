# engine_library(NAME DEPENDENCIES...): the library of one top folder, made of every source file
# below it: static, or shared with SKIDRAIL_SHARED_LIBRARIES. Folders without sources yet produce
# no target.
set(SKIDRAIL_LIBRARIES "" CACHE INTERNAL "")

function(engine_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${name}/*.cpp ${PROJECT_SOURCE_DIR}/${name}/*.c)
  if(NOT sources)
    return()
  endif()
  if(SKIDRAIL_SHARED_LIBRARIES)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${name} STATIC ${sources})
  endif()
  # The standard headers make up most of what every source file parses: precompiled once. <set>
  # comes with the kernel's allocator (Core/KernelAllocator.h) and <mutex> with the log
  # (Core/Log.h), which nearly every source file includes.
  target_precompile_headers(${name} PRIVATE <algorithm> <atomic> <cmath> <cstddef> <cstdint> <cstring> <functional>
                            <map> <memory> <mutex> <set> <string> <unordered_map> <vector>)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dependency IN LISTS ARGN)
    if(TARGET ${dependency})
      target_link_libraries(${name} PUBLIC ${dependency})
    endif()
  endforeach()
  if(COMMAND ${name}_dependencies)
    cmake_language(CALL ${name}_dependencies)
  endif()
  set(SKIDRAIL_LIBRARIES ${SKIDRAIL_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# The engine's libraries in link order (highest first), for executables and tests.
function(link_engine target)
  set(libraries ${SKIDRAIL_LIBRARIES})
  list(REVERSE libraries)
  target_link_libraries(${target} PRIVATE ${libraries})
  # The static kernel object must be in every program, referenced or not.
  target_link_options(${target} PRIVATE "LINKER:--undefined=skidrail_kernel")
endfunction()
