# Checks of the sources that run as part of every build, before the code
# compiles. co_await_check refuses a capturing lambda inside a co_await
# expression, which GCC 12 destroys twice (see CoAwaitCheck.cpp).
add_executable(td_co_await_check ${CMAKE_CURRENT_LIST_DIR}/CoAwaitCheck.cpp)

set(td_checked_globs "")
foreach(dir engine game app tests bench fuzz)
  list(APPEND td_checked_globs ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
endforeach()
file(GLOB_RECURSE td_checked_sources CONFIGURE_DEPENDS ${td_checked_globs})

set(td_co_await_stamp ${CMAKE_BINARY_DIR}/co_await_check.stamp)
add_custom_command(
  OUTPUT ${td_co_await_stamp}
  COMMAND td_co_await_check ${td_checked_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${td_co_await_stamp}
  DEPENDS td_co_await_check ${td_checked_sources}
  COMMENT "Checking co_await expressions"
  VERBATIM)
add_custom_target(td_checks ALL DEPENDS ${td_co_await_stamp})
