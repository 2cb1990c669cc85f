# Include roots per library. Sources include headers from the project root ("receiver/X.h"),
# so each library gets a folder of its own under the build tree that links to just the source
# folders and headers its layer may use. The project root itself is on no include path: an
# include of a folder a library may not use is not found and fails to compile.

# Every source under the folders, so adding a class needs no edit here.
function(rx_glob out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# The headers of folder (relative to the root) but those named in EXCEPT, relative to the root.
function(rx_headers out folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(arg_EXCEPT)
        list(REMOVE_ITEM found ${arg_EXCEPT})
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# rx_stage(<target> <PUBLIC|PRIVATE|INTERFACE> <folder or file>...): the include root of
# target holds links to exactly these folders and files (relative to the project root).
function(rx_stage target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    foreach(entry IN LISTS ARGN)
        if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${entry})
            message(FATAL_ERROR "${target}: no ${entry} to put on its include path")
        endif()
        get_filename_component(parent ${root}/${entry} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The folders whose code stays free of Qt and of the layers above them.
set(RX_QT_FREE_FOLDERS receiver data platform/text platform/serial platform/ports platform/paths platform/iq sim
    controllers
    CACHE INTERNAL "")

function(rx_check_layers)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DRXDESK_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                "-DRXDESK_FOLDERS=${RX_QT_FREE_FOLDERS}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "An include crosses the layers the wrong way (listed above).")
    endif()
endfunction()

# Stops the configure when one of the targets reaches Qt through its link libraries, so the
# Qt-free libraries keep compiling with no Qt include path.
function(rx_require_qt_free)
    foreach(target IN LISTS ARGN)
        set(pending ${target})
        set(seen)
        while(pending)
            list(POP_FRONT pending current)
            if(current IN_LIST seen OR NOT TARGET ${current})
                continue()
            endif()
            list(APPEND seen ${current})
            if(current MATCHES "^Qt[0-9]*::")
                message(FATAL_ERROR "${target} must not depend on Qt (reaches ${current})")
            endif()
            get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
            if(links)
                list(APPEND pending ${links})
            endif()
            get_target_property(type ${current} TYPE)
            if(NOT type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(links ${current} LINK_LIBRARIES)
                if(links)
                    list(APPEND pending ${links})
                endif()
            endif()
        endwhile()
    endforeach()
endfunction()
