# Installs the build into a scratch prefix and checks that the install
# manifest lists the bin/kavenda link, and that the link reaches the program.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -P install_lists_the_link.cmake
# The component is named so that the manifest is a file of its own and a
# real install's install_manifest.txt stays as it was.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${SCRATCH} -DCMAKE_INSTALL_COMPONENT=Unspecified
          -P ${BUILD_DIR}/cmake_install.cmake
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()

file(STRINGS ${BUILD_DIR}/install_manifest_Unspecified.txt installed)
file(REMOVE ${BUILD_DIR}/install_manifest_Unspecified.txt)
set(link ${SCRATCH}/bin/kavenda)
if(NOT link IN_LIST installed)
  message(FATAL_ERROR "the manifest does not list ${link}:\n${installed}")
endif()
if(NOT IS_SYMLINK ${link})
  message(FATAL_ERROR "${link} is not a link")
endif()
file(REAL_PATH ${link} program)
file(GLOB_RECURSE programs ${SCRATCH}/lib*/kavenda/kavenda)
if(NOT program IN_LIST programs OR IS_DIRECTORY ${program})
  message(FATAL_ERROR "${link} leads to ${program}, not the installed program")
endif()
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
