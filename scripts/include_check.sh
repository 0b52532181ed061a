#!/usr/bin/env bash
# The include graph runs downwards only. The game's layers, lowest first:
#   engine  core  data  services  gameplay  ui  autoplay
# a file may include its own layer and the ones below it, never one above. Everything else
# (main, play, templates, testkit, tests, bench, tools, fuzz, web) stands above them all.
# engine/ is the platform layer: it includes no game code and names no game class, not even
# in a comment. Prints every arrow that runs back up and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(engine core data services gameplay ui autoplay)
rank() {
  local i
  for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo 99
}

faults=0
for from in "${layers[@]}"; do
  from_rank=$(rank "$from")
  while IFS=: read -r file line target; do
    to="${target%%/*}"
    to_rank=$(rank "$to")
    [ "$to_rank" = 99 ] && continue  # a system or third-party header
    if [ "$to_rank" -gt "$from_rank" ]; then
      echo "$file:$line: $from includes $target, a layer above it" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -rEno '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$from" --include='*.h' --include='*.cpp' |
             sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/')
done

# Game classes the engine must never name (word matches, comments included).
game_classes='GameManager|UIManager|AudioManager|StageManager|AdsManager|ParticleManager|ResourceManager|LevelController|SpawnItem|SkinPreview|OrderInPlay|Chronos|DebugLog|PreLoader|UserData|StageData|UIWin|UIShop|UIResult|UIMenu|UIOrder|UIGameplay|UIPause|UISettings|UILeave|UITransition|CoinFlight|OrderPlayer|MoneyLedger'
while IFS= read -r hit; do
  echo "$hit: engine/ names a game class" >&2
  faults=$((faults + 1))
done < <(grep -rEnw "$game_classes" engine --include='*.h' --include='*.cpp' || true)

if [ "$faults" -gt 0 ]; then
  echo "include check: $faults arrow(s) against the layers" >&2
  exit 1
fi
echo "include check: every arrow runs downwards" >&2
