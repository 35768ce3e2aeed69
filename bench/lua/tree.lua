-- tree: binary trees built recursively as nested tables ({item} a leaf,
-- {item, left, right} a node) and walked, many small trees and a few deep
-- ones; pair of gs/tree.gs.
local MINDEPTH, MAXDEPTH = 4, 12

local function build(item, depth)
    if depth == 0 then return {item} end
    return {item, build(2 * item - 1, depth - 1), build(2 * item, depth - 1)}
end

-- The items of the tree, the left subtrees' added and the right ones' taken
-- away.
local function check(t)
    if #t == 1 then return t[1] end
    return t[1] + check(t[2]) - check(t[3])
end

local sum = 0
for depth = MINDEPTH, MAXDEPTH, 2 do
    local trees = 4 << (MAXDEPTH - depth)
    for i = 1, trees do
        local t = build(i, depth)
        local u = build(-i, depth)
        sum = (sum + (check(t) + check(u)) % 1000003 + 1000003) % 1000003
    end
end
print(sum)
