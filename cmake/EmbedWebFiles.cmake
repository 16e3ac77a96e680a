# vurna_embed_web_files(<library> DIST <folder> FUNCTION <name> [DEPENDS <files>...])
#
# Makes a static library that holds the files of a page's dist folder, Brotli-compressed by
# tools/embed_web_files, as `vurna::shell::WebAssetTable <name>()`. The files are compressed
# at build time; the program reads nothing of the folder when it runs.
function(vurna_embed_web_files library)
    cmake_parse_arguments(ARG "" "DIST;FUNCTION" "DEPENDS" ${ARGN})
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${library}.cpp")
    add_custom_command(
        OUTPUT "${generated}"
        COMMAND embed_web_files "${ARG_DIST}" "${generated}" "${ARG_FUNCTION}"
        DEPENDS embed_web_files ${ARG_DEPENDS}
        COMMENT "Embedding the web files of ${ARG_DIST}"
        VERBATIM)
    add_library(${library} STATIC "${generated}")
    target_link_libraries(${library} PUBLIC vurna_web PRIVATE vurna_options)
endfunction()

# The files of a folder, for the dependencies of an embed step.
function(vurna_files_below out folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
    set(${out} ${files} PARENT_SCOPE)
endfunction()
