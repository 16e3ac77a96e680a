# Builds the page into ui/dist: installs its packages first when they are missing, then runs
# `npm run build`. Called by the build with -DUI_DIR=<ui folder>.
if(NOT EXISTS "${UI_DIR}/node_modules")
    execute_process(COMMAND npm ci --no-audit --no-fund
                    WORKING_DIRECTORY "${UI_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "npm ci in ${UI_DIR} failed (${status})")
    endif()
endif()
execute_process(COMMAND npm run build WORKING_DIRECTORY "${UI_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "npm run build in ${UI_DIR} failed (${status})")
endif()
