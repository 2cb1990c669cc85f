# cmake -DRXDESK_SOURCE_DIR=<root> -DRXDESK_FOLDERS=<folders> -P CheckLayers.cmake
# Fails, listing each offending line, when a file in one of the folders includes a Qt header or
# a header of the GUI layers (shell/, panes/, platform/ui/ but its constants, data/ui/), when
# receiver/ includes data/, when the program's own code includes the receiver's state preset, or
# when the panes or the shell reach the message boxes other than through the shared services.
set(forbidden
    "^[ \t]*#[ \t]*include[ \t]*<Q[A-Za-z0-9_]*[>/]"
    "^[ \t]*#[ \t]*include[ \t]*[<\"](shell|panes|app|platform/ui|data/ui)/")
set(faults)
foreach(folder IN LISTS RXDESK_FOLDERS)
    file(GLOB files ${RXDESK_SOURCE_DIR}/${folder}/*.h ${RXDESK_SOURCE_DIR}/${folder}/*.cpp)
    set(patterns ${forbidden})
    if(folder STREQUAL "receiver")
        list(APPEND patterns "^[ \t]*#[ \t]*include[ \t]*[<\"]data/")
    endif()
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "#[ \t]*include")
        foreach(line IN LISTS lines)
            # The message numbers and box values are plain constants, shared with the controllers.
            if(line MATCHES "platform/ui/UiConstants\\.h")
                continue()
            endif()
            foreach(pattern IN LISTS patterns)
                if(line MATCHES "${pattern}")
                    file(RELATIVE_PATH name ${RXDESK_SOURCE_DIR} ${file})
                    list(APPEND faults "${name}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
# The program changes the receiver's state through the receiver object's commands only; putting
# a state in place is for tests, benchmarks and fuzz targets.
foreach(folder IN ITEMS receiver data controllers shell panes app platform)
    file(GLOB_RECURSE files ${RXDESK_SOURCE_DIR}/${folder}/*.h ${RXDESK_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "#[ \t]*include[ \t]*[<\"]receiver/RigStatePreset\\.h")
        if(lines)
            file(RELATIVE_PATH name ${RXDESK_SOURCE_DIR} ${file})
            list(APPEND faults "${name}: ${lines}")
        endif()
    endforeach()
endforeach()
# Message boxes and beeps from the panes and the shell go through DeskServices; only its Qt
# implementation reaches the message-box service.
foreach(folder IN ITEMS shell panes)
    file(GLOB files ${RXDESK_SOURCE_DIR}/${folder}/*.h ${RXDESK_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        if(file MATCHES "/shell/QtDeskServices\\.cpp$")
            continue()
        endif()
        file(STRINGS ${file} lines
             REGEX "#[ \t]*include[ \t]*[<\"](platform/ui/MessageBoxService\\.h|QMessageBox)")
        if(lines)
            file(RELATIVE_PATH name ${RXDESK_SOURCE_DIR} ${file})
            list(APPEND faults "${name}: ${lines}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Include across the layers:\n  ${text}")
endif()
