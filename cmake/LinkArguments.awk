# awk -f LinkArguments.awk -- <folder> <argument>...
# Prints the folder, then each argument on a line of its own, a response file ("@file") replaced
# by the arguments it holds, read as GCC and clang read one: split at blanks outside quotes, a
# backslash taking the next character as it is (within quotes too), single and double quotes
# alike, and a response file named inside read in its place. (xargs, which splits alike at first
# sight, keeps the backslash inside double quotes: "a\$b" became "a\$b", not "a$b".)
# Exits with 1, having said why, where the arguments cannot be written down as the compiler read
# them: one holds a line break, a response file ends inside a quote or after a backslash (the
# compilers take the rest as they find it), or response files name each other without end.

BEGIN {
    expanded = 0

    if (!written(ARGV[1]))
        exit 1

    for (i = 2; i < ARGC; i++)
        if (!given(ARGV[i]))
            exit 1

    exit 0
}

function refuse(why) {
    printf "RecordLink.sh: %s\n", why > "/dev/stderr"
    return 0
}

function written(argument) {
    if (index(argument, "\n"))
        return refuse("an argument holds a line break: \"" argument "\"")

    print argument
    return 1
}

# A response file is one the compiler could open: a regular file (a name that is none stays an
# argument as it is).
function given(argument,    path) {
    path = substr(argument, 2)

    if (argument !~ /^@/ || system("test -f " quoted(path)) != 0)
        return written(argument)

    if (++expanded > 1000)
        return refuse("response files name each other without end (" path ")")

    return read_response_file(path)
}

function quoted(text) {
    gsub(/'/, "'\\''", text)
    return "'" text "'"
}

function read_response_file(path,    text, line, status, length_, i, c, argument, open_, squote, dquote, escaped) {
    text = ""

    while ((status = (getline line < path)) > 0)
        text = text line "\n"

    close(path)

    if (status < 0)
        return refuse("cannot read " path)

    length_ = length(text)
    open_ = 0

    for (i = 1; i <= length_; i++) {
        c = substr(text, i, 1)

        if (!open_ && c ~ /[ \t\n\r\f\v]/)
            continue

        open_ = 1

        if (escaped) {
            argument = argument c
            escaped = 0
        } else if (c == "\\") {
            escaped = 1
        } else if (squote) {
            if (c == "'") squote = 0; else argument = argument c
        } else if (dquote) {
            if (c == "\"") dquote = 0; else argument = argument c
        } else if (c ~ /[ \t\n\r\f\v]/) {
            if (!given(argument))
                return 0
            argument = ""
            open_ = 0
        } else if (c == "'") {
            squote = 1
        } else if (c == "\"") {
            dquote = 1
        } else {
            argument = argument c
        }
    }

    if (squote || dquote || escaped)
        return refuse(path " ends inside a quote or after a backslash")

    return !open_ || given(argument)
}
