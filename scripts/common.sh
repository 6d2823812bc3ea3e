# What every script starts with: the project's folders, messages, and things that are made once.
set -euo pipefail
shopt -s nullglob

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/login-dll

say() { echo "dev: $*" >&2; }
die() { say "error: $*" && exit 1; }

# quietly COMMAND...: shows the command's output only when it fails, and then ends the script.
quietly() {
    local output
    output=$("$@" 2>&1) || { echo "$output" >&2 && die "this failed: $*"; }
}

# cached NAME MESSAGE COMMAND...: has COMMAND fill the folder $cache/NAME, its last argument, unless that was done.
# Checkouts share the cache, hence the lock.
cached() {
    local folder=$cache/$1 message=$2 lock
    shift 2
    [[ ! -e $folder/.complete ]] || return 0
    mkdir -p "$cache"
    exec {lock}>"$folder.lock"
    flock "$lock"
    if [[ ! -e $folder/.complete ]]; then
        say "$message (once)"
        rm -rf "$folder"
        mkdir "$folder"
        "$@" "$folder"
        touch "$folder/.complete"
    fi
    flock -u "$lock"
    exec {lock}>&-
}
