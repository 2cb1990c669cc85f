# cmake -DRXDESK_SOURCE_DIR=<root> -P CheckGuardedConnects.cmake
# Fails, listing each offending line, when a file of the panes or the shell connects a signal to
# its handler other than through ConnectGuarded (panes/EventLoopGuard.h): a handler connected
# straight with connect() lets what it throws out into Qt's event loop.
cmake_minimum_required(VERSION 3.25)
set(faults "")
foreach(folder IN ITEMS panes shell)
    file(GLOB files ${RXDESK_SOURCE_DIR}/${folder}/*.h ${RXDESK_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        if(file MATCHES "/panes/EventLoopGuard\\.h$")
            continue()
        endif()
        file(STRINGS ${file} lines REGEX "(^|[^A-Za-z0-9_])connect[ \t]*\\(")
        foreach(line IN LISTS lines)
            # Comments may name it.
            if(line MATCHES "^[ \t]*//")
                continue()
            endif()
            file(RELATIVE_PATH name ${RXDESK_SOURCE_DIR} ${file})
            string(STRIP "${line}" line)
            string(APPEND faults "\n  ${name}: ${line}")
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Connected outside ConnectGuarded:${faults}")
endif()
