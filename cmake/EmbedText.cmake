# vurna_embed_text(<out variable> <symbol> <file>)
#
# Compiles a text file (a script injected into the page) into the program as
# `const std::string_view vurna::shell::<symbol>`, and sets <out variable> to the generated
# source. The file stays a real file in the tree; a change to it re-runs the configuration.
function(vurna_embed_text out symbol file)
    get_filename_component(path "${file}" ABSOLUTE)
    file(READ "${path}" EMBED_TEXT)
    string(FIND "${EMBED_TEXT}" ")vurna_text\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} contains the raw-string delimiter")
    endif()
    set(EMBED_SYMBOL "${symbol}")
    file(RELATIVE_PATH EMBED_SOURCE "${PROJECT_SOURCE_DIR}" "${path}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/embedded_text.cpp.in" "${generated}" @ONLY)
    set(${out} "${generated}" PARENT_SCOPE)
endfunction()
