# Writes the build's version record, "version-data.json": the commit, branch and number of the build
# (the count of commits) from git, and the build type, empty for a release. Run at build time with
# -DSOURCE_DIR=... -DOUTPUT=... -DBUILD_TYPE=...; the file is rewritten only when it changes, and a
# source tree without git gives empty fields.
find_package(Git QUIET)

function(git_output result)
  set(value "")
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(value "")
    endif()
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

git_output(commit rev-parse --short HEAD)
git_output(branch rev-parse --abbrev-ref HEAD)
git_output(number rev-list --count HEAD)

string(TOLOWER "${BUILD_TYPE}" type)
if(type STREQUAL "release")
  set(type "")
endif()

foreach(field commit branch number type)
  string(REPLACE "\\" "\\\\" ${field} "${${field}}")
  string(REPLACE "\"" "\\\"" ${field} "${${field}}")
endforeach()

set(record "{\"CommitHash\":\"${commit}\",\"BranchName\":\"${branch}\",\"BuildType\":\"${type}\",\"BuildNumber\":\"${number}\"}\n")
set(previous "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL record)
  file(WRITE ${OUTPUT} "${record}")
endif()
