#!/usr/bin/env bash
# Makes the pictures of the teacher's guide with the headless program, from
# the key scripts below: the guide always shows the program as it is. After a
# change to what the program shows, run it again for each language and commit
# the folders.
#
# Usage: scripts/guide-pictures.sh [--language ca|es|en] [PROGRAM [FOLDER]]
#   --language  the guide's language (default ca): ca is
#               docs/guia-professorat.md with its pictures in docs/guia, es
#               docs/guia-profesorado.md with docs/guia-profesorado, en
#               docs/teachers-guide.md with docs/teachers-guide
#   PROGRAM     the built program (default build/zeltoraquimbavest)
#   FOLDER      where the pictures go (default the language's folder); its PNG
#               files are replaced by exactly the pictures made here
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
language=ca
if [ "${1:-}" = --language ]; then
    language=${2:-}
    shift 2 || shift $#
fi
case "$language" in
ca) default_folder=docs/guia ;;
es) default_folder=docs/guia-profesorado ;;
en) default_folder=docs/teachers-guide ;;
*)
    echo "guide-pictures: --language must be ca, es or en, not '$language'" >&2
    exit 2
    ;;
esac
program=${1:-$root/build/zeltoraquimbavest}
folder=$(realpath -m "${2:-$root/$default_folder}")
if [ ! -x "$program" ]; then
    echo "guide-pictures: no program at $program (build it first)" >&2
    exit 2
fi
case "$folder" in
*[[:space:]]*)
    echo "guide-pictures: the folder's path may not hold blanks: $folder" >&2
    exit 2
    ;;
esac
# Catalan is what a headless run shows without the option: the Catalan
# pictures need no more of the program than that.
language_option=()
if [ "$language" != ca ]; then
    language_option=(--language "$language")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# road NAME KEYS: plays KEYS from the title to F10; each snap:X.png in them
# writes X.png. Fails, with what the program said, if the road does not end
# with the program's own end or a picture is not made.
road() {
    local name=$1 keys=${2//snap:/snap:$work/}
    if ! "$program" --headless "${language_option[@]}" --keys "$keys" >"$work/$name.out" 2>&1; then
        echo "guide-pictures: the road '$name' did not reach its end:" >&2
        cat "$work/$name.out" >&2
        exit 1
    fi
    local token
    for token in $2; do
        if [[ $token == snap:* && ! -s $work/${token#snap:} ]]; then
            echo "guide-pictures: the road '$name' made no ${token#snap:}" >&2
            exit 1
        fi
    done
}

# The key that answers yes where the options ask whether to show the other
# parameter: the first the screen acts on, as its state says (S in Catalan).
"$program" --headless "${language_option[@]}" \
    --keys "space space space space space 3 type:12 enter 2 state:$work/yes.json f10" \
    >"$work/yes.out" 2>&1 || {
    echo "guide-pictures: the program did not reach the options' question:" >&2
    cat "$work/yes.out" >&2
    exit 1
}
yes=$(sed -n 's/.*"keys":\["\([^"]*\)".*/\1/p' "$work/yes.json")
if [ -z "$yes" ]; then
    echo "guide-pictures: the options' question takes no key" >&2
    exit 1
fi

# The title, then each of the four instruction pages, turned by a key.
intro="snap:titol.png space snap:instruccions-1.png space snap:instruccions-2.png space
       snap:instruccions-3.png space snap:instruccions-4.png space"
quiet_intro="space space space space space"

# Example 12 (1, 2, ... 10): the mean stopped at 6.75, moved six steps right to
# 7.00 and accepted; then the median on the same chart, stopped at 6.75 again,
# moved sixteen steps right to 7.42 and accepted; the closing menu.
road mitjana-i-mediana "$intro
    snap:menu-fonts.png 3 type:12 snap:llista-exemples.png enter
    1 snap:opcions.png N
    idle:100 snap:fletxa.png idle:37 space
    snap:balanca-inclinada.png space
    snap:linia-ajuda.png right right right right right right home
    snap:balanca-equilibrada.png space
    snap:mitjana-acceptada.png space
    snap:menu-resultat.png 1
    idle:137 space
    snap:mediana-ratllat.png space
    snap:recipients-desiguals.png space
    right right right right right right right right right right right right right right right right
    home space
    snap:recipients-iguals.png space
    snap:mediana-acceptada.png space
    snap:menu-final.png f10"

# The pupil's own frequencies, typed half-way; then the median with the mean
# shown on the chart while the arrow sweeps.
road frequencies-propies "$quiet_intro
    1 type:3 enter type:6 enter type:9 enter type:7 enter type:4 enter type:2
    snap:entrada-frequencies.png
    enter type:1 enter type:1 enter enter enter
    2 $yes idle:20 snap:mediana-amb-mitjana.png f10"

mkdir -p "$folder"
rm -f "$folder"/*.png
cp "$work"/*.png "$folder"/
echo "guide-pictures: $(ls "$work"/*.png | wc -l) pictures ($language) in $folder"
