# Sourced by the build's launchers (CompileLauncher.sh, RecordLink.sh) with the command they run
# as their arguments: sets output to the value of its "-o" option (the last one), or to nothing.
output=""
previous=""

for argument in "$@"; do
    [ "$previous" = "-o" ] && output=$argument
    previous=$argument
done
