#!/usr/bin/env bash
# scripts/install-deps on a machine where three of its packages, qt6-base-dev
# (which running needs), libgtest-dev (which the tests and benchmarks build
# with) and xvfb (which the tests and benchmarks run on) are missing: each
# make command asks for what it needs of them and no more. It installs them
# where it may (as root, or through a sudo that lets the user), saying first
# how much is downloaded, and otherwise stops at once and says what is
# missing and what to type as root, in the su and the sudo form.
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
for tool in bash env id grep cat true awk; do ln -s "$(type -P "$tool")" "$bin/$tool"; done

# Every package is installed but the three.
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/sh
for package; do :; done
case $package in qt6-base-dev | libgtest-dev | xvfb) exit 1 ;; esac
printf 'install ok installed'
FAKE
# Writes down how it was called, and with which front end; asked for the
# files it would fetch, names two of 1.5 and 2.5 MB.
cat >"$bin/apt-get" <<FAKE
#!/bin/sh
echo "\$(/usr/bin/id -u) DEBIAN_FRONTEND=\$DEBIAN_FRONTEND \$*" >>"$work/apt-get.log"
case " \$* " in
  *" --print-uris "*)
    echo "'http://deb.example/a.deb' a.deb 1500000 SHA256:0"
    echo "'http://deb.example/b.deb' b.deb 2500000 SHA256:0" ;;
esac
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

# Runs the script as user ("root" or "nobody") with the arguments given;
# sets status, out and err.
run_as() {
  local user=$1
  shift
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
  "${as[@]}" env -i PATH="$bin" HOME=/ "$script" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# What each command lacks of the three, in the order the script lists them.
declare -A lacks=(
  [run]="qt6-base-dev"
  [build]="qt6-base-dev libgtest-dev"
  [package]="qt6-base-dev"
  [bench]="qt6-base-dev libgtest-dev xvfb"
  [test]="qt6-base-dev libgtest-dev xvfb"
)

# Without root or a sudo that lets the user: the message alone, naming only
# what the command lacks, and no apt-get.
for command in run build package bench test; do
  for sudo in none password; do
    set_sudo "$sudo"
    run_as nobody "$command"
    case_name="make $command, no root, sudo: $sudo"
    packages=${lacks[$command]}
    message="install-deps: make $command needs these Debian packages, which are not installed:
  $packages
Installing them needs root. Type this, which asks for root's password,
then make $command again:
  su -c 'apt-get update && apt-get install -y --no-install-recommends $packages'
or, where you use sudo:
  sudo apt-get update && sudo apt-get install -y --no-install-recommends $packages"
    [ "$status" -eq 1 ] || fail "$case_name" "exit status $status"
    [ -z "$out" ] || fail "$case_name" "printed on stdout: $out"
    [ "$err" = "$message" ] || fail "$case_name" "the message is:
$err"
    [ ! -s "$work/apt-get.log" ] || fail "$case_name" "ran apt-get: $(cat "$work/apt-get.log")"
  done
done

# With root, or with a sudo that lets the user: the packages installed, after
# a line that says how much is downloaded.
for case_name in root "sudo allowed"; do
  set_sudo allowed
  if [ "$case_name" = root ]; then
    run_as root test || { echo "skipped ($case_name): the test does not run as root"; continue; }
    uid=0
  else
    run_as nobody test
    uid=$(id -u nobody)
    [ "$(id -u)" -eq 0 ] || uid=$(id -u)
  fi
  [ "$status" -eq 0 ] || fail "$case_name" "exit status $status: $err"
  [ "$out" = "install-deps: make test needs these Debian packages, which are not installed:
  qt6-base-dev libgtest-dev xvfb
install-deps: downloading 2 packages, 4 MB" ] || fail "$case_name" "printed: $out"
  # First the package lists, then what is fetched, then the three packages,
  # without questions, and with apt's own progress (not -qq).
  mapfile -t calls <"$work/apt-get.log"
  [[ ${#calls[@]} -eq 3 &&
     ${calls[0]} == "$uid DEBIAN_FRONTEND=noninteractive -qq update" &&
     ${calls[1]} == *"--print-uris install -y --no-install-recommends qt6-base-dev libgtest-dev xvfb" &&
     ${calls[2]} == "$uid DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends qt6-base-dev libgtest-dev xvfb" ]] ||
    fail "$case_name" "apt-get was called as:
$(cat "$work/apt-get.log")"
done

# Nothing missing for the command: nothing printed, nothing installed.
set_sudo none
printf '#!/bin/sh\nfor p; do :; done\ncase $p in libgtest-dev) exit 1 ;; esac\nprintf "install ok installed"\n' \
  >"$bin/dpkg-query"
for command in run package; do
  run_as nobody "$command"
  [ "$status" -eq 0 ] && [ -z "$out$err" ] && [ ! -s "$work/apt-get.log" ] ||
    fail "make $command, nothing missing" "status $status, printed: $out$err"
done

# No command, or one it does not know: how to call it, and nothing else.
for args in "" "install"; do
  run_as nobody $args
  [ "$status" -eq 2 ] && [ "$err" = "usage: scripts/install-deps run|build|package|bench|test" ] &&
    [ ! -s "$work/apt-get.log" ] || fail "arguments '$args'" "status $status, printed: $out$err"
done

[ "$failures" -eq 0 ] || exit 1
echo "install_deps_test: every case passed"
