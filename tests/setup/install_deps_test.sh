#!/usr/bin/env bash
# scripts/install-deps on a machine where two of its packages, libgtest-dev
# and xvfb, are missing: it installs them where it may (as root, or through a
# sudo that lets the user), and otherwise stops at once and says what is
# missing, how to install it and that it needs root or sudo.
#
# dpkg-query, apt-get and sudo are stand-ins on a PATH of the test's own, so
# that nothing is installed; the cases without root run as user nobody.
#
#   install_deps_test.sh SCRIPT
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy that user nobody can read wherever the source tree is (as under /root).
script=$work/install-deps
install -m 755 "$1" "$script"
bin=$work/bin
mkdir "$bin"
for tool in bash env id grep cat true; do ln -s "$(type -P "$tool")" "$bin/$tool"; done

# Every package is installed but the two.
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/sh
for package; do :; done
case $package in libgtest-dev | xvfb) exit 1 ;; esac
printf 'install ok installed'
FAKE
# Writes down how it was called, and with which front end.
cat >"$bin/apt-get" <<FAKE
#!/bin/sh
echo "\$(/usr/bin/id -u) DEBIAN_FRONTEND=\$DEBIAN_FRONTEND \$*" >>"$work/apt-get.log"
FAKE
chmod 755 "$bin/dpkg-query" "$bin/apt-get"

failures=0
fail() { echo "FAIL ($1): $2" >&2; failures=$((failures + 1)); }

# sudo as the user has it: none, one that wants a password (and gets no
# terminal here), or one that lets the user without asking and, like sudo,
# passes on none of the caller's environment but PATH.
set_sudo() {
  rm -f "$bin/sudo"
  case $1 in
    none) return ;;
    password) printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$bin/sudo" ;;
    allowed) printf '#!/bin/sh\n[ "$1" = -n ] && shift\nexec env -i PATH="$PATH" "$@"\n' >"$bin/sudo" ;;
  esac
  chmod 755 "$bin/sudo"
}

# Runs the script as user ("root" or "nobody"); sets status, out and err.
run_as() {
  local user=$1
  local as=()
  if [ "$user" = nobody ]; then
    [ "$(id -u)" -ne 0 ] || as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  elif [ "$(id -u)" -ne 0 ]; then
    return 1
  fi
  rm -f "$work/apt-get.log"
  : >"$work/apt-get.log"
  chmod 666 "$work/apt-get.log"
  status=0
  "${as[@]}" env -i PATH="$bin" HOME=/ "$script" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

message="install-deps: answerbook needs these Debian packages, which are not installed:
  libgtest-dev xvfb
Installing them needs root or sudo. Run this as root, then try again:
  apt-get install -y --no-install-recommends libgtest-dev xvfb"

# Without root or a sudo that lets the user: the message alone, and no apt-get.
for sudo in none password; do
  set_sudo "$sudo"
  run_as nobody
  case_name="no root, sudo: $sudo"
  [ "$status" -ne 0 ] || fail "$case_name" "exit status 0"
  [ -z "$out" ] || fail "$case_name" "printed on stdout: $out"
  [ "$err" = "$message" ] || fail "$case_name" "the message is:
$err"
  [ ! -s "$work/apt-get.log" ] || fail "$case_name" "ran apt-get: $(cat "$work/apt-get.log")"
done

# With root, or with a sudo that lets the user: the two packages installed.
for case_name in root "sudo allowed"; do
  set_sudo allowed
  if [ "$case_name" = root ]; then
    run_as root || { echo "skipped ($case_name): the test does not run as root"; continue; }
    uid=0
  else
    run_as nobody
    uid=$(id -u nobody)
    [ "$(id -u)" -eq 0 ] || uid=$(id -u)
  fi
  [ "$status" -eq 0 ] || fail "$case_name" "exit status $status: $err"
  [ "$out" = "install-deps: installing libgtest-dev xvfb" ] || fail "$case_name" "printed: $out"
  # First the package lists, then the two packages, without questions.
  mapfile -t calls <"$work/apt-get.log"
  [[ ${#calls[@]} -eq 2 &&
     ${calls[0]} == "$uid DEBIAN_FRONTEND=noninteractive "*update &&
     ${calls[1]} == "$uid DEBIAN_FRONTEND=noninteractive "*install*" -y "*"libgtest-dev xvfb" ]] ||
    fail "$case_name" "apt-get was called as:
$(cat "$work/apt-get.log")"
done

# Nothing missing: nothing printed, nothing installed.
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$bin/dpkg-query"
run_as nobody
[ "$status" -eq 0 ] && [ -z "$out$err" ] && [ ! -s "$work/apt-get.log" ] ||
  fail "nothing missing" "status $status, printed: $out$err"

[ "$failures" -eq 0 ] || exit 1
echo "install_deps_test: every case passed"
