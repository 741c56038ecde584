#!/bin/sh
# kelvora [PROGRAM [FILE]]: starts the launcher, or one program of the suite, with the
# activity file it should open. The programs run in their own folder, as the suite always
# started from its own folder: they find their built-in media there, and because an
# installed folder cannot be written, each teacher's settings go to ~/.config/kelvora.
set -eu

folder=$(dirname "$(readlink -f "$0")")/../lib/kelvora
programs="kelvora seatswap seatswap_edit dutydraw dutydraw_edit ballot ballot_edit ballot_results netballot_host netballot_client"

usage() {
    echo "usage: kelvora [PROGRAM [FILE]]"
    echo "PROGRAM: one of $programs"
}

program=${1:-kelvora}
case " $programs " in
*" $program "*) ;;
*)
    case "$program" in
    -h | --help) usage; exit 0 ;;
    esac
    echo "kelvora: no program named '$program'" >&2
    usage >&2
    exit 2
    ;;
esac
[ $# -gt 0 ] && shift
if [ $# -gt 1 ]; then
    usage >&2
    exit 2
fi

caller=$PWD
cd "$folder"
if [ $# -eq 1 ] && [ -n "$1" ]; then
    # The file as the caller named it, from the folder the caller was in.
    case "$1" in
    /* | file:*) file=$1 ;;
    *) file=$caller/$1 ;;
    esac
    exec "./$program" "$file"
fi
exec "./$program"
