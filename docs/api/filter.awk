# Doxygen reads the headers through this filter (INPUT_FILTER), so that they keep their plain comments:
# the opening comment of a header becomes the page of its file, a comment on lines of its own documents
# what follows it, and a comment at the end of a line documents that line's member. Every line stays on
# its line, so a warning names the line of the header. Files other than headers pass unchanged.

# Text that Doxygen would read as a command, a tag or an entity is escaped.
function plain(text,    out, i, c) {
    out = ""
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        out = out (index("\\@<>&#%$", c) ? "\\" c : c)
    }
    return out
}

FNR == 1 { header = FILENAME ~ /\.h$/; opening = 0 }

!header { print; next }

# The opening comment, right below "#pragma once", as one block that documents the file.
FNR == 1 && $0 == "#pragma once" { opening = 1; print "/** \\file"; next }
opening == 1 && /^\/\// {
    text = substr($0, 3)
    sub(/^ /, "", text)
    # An indented example is a code block, shown as it stands.
    print (text ~ /^    / ? text : plain(text))
    next
}
opening == 1 { opening = 2; print "*/" $0; next }

# A comment line of its own.
/^[ \t]*\/\/ / || /^[ \t]*\/\/$/ {
    at = index($0, "//")
    print substr($0, 1, at - 1) "/// " plain(substr($0, at + 3))
    next
}

# A comment after code, where no string could hold the "//".
/[;,{}] *\/\/ / {
    at = index($0, "//")
    code = substr($0, 1, at - 1)
    if (code !~ /"/) {
        print code "///< " plain(substr($0, at + 3))
        next
    }
}

{ print }
