# Writes jaras-cli's man page from its own --help texts, so that the two never drift apart:
# the program's help, then each command's help as a subsection.
#   cmake -DCLI=<jaras-cli> -DVERSION=<x.y.z> -DOUT=<jaras-cli.1.gz> -P cli_man_page.cmake

# A sanitized build's program must not fail the build over its leaks.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{LC_ALL} "C.UTF-8")

function(run_help output_var)
    execute_process(COMMAND "${CLI}" ${ARGN} --help
                    OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "'jaras-cli ${ARGN} --help' failed (${status}): ${errors}")
    endif()
    set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

# Text to roff: backslashes and minus signs escaped, no line taken for a request.
function(roff output_var text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    # (CMake's "^" matches wherever a search resumes, hence the leading line break.)
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
    string(SUBSTRING "${text}" 1 -1 text)
    set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

# The part of a help text before "Global options", which every help repeats.
function(own_part output_var text)
    string(FIND "${text}" "\nGlobal options" end)
    if(end GREATER -1)
        string(SUBSTRING "${text}" 0 ${end} text)
    endif()
    string(STRIP "${text}" text)
    set(${output_var} "${text}" PARENT_SCOPE)
endfunction()

run_help(main)
# Usage line, description, global options and the command list, in this order.
string(REGEX MATCH "^Usage: ([^\n]*)\n" _ "${main}")
set(usage "${CMAKE_MATCH_1}")
string(FIND "${main}" "\nGlobal options" options_at)
string(FIND "${main}" "\nCommands:" commands_at)
string(FIND "${main}" "\nRun '" run_at)
string(LENGTH "Usage: ${usage}\n" description_at)
math(EXPR description_length "${options_at} - ${description_at}")
string(SUBSTRING "${main}" ${description_at} ${description_length} description)
string(STRIP "${description}" description)
math(EXPR options_length "${commands_at} - ${options_at}")
string(SUBSTRING "${main}" ${options_at} ${options_length} options)
string(REGEX REPLACE "^\nGlobal options[^\n]*\n" "" options "${options}")
string(REPLACE "\n  " "\n" options "\n${options}")
string(STRIP "${options}" options)
math(EXPR commands_length "${run_at} - ${commands_at}")
string(SUBSTRING "${main}" ${commands_at} ${commands_length} commands)
string(REGEX REPLACE "^\nCommands:\n" "" commands "${commands}")
string(STRIP "${commands}" commands)

roff(usage_roff "${usage}")
roff(description_roff "${description}")
roff(options_roff "${options}")
set(page ".\\\" Made from 'jaras-cli --help' by packaging/cli_man_page.cmake; do not edit.
.TH JARAS\\-CLI 1 \"\" \"Jaras ${VERSION}\" \"User Commands\"
.SH NAME
jaras\\-cli \\- the data folders of Jaras and its clock, without windows
.SH SYNOPSIS
.nf
${usage_roff}
jaras\\-cli \\-\\-help
jaras\\-cli COMMAND \\-\\-help
.fi
.SH DESCRIPTION
${description_roff}
.SH OPTIONS
.nf
${options_roff}
.fi
.SH COMMANDS
")

# The command list: each command's words and arguments on a line, then its summary on a
# more deeply indented line of its own (the summary may hold a semicolon, so it goes before
# the list is made).
string(REGEX REPLACE "\n    +[^\n]*" "" synopses "\n  ${commands}")
string(REPLACE "\n  " "\n" synopses "${synopses}")
string(STRIP "${synopses}" synopses)
string(REPLACE "\n" ";" synopses "${synopses}")
foreach(synopsis IN LISTS synopses)
    string(STRIP "${synopsis}" synopsis)
    string(REGEX MATCH "^[a-z-]+( [a-z-]+)?( |$)" words "${synopsis}")
    string(STRIP "${words}" words)
    separate_arguments(words UNIX_COMMAND "${words}")
    run_help(help ${words})
    own_part(help "${help}")
    string(REGEX REPLACE "^Usage: [^\n]*\n+" "" help "${help}")
    roff(synopsis_roff "${synopsis}")
    roff(help_roff "${help}")
    string(APPEND page ".SS \"${synopsis_roff}\"\n.nf\n${help_roff}\n.fi\n")
endforeach()

string(APPEND page ".SH ENVIRONMENT
.TP
.B JARAS_DATA_ROOT
the data root, instead of All_Data beside the program or in the user's data location
.TP
.B JARAS_DATABASE_PASSWORD
the installation's database password setting
.SH SEE ALSO
.B jaras
is the window program, on the same data root;
.B jaras\\-clock\\-sim \\-\\-help
describes the simulated clock.
")

string(REGEX REPLACE "\\.gz$" "" plain "${OUT}")
file(WRITE "${plain}" "${page}")
if(OUT MATCHES "\\.gz$")
    file(ARCHIVE_CREATE OUTPUT "${OUT}" PATHS "${plain}" FORMAT raw COMPRESSION GZip)
endif()
