# One static library for each layer of src/. A layer's own sources see its
# own headers and those of the layers it links, and nothing else: every layer
# publishes its headers through a folder of its own in the build tree (links
# to the headers of its source folder, not of the folders below it), so an
# include of a higher layer's header does not compile, and a call into a
# higher layer does not link.
#
#   zq_layer_library(<name> FOLDER <folder under ROOT> [ROOT <dir>]
#                    SOURCES <file>... [HEADERS <name>...] [EXCLUDE <name>...]
#                    [LAYERS <library below>...] [LINK <other library>...]
#                    [INCLUDES <extra public include folder>...])
# HEADERS names the headers of a folder that two layers share (app/); without
# it the layer publishes every header of its folder but those EXCLUDEd.
function(zq_layer_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;ROOT"
        "SOURCES;HEADERS;EXCLUDE;LAYERS;LINK;INCLUDES")
    if(NOT arg_ROOT)
        set(arg_ROOT ${CMAKE_SOURCE_DIR}/src)
    endif()
    if(arg_HEADERS)
        list(TRANSFORM arg_HEADERS PREPEND ${arg_ROOT}/${arg_FOLDER}/ OUTPUT_VARIABLE headers)
    else()
        file(GLOB headers CONFIGURE_DEPENDS ${arg_ROOT}/${arg_FOLDER}/*.h)
        foreach(excluded ${arg_EXCLUDE})
            list(REMOVE_ITEM headers ${arg_ROOT}/${arg_FOLDER}/${excluded})
        endforeach()
    endif()
    set(view ${CMAKE_BINARY_DIR}/layer-headers/${name})
    # Made anew at each configure, so a header that left the layer leaves its view.
    file(REMOVE_RECURSE ${view})
    file(MAKE_DIRECTORY ${view}/${arg_FOLDER})
    foreach(header ${headers})
        get_filename_component(file_name ${header} NAME)
        file(CREATE_LINK ${header} ${view}/${arg_FOLDER}/${file_name} SYMBOLIC)
    endforeach()
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${view} ${arg_INCLUDES})
    target_link_libraries(${name} PUBLIC ${arg_LAYERS} ${arg_LINK})
    # A static library is an archive, and needs the layers below it only at
    # the program's link: its sources compile alongside theirs. CMake keeps
    # the order where a layer below generates sources (the texts, the font).
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()
