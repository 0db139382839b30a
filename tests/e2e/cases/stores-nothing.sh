# After every game of the run: the game keeps nothing, no settings or data under its home,
# nothing in its current directory.
check_stores_nothing() {
  local kept
  kept=$(cd "$tmp/home" && find . -mindepth 1 -not -path './.cache' -not -path './.cache/*' | head)
  kept+=$(cd "$tmp/elsewhere" && find . -mindepth 1 | head)
  detail="${kept:-nothing kept}"
  [ -z "$kept" ]
}

check "the game stores nothing" 5 check_stores_nothing
