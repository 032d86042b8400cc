# Sourced by the other scripts.

# need PACKAGE[=COMMAND]...
# On Debian, installs the packages that are missing. Elsewhere, stops if one of the commands is
# missing, and names the packages that it cannot look for.
need() {
  local entry missing=() unknown=()
  if [[ ! -f /etc/debian_version ]]; then
    for entry; do
      if [[ $entry != *=* ]]; then
        unknown+=("$entry")
      elif ! command -v "${entry#*=}" >/dev/null; then
        missing+=("${entry#*=}")
      fi
    done
    ((${#unknown[@]} == 0)) || echo "This also needs what Debian calls: ${unknown[*]}" >&2
    ((${#missing[@]} == 0)) && return
    echo "Please install: ${missing[*]}" >&2
    exit 1
  fi

  for entry; do
    dpkg-query -W -f='${db:Status-Status}\n' "${entry%=*}" 2>/dev/null | grep -qx installed ||
      missing+=("${entry%=*}")
  done
  ((${#missing[@]})) || return 0
  echo "Installing the Debian packages: ${missing[*]}" >&2
  local root=(env DEBIAN_FRONTEND=noninteractive)
  ((EUID == 0)) || root=(sudo "${root[@]}")
  if [[ ${missing[*]} == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Running dpkg --add-architecture i386, which the :i386 packages need" >&2
    "${root[@]}" dpkg --add-architecture i386
  fi
  "${root[@]}" apt-get -qq update
  "${root[@]}" apt-get -qq install -y --no-install-recommends "${missing[@]}" >/dev/null
}
