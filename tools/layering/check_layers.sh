#!/usr/bin/env bash
# Checks that the folders of game/ layer: lists the includes between them, fails on an include
# of a folder above the including one unless tools/layering/upward_includes.txt keeps it (with
# its reason), and lists the circles of files (a class's header and source count as one file):
# those within one folder, and how many files lie on circles through the kept upward includes.
# Usage: check_layers.sh [repository root [list of kept upward includes]]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${1:-$(cd "$here/../.." && pwd)}
list=${2:-$here/upward_includes.txt}
cd "$root"

# Lowest first: a folder may include itself and the folders before it.
layers="framework world player enemies hud screens app"

kept=$(grep -v '^[[:space:]]*\(#\|$\)' "$list" || true)

find game -name '*.h' -o -name '*.cpp' | LC_ALL=C sort | while read -r f; do
  grep -Ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/[^"]*"' "$f" || true
done | sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"/ /; s/"$//' |
LC_ALL=C awk -v layers="$layers" -v kept="$kept" '
function unit(path) { sub(/\.(h|cpp)$/, "", path); return path }
function folder(path,   parts) { split(path, parts, "/"); return parts[2] }
# Tarjan: the strongly connected parts of the graph next_of/degree, each of two or more files
# stored as found[1..found_count].
function strong(v, next_of, degree,   i, w, members, count) {
  index_of[v] = low[v] = ++counter
  stack[++top] = v; on_stack[v] = 1
  for (i = 1; i <= degree[v]; i++) {
    w = next_of[v, i]
    if (!(w in index_of)) { strong(w, next_of, degree); if (low[w] < low[v]) low[v] = low[w] }
    else if (on_stack[w] && index_of[w] < low[v]) low[v] = index_of[w]
  }
  if (low[v] == index_of[v]) {
    members = ""; count = 0
    do { w = stack[top--]; on_stack[w] = 0; members = members " " w; count++ } while (w != v)
    if (count > 1) { found[++found_count] = count ":" members }
  }
}
function circles(next_of, degree,   v) {
  split("", index_of); split("", low); split("", on_stack); split("", found)
  counter = 0; top = 0; found_count = 0
  for (v in nodes) if (!(v in index_of)) strong(v, next_of, degree)
  return found_count
}
BEGIN {
  n = split(layers, names, " ")
  for (i = 1; i <= n; i++) rank[names[i]] = i
  m = split(kept, lines, "\n")
  for (i = 1; i <= m; i++) if (split(lines[i], fields, " ") >= 2) ok[fields[1], fields[2]] = 1
}
{
  from = $1; to = $2
  a = folder(from); b = folder(to)
  if (!(a in rank)) { print "folder without a layer: game/" a " (" from ")"; unknown++; next }
  if (!(b in rank)) { print "folder without a layer: game/" b " (" to ")"; unknown++; next }
  if (a != b) crossing[a, b]++
  if (rank[b] > rank[a]) {
    if ((from, to) in ok) { kept_count++; used[from, to] = 1 }
    else { print "upward include: " from " -> " to; upward++ }
  }
  u = unit(from); w = unit(to)
  if (u == w) next
  nodes[u]; nodes[w]
  if (!((u, w) in edge)) { edge[u, w] = 1; all_next[u, ++all_degree[u]] = w }
  if (a == b && !((u, w) in inner)) { inner[u, w] = 1; in_next[u, ++in_degree[u]] = w }
}
END {
  for (i = 1; i <= m; i++)
    if (split(lines[i], fields, " ") >= 2 && !((fields[1], fields[2]) in used))
      { print "kept upward include no longer in the code (remove it from the list): " fields[1] " -> " fields[2]; stale++ }
  print "includes between folders (from -> to: count):"
  for (i = 1; i <= n; i++) for (j = 1; j <= n; j++)
    if ((names[i], names[j]) in crossing)
      printf "  %-9s -> %-9s %4d%s\n", names[i], names[j], crossing[names[i], names[j]], (j > i ? "  (upward)" : "")
  within = circles(in_next, in_degree)
  for (i = 1; i <= within; i++) print "circle within a folder (" found[i] " )"
  through = circles(all_next, all_degree); on_circle = 0
  for (i = 1; i <= through; i++) { split(found[i], parts, ":"); on_circle += parts[1] }
  printf "%d upward includes kept by design, %d not allowed; %d folders without a layer\n", kept_count, upward, unknown
  printf "%d circles of files within a folder; %d files on circles through all includes\n", within, on_circle
  exit (upward + unknown + stale) > 0
}'
