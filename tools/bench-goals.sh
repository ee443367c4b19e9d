# Sourced by the bench scripts: `check WHAT VALUE LIMIT` prints whether a
# goal is met (VALUE at most LIMIT) and sets status to 1 when it is not.
# A figure that is missing or not a number (a benchmark not found or
# renamed) is a miss, never a pass.
status=0
check() {
    if ! [[ $2 =~ ^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]]; then
        printf 'MISSED: %s: no figure ("%s") (limit %s)\n' "$1" "$2" "$3"
        status=1
    elif awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
        printf 'met:    %s: %.2f (limit %s)\n' "$1" "$2" "$3"
    else
        printf 'MISSED: %s: %.2f (limit %s)\n' "$1" "$2" "$3"
        status=1
    fi
}
