# Installs and downloads Debian packages.

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# need_packages NAME...: installs those that are missing.
need_packages() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    command -v apt-get >/dev/null || die "this needs Debian 12, to install ${missing[*]}"
    say "installing ${missing[*]} (this can take a few minutes)"
    as_root true || die "installing needs root or sudo"
    [[ ${missing[*]} != *:i386* ]] || quietly as_root dpkg --add-architecture i386
    # A broken third-party source fails the update, but not the installation.
    as_root apt-get update >/dev/null 2>&1 || say "some package lists could not be updated; trying with the others"
    quietly as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# The address from which this machine takes Debian 12, whichever form its source lists have.
debian_mirror() {
    apt-get indextargets --no-release-info --format '$(REPO_URI)' 'Release: bookworm' 'Component: main' | sed -n 1p
}

# download FOLDER TYPE SUITE APT-ARGUMENT...: runs apt-get in FOLDER, on a private source list with that one entry.
download() (
    local mirror keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mirror=$(debian_mirror)
    [[ -n $mirror ]] || die "apt has no source for Debian 12 (bookworm)"
    mkdir -p "$1/lists/partial"
    cd "$1"
    echo "$2 [arch=amd64 signed-by=$keyring] $mirror $3 main" >sources.list
    local apt=(apt-get -o "Dir::Etc::SourceList=$1/sources.list" -o Dir::Etc::SourceParts=-
        -o "Dir::State::Lists=$1/lists" -o "Dir::Cache=$1" -o Acquire::Retries=3)
    quietly "${apt[@]}" update --error-on=any
    quietly "${apt[@]}" "${@:4}"
    rm -rf lists ./*.bin
)
