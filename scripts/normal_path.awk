# SPDX-License-Identifier: MIT
# normal(path): the path with "." and ".." taken out, "" when it climbs
# above its start; for the awk programs of scripts/check_includes and
# tests/docs/check_names.sh (awk -f scripts/normal_path.awk -f ...).
function normal(path,    n, part, out, i, k, depth) {
    n = split(path, part, "/"); depth = 0
    for (i = 1; i <= n; i++) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == "..") { if (depth == 0) return ""; depth--; continue }
        out[++depth] = part[i]
    }
    path = ""
    for (k = 1; k <= depth; k++) path = path (k > 1 ? "/" : "") out[k]
    return path
}
