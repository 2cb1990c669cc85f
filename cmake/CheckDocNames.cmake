# cmake -DRXDESK_SOURCE_DIR=<root> -DRXDESK_DOCS=<pages> -P CheckDocNames.cmake
# Fails, listing each name, when a page for developers names in backticks a file or folder that
# does not exist, a class (or a member of one) that no source declares, or a constant that no
# source holds. Other backticked texts (commands on the line, shell commands, values) are left
# alone.
cmake_minimum_required(VERSION 3.25)
set(top_folders app bench cmake controllers data docs fuzz panes platform receiver res scripts
    shell sim tests)
string(REPLACE ";" "|" top_pattern "${top_folders}")

# Every source the names may come from, as one text.
file(GLOB_RECURSE sources
    ${RXDESK_SOURCE_DIR}/app/* ${RXDESK_SOURCE_DIR}/bench/* ${RXDESK_SOURCE_DIR}/cmake/*
    ${RXDESK_SOURCE_DIR}/controllers/* ${RXDESK_SOURCE_DIR}/data/* ${RXDESK_SOURCE_DIR}/fuzz/*.cpp
    ${RXDESK_SOURCE_DIR}/fuzz/*.h ${RXDESK_SOURCE_DIR}/panes/* ${RXDESK_SOURCE_DIR}/platform/*
    ${RXDESK_SOURCE_DIR}/receiver/* ${RXDESK_SOURCE_DIR}/scripts/* ${RXDESK_SOURCE_DIR}/shell/*
    ${RXDESK_SOURCE_DIR}/sim/* ${RXDESK_SOURCE_DIR}/tests/*.cpp ${RXDESK_SOURCE_DIR}/tests/*.h
    ${RXDESK_SOURCE_DIR}/tests/*.txt ${RXDESK_SOURCE_DIR}/CMakeLists.txt)
set(texts)
foreach(source IN LISTS sources)
    if(source MATCHES "\\.(h|cpp|txt|cmake|sh)$" OR NOT source MATCHES "\\.[a-z]+$")
        list(APPEND texts ${source})
    endif()
endforeach()
# One cat: appending the files to a CMake string one by one copies it each time (seconds).
execute_process(COMMAND cat ${texts} OUTPUT_VARIABLE all COMMAND_ERROR_IS_FATAL ANY)

set(faults)
foreach(page IN LISTS RXDESK_DOCS)
    file(READ ${RXDESK_SOURCE_DIR}/${page} text)
    # Code blocks hold commands and pictures, not names.
    while(TRUE)
        string(FIND "${text}" "\n```" open)
        if(open EQUAL -1)
            break()
        endif()
        math(EXPR after "${open} + 4")
        string(SUBSTRING "${text}" ${after} -1 rest)
        string(FIND "${rest}" "\n```" close)
        string(SUBSTRING "${text}" 0 ${open} head)
        if(close EQUAL -1)
            set(text "${head}")
        else()
            math(EXPR close "${close} + 4")
            string(SUBSTRING "${rest}" ${close} -1 rest)
            set(text "${head}${rest}")
        endif()
    endwhile()
    string(REGEX MATCHALL "`[^`\n]+`" spans "${text}")
    list(REMOVE_DUPLICATES spans)
    foreach(span IN LISTS spans)
        string(REGEX REPLACE "^`|`$" "" name "${span}")
        set(missing "")
        if(name MATCHES "^(${top_pattern})/[A-Za-z0-9_./*<>-]*$")
            # A file or folder; a name without its ending stands for its .h/.cpp pair.
            string(REGEX REPLACE "/$" "" path "${name}")
            if(path MATCHES "[*]")
                file(GLOB found ${RXDESK_SOURCE_DIR}/${path})
            elseif(path MATCHES "<")
                set(found ok)
            elseif(EXISTS ${RXDESK_SOURCE_DIR}/${path} OR EXISTS ${RXDESK_SOURCE_DIR}/${path}.h)
                set(found ok)
            else()
                set(found "")
            endif()
            if(NOT found)
                set(missing "no such file or folder")
            endif()
        elseif(name MATCHES "^[A-Za-z0-9_]+\\.(h|cpp|md|sh|cmake|txt)$")
            file(GLOB_RECURSE found ${RXDESK_SOURCE_DIR}/*/${name} ${RXDESK_SOURCE_DIR}/${name})
            if(NOT found)
                set(missing "no such file")
            endif()
        elseif(name MATCHES "^([A-Z][A-Za-z0-9]*)((::[A-Za-z_][A-Za-z0-9_]*)*)(\\(\\))?$")
            # A class, a member of one, or an accessor such as Tuning().
            set(class "${CMAKE_MATCH_1}")
            set(members "${CMAKE_MATCH_2}")
            set(call "${CMAKE_MATCH_4}")
            if(call AND NOT members)
                if(NOT all MATCHES "[^A-Za-z0-9_]${class}\\(")
                    set(missing "no function of that name")
                endif()
            elseif(NOT all MATCHES "(class|struct|enum|enum class|namespace|using) ${class}[^A-Za-z0-9_]")
                # A bare name may also be a function or a test.
                if(members OR NOT all MATCHES "[^A-Za-z0-9_]${class}[^A-Za-z0-9_]")
                    set(missing "no class of that name")
                endif()
            elseif(members)
                string(REGEX REPLACE "^::" "" member "${members}")
                string(REGEX REPLACE "::.*" "" member "${member}")
                if(NOT all MATCHES "[^A-Za-z0-9_]${member}[^A-Za-z0-9_]")
                    set(missing "no member of that name")
                endif()
            endif()
        elseif(name MATCHES "^[A-Z][A-Z0-9]*_[A-Z0-9_]+$")
            # A constant (message, timer, slot, error code, setting of the environment).
            if(NOT all MATCHES "[^A-Za-z0-9_]${name}[^A-Za-z0-9_]")
                set(missing "no constant of that name")
            endif()
        endif()
        if(missing)
            list(APPEND faults "${page}: `${name}`: ${missing}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" report)
    message(FATAL_ERROR "Names on the developers' pages that the code does not have:\n${report}")
endif()
